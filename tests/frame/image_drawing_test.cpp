/*
 * Draws small solid-colour bitmaps by name through the system and reads single pixels back from
 * the screen. Each test starts from a fixture that writes the pictures, builds the system over
 * that folder and paints the screen white. The checks then sit on both sides of an expected edge,
 * so an error of one pixel in anchor, scale or outline shows up.
 */
#include <gtest/gtest.h>

#include "frame_fixture.h"
#include "support/media_files.h"

namespace {

using frame_test::FrameTest;
using frame_test::RecordingSystem;
using test_support::MakeBmp;
using test_support::MakeSolidBmp;
namespace hooks = platform::test;

// Packed as 0xRRGGBB, the form the bitmap makers take and ReadPixel gives back, so the two compare
// directly.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kGreen = 0x00FF00;

class ImageDrawing : public FrameTest {
 protected:
  // The pictures must be written before the system is built, because it catalogues the image
  // folder in its constructor.
  ImageDrawing() {
    Write("resource/image/block.bmp", MakeSolidBmp(64, 32, kBlue));
    Write("resource/image/dot.bmp", MakeSolidBmp(5, 5, kBlue));
    Write("resource/image/wide.bmp", MakeSolidBmp(100, 50, kBlue));
    // Two pieces side by side: green, then blue.
    Write("resource/image/[2,1]pair.bmp", MakeBmp(20, 10, [](int x, int) { return x < 10 ? kGreen : kBlue; }));
    system = std::make_unique<RecordingSystem>();
    system->PutBox(0, 0, 1280, 720, "white", 1);
  }
  static std::uint32_t Pixel(int x, int y) { return hooks::ReadPixel(x, y); }

  std::unique_ptr<RecordingSystem> system;
};

TEST_F(ImageDrawing, TopLeftAnchorWithOutline) {
  // The last three arguments are the piece, the transparency flag and the outline flag. A 64 by 32
  // picture at (100, 50) ends at (100 + 63, 50 + 31) = (163, 81).
  EXPECT_EQ(system->DrawImage(100, 50, "block", 0, 0, 1), 0);
  EXPECT_EQ(Pixel(100, 50), kBlue);
  EXPECT_EQ(Pixel(163, 81), kBlue);
  EXPECT_EQ(Pixel(99, 49), kRed);     // outline box from (99, 49) ...
  EXPECT_EQ(Pixel(164, 82), kRed);    // ... to (165, 83), exclusive
  EXPECT_EQ(Pixel(165, 83), kWhite);
  EXPECT_EQ(Pixel(130, 49), kRed);
  EXPECT_EQ(Pixel(130, 82), kRed);
}

TEST_F(ImageDrawing, CentreAnchor) {
  // Half of 64 by 32 is taken off the centre: 320 - 32 = 288 and 240 - 16 = 224.
  EXPECT_EQ(system->DrawImageCenter(320, 240, "block", 0, 0, 0), 0);
  EXPECT_EQ(Pixel(288, 224), kBlue);
  EXPECT_EQ(Pixel(287, 224), kWhite);
  EXPECT_EQ(Pixel(288, 223), kWhite);
  EXPECT_EQ(Pixel(351, 255), kBlue);
  EXPECT_EQ(Pixel(352, 255), kWhite);

  // An odd size halves downwards: 5 / 2 = 2, so the picture covers 8 to 12 on both axes.
  EXPECT_EQ(system->DrawImageCenter(10, 10, "dot", 0, 0, 1), 0);
  EXPECT_EQ(Pixel(8, 8), kBlue);
  EXPECT_EQ(Pixel(12, 12), kBlue);
  EXPECT_EQ(Pixel(7, 7), kRed);
  EXPECT_EQ(Pixel(13, 13), kWhite) << "box to (13, 13) is exclusive";
}

TEST_F(ImageDrawing, RotatedAnchorScaleAndOutline) {
  // 100 by 50 at scale 4 is 400 by 200, so x runs from 640 - 200 = 440 to 839 and y from 260 to
  // 459. The circle encloses the corners: the half diagonal is sqrt(200² + 100²), about 223.6.
  EXPECT_EQ(system->DrawImageRotate(640, 360, 4.0, 0.0, "wide", 0, 0, 0, 1), 0);
  EXPECT_EQ(Pixel(440, 260), kBlue);
  EXPECT_EQ(Pixel(839, 459), kBlue);
  EXPECT_EQ(Pixel(640, 360), kBlue);
  EXPECT_EQ(Pixel(439, 300), kRed);   // left side of the outline at x 439
  EXPECT_EQ(Pixel(841, 300), kRed);   // right side at x 841
  EXPECT_EQ(Pixel(700, 259), kRed);   // top at y 259
  EXPECT_EQ(Pixel(700, 461), kRed);   // bottom at y 461
  EXPECT_EQ(Pixel(640, 360 - 224), kRed) << "circle of radius 224";
  EXPECT_EQ(Pixel(640, 360 + 224), kRed);
  EXPECT_EQ(Pixel(640, 360 - 226), kWhite);
}

TEST_F(ImageDrawing, QuarterTurnRotatesThePicture) {
  // The angle is in radians. Unturned, the picture would cover x 250 to 349 and y 275 to 324, so
  // both pixels below would have the opposite colour.
  EXPECT_EQ(system->DrawImageRotate(300, 300, 1.0, 3.14159265358979 / 2, "wide", 0, 0, 0, 0), 0);
  EXPECT_EQ(Pixel(300, 345), kBlue);   // 100 wide now stands 100 tall
  EXPECT_EQ(Pixel(340, 300), kWhite);  // and only 50 wide
}

TEST_F(ImageDrawing, PiecesOutOfRangeDrawPieceZero) {
  struct Case {
    int piece;
    std::uint32_t colour;
  };
  for (const Case& c : {Case{0, kGreen}, Case{1, kBlue}, Case{2, kGreen}, Case{-1, kGreen}, Case{99, kGreen}}) {
    // Wiped for each case, or colour left by the case before could satisfy the checks.
    system->PutBox(0, 0, 50, 50, "white", 1);
    EXPECT_EQ(system->DrawImage(10, 10, "pair", c.piece, 0, 0), 0);
    EXPECT_EQ(Pixel(10, 10), c.colour) << "piece " << c.piece;
    EXPECT_EQ(Pixel(19, 19), c.colour) << "piece " << c.piece;
    EXPECT_EQ(Pixel(20, 10), kWhite) << "a piece is 10 wide";
  }
}

TEST_F(ImageDrawing, UnknownKeyDrawsOnlyTheSmallOutline) {
  EXPECT_EQ(system->DrawImage(50, 50, "nothing", 0, 0, 0), -1);
  EXPECT_EQ(Pixel(50, 50), kWhite);
  // The box is the one a picture of size 0 would get: from (49, 49) to (51, 51), exclusive, which
  // leaves 2 by 2 red pixels.
  EXPECT_EQ(system->DrawImage(50, 50, "nothing", 0, 0, 1), -1);
  EXPECT_EQ(Pixel(49, 49), kRed);
  EXPECT_EQ(Pixel(50, 50), kRed);
  EXPECT_EQ(Pixel(51, 51), kWhite);
  EXPECT_EQ(system->DrawImageCenter(80, 80, "nothing", 0, 0, 0), -1);
  EXPECT_EQ(system->DrawImageRotate(80, 80, 2.0, 1.0, "nothing", 0, 0, 0, 0), -1);
}

TEST_F(ImageDrawing, TransparencyKeysOutWhiteOnlyWithTheFlag) {
  platform::SetTransparentColor(255, 255, 255);
  Write("resource/image/holed.bmp", MakeBmp(4, 1, [](int x, int) { return x == 1 ? kWhite : kBlue; }));
  // A second system is needed: the fixture's own was built before holed.bmp existed and does not
  // know it.
  RecordingSystem withHole;
  // Green appears nowhere in the picture, so it can only be seen through a hole.
  withHole.PutBox(0, 0, 20, 20, "green", 1);
  withHole.DrawImage(0, 0, "holed", 0, 1, 0);
  EXPECT_EQ(Pixel(0, 0), kBlue);
  EXPECT_EQ(Pixel(1, 0), kGreen);
  withHole.DrawImage(0, 0, "holed", 0, 0, 0);
  EXPECT_EQ(Pixel(1, 0), kWhite);
}

}  // namespace
