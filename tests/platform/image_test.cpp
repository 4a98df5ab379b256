// Pictures made on the spot, loaded, drawn and read back.
#include <fstream>
#include <numbers>

#include "platform_test_support.h"

namespace {

using namespace platform_test;
using platform::test::ReadPixel;

// Writes tiny pictures to a scratch folder, loads them through the platform layer, draws them on a
// screen painted one colour and compares single pixels read back. The screen, the transparent
// colour and the blend mode outlive a test, so the fixture sets the first two before each test and
// resets the third afterwards. Most tests start from the marked picture, whose differing colours
// show where each source pixel landed. Pixels next to the drawn area are checked too, and there
// the background must be untouched.
class Images : public ::testing::Test {
 protected:
  void SetUp() override {
    PaintScreen(kGreen);
    // One test changes this colour, and pictures pick it up when loaded, so it has to be set
    // before any load.
    platform::SetTransparentColor(255, 255, 255);
  }
  // Without this, the half-strength blend set by one test would tint the drawing of the next.
  void TearDown() override { platform::SetBlendMode(platform::kBlendNone, 0); }

  // 4x2: top row red, blue, white, red; bottom row all blue.
  int LoadMarked() {
    std::string path = folder_.File("marked.png");
    WritePng(path, 4, 2, [](int x, int y) {
      if (y == 1) return Opaque(kBlue);
      return Opaque(x == 1 ? kBlue : x == 2 ? kWhite : kRed);
    });
    int handle = platform::LoadImage(path);
    // An EXPECT rather than an ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_GT(handle, 0);
    return handle;
  }

  TempFolder folder_;
};

TEST_F(Images, DrawnAtItsTopLeftCornerWithItsSize) {
  int handle = LoadMarked();
  int width = 0;
  int height = 0;
  EXPECT_EQ(platform::GetImageSize(handle, &width, &height), 0);
  EXPECT_EQ(width, 4);
  EXPECT_EQ(height, 2);
  EXPECT_EQ(platform::DrawImage(100, 50, handle, 0), 0);
  EXPECT_EQ(ReadPixel(100, 50), kRed);
  EXPECT_EQ(ReadPixel(101, 50), kBlue);
  EXPECT_EQ(ReadPixel(103, 51), kBlue);
  // The picture covers x 100..103 and y 50..51, so these three pixels lie just right of, below and
  // left of it.
  EXPECT_EQ(ReadPixel(104, 50), kGreen);
  EXPECT_EQ(ReadPixel(100, 52), kGreen);
  EXPECT_EQ(ReadPixel(99, 50), kGreen);
}

TEST_F(Images, WhiteIsTransparentWithTheFlagAndOpaqueWithout) {
  int handle = LoadMarked();
  platform::DrawImage(0, 0, handle, 1);
  EXPECT_EQ(ReadPixel(2, 0), kGreen);
  EXPECT_EQ(ReadPixel(0, 0), kRed);
  platform::DrawImage(0, 10, handle, 0);
  EXPECT_EQ(ReadPixel(2, 10), kWhite);
}

TEST_F(Images, AlphaInTheFileIsHonouredWithTheFlagOnly) {
  std::string path = folder_.File("alpha.png");
  // Alpha is the top byte: the first pixel is fully transparent red, the second half-transparent
  // black.
  WritePng(path, 2, 1, [](int x, int) { return x == 0 ? 0x00FF0000u : 0x80000000u; });
  int handle = platform::LoadImage(path);
  ASSERT_GT(handle, 0);
  PaintScreen(kWhite);
  platform::DrawImage(0, 0, handle, 1);
  EXPECT_EQ(ReadPixel(0, 0), kWhite);
  // Black at alpha 128 over white leaves 255 - 128 = 127.
  EXPECT_NEAR(static_cast<int>(ReadPixel(1, 0) & 0xFF), 127, 2);
  platform::DrawImage(0, 5, handle, 0);
  // Without the flag the alpha is ignored, so even the fully transparent pixel appears in its
  // stored red.
  EXPECT_EQ(ReadPixel(0, 5), kRed);
  EXPECT_EQ(ReadPixel(1, 5), kBlack);
}

TEST_F(Images, TransparentColourIsTakenWhenThePictureIsLoaded) {
  platform::SetTransparentColor(255, 0, 0);
  int handle = LoadMarked();
  // Changing the colour after the load must not affect the picture already loaded.
  platform::SetTransparentColor(255, 255, 255);
  platform::DrawImage(0, 0, handle, 1);
  EXPECT_EQ(ReadPixel(0, 0), kGreen);  // red keyed out
  EXPECT_EQ(ReadPixel(2, 0), kWhite);  // white stays
}

TEST_F(Images, RotatedAQuarterTurnClockwiseAboutItsCentre) {
  // 2x2 picture: red top left, blue elsewhere, drawn 3x3 magnified to make the turn visible.
  std::string path = folder_.File("quarter.png");
  WritePng(path, 2, 2, [](int x, int y) { return Opaque(x == 0 && y == 0 ? kRed : kBlue); });
  int handle = platform::LoadImage(path);
  ASSERT_GT(handle, 0);
  EXPECT_EQ(platform::DrawImageRotated(200, 200, 3.0, std::numbers::pi / 2, handle, 0, 0), 0);
  // Turned clockwise, the top-left corner goes to the top right.
  // 6x6 centred on (200, 200) covers 197..202 both ways.
  EXPECT_EQ(ReadPixel(201, 198), kRed);
  // One sample from each remaining 3x3 quadrant; together with the red one they fix the direction
  // of the turn.
  EXPECT_EQ(ReadPixel(198, 198), kBlue);
  EXPECT_EQ(ReadPixel(198, 201), kBlue);
  EXPECT_EQ(ReadPixel(201, 201), kBlue);
  // One row above the top edge at 197.
  EXPECT_EQ(ReadPixel(200, 196), kGreen);
}

TEST_F(Images, ScaledByFourWithNearestSamplingAndMirrored) {
  int handle = LoadMarked();
  EXPECT_EQ(platform::DrawImageRotated(400, 300, 4.0, 0.0, handle, 0, 0), 0);
  // 16x8 centred on (400, 300): top left at (392, 296); each source pixel is a 4x4 block.
  for (int dy = 0; dy < 4; ++dy) {
    // Checking the full blocks, edges included, would reveal smoothing, which mixes neighbouring
    // colours at the borders.
    for (int dx = 0; dx < 4; ++dx) {
      EXPECT_EQ(ReadPixel(392 + dx, 296 + dy), kRed);
      EXPECT_EQ(ReadPixel(396 + dx, 296 + dy), kBlue);
      EXPECT_EQ(ReadPixel(400 + dx, 296 + dy), kWhite);
    }
  }
  // Just outside the 16x8 area: left of 392, at 392 + 16 and at 296 + 8.
  EXPECT_EQ(ReadPixel(391, 296), kGreen);
  EXPECT_EQ(ReadPixel(408, 296), kGreen);
  EXPECT_EQ(ReadPixel(392, 304), kGreen);

  // Repainted because the first and last columns are red both ways round; old pixels could
  // otherwise pass for the mirrored drawing.
  PaintScreen(kGreen);
  EXPECT_EQ(platform::DrawImageRotated(400, 300, 4.0, 0.0, handle, 0, 1), 0);
  EXPECT_EQ(ReadPixel(392, 296), kRed);    // the red on the right edge is now on the left
  EXPECT_EQ(ReadPixel(396, 296), kWhite);
  EXPECT_EQ(ReadPixel(400, 296), kBlue);
  EXPECT_EQ(ReadPixel(404, 296), kRed);
}

TEST_F(Images, OnePieceOfADividedPicture) {
  // 6x4 sheet of 3x2 pieces of 2x2, piece i filled with colour i.
  const std::uint32_t colours[6] = {0x100000, 0x200000, 0x300000, 0x400000, 0x500000, 0x600000};
  std::string path = folder_.File("sheet.png");
  // Pieces are numbered along the rows: pixel (5, 3) is in row 1, column 2, so piece 1 * 3 + 2 =
  // 5.
  WritePng(path, 6, 4, [&](int x, int y) { return Opaque(colours[(y / 2) * 3 + x / 2]); });
  int handles[6] = {};
  // Six pieces, three across and two down, each 2 by 2 pixels.
  ASSERT_EQ(platform::LoadDividedImage(path, 6, 3, 2, 2, 2, handles), 0);
  int width = 0;
  int height = 0;
  EXPECT_EQ(platform::GetImageSize(handles[4], &width, &height), 0);
  EXPECT_EQ(width, 2);
  EXPECT_EQ(height, 2);
  for (int i = 0; i < 6; ++i) {
    platform::DrawImage(10 * i, 0, handles[i], 0);
    EXPECT_EQ(ReadPixel(10 * i, 0), colours[i]) << i;
    EXPECT_EQ(ReadPixel(10 * i + 1, 1), colours[i]) << i;
    // The column just past the piece stays green, so nothing of the neighbouring piece is drawn
    // with it.
    EXPECT_EQ(ReadPixel(10 * i + 2, 0), kGreen) << i;
  }
  // A piece outlives the deletion of its neighbours.
  EXPECT_EQ(platform::DeleteImage(handles[0]), 0);
  EXPECT_EQ(platform::DrawImage(100, 100, handles[5], 0), 0);
  EXPECT_EQ(ReadPixel(101, 101), colours[5]);
}

TEST_F(Images, DividedLoadRefusesPiecesThatDoNotFit) {
  std::string path = folder_.File("small.png");
  WritePng(path, 4, 4, [](int, int) { return Opaque(kRed); });
  int handles[4] = {};
  // Two pieces of 3 pixels need 6, but the picture is 4 wide.
  EXPECT_EQ(platform::LoadDividedImage(path, 4, 2, 2, 3, 3, handles), -1);
  // Five pieces are asked of a grid of four. The array also has four places, so the refusal must
  // come before a fifth handle is stored.
  EXPECT_EQ(platform::LoadDividedImage(path, 5, 2, 2, 2, 2, handles), -1);
  EXPECT_EQ(platform::LoadDividedImage(folder_.File("none.png"), 4, 2, 2, 2, 2, handles), -1);
}

TEST_F(Images, AlphaBlendAppliesToPictures) {
  int handle = LoadMarked();
  PaintScreen(kWhite);
  platform::SetBlendMode(platform::kBlendAlpha, 128);
  platform::DrawImage(0, 0, handle, 0);
  std::uint32_t pixel = ReadPixel(0, 0);  // half red over white
  EXPECT_EQ(pixel >> 16, 0xFFu);
  // Pure red has no blue, so what remains is the white background's share, 255 * 127 / 255 = 127;
  // the red channel is full in both and stays 255.
  EXPECT_NEAR(static_cast<int>(pixel & 0xFF), 127, 2);
}

TEST_F(Images, MissingDamagedAndUnknownGiveMinusOne) {
  EXPECT_EQ(platform::LoadImage(folder_.File("missing.png")), -1);
  std::string damaged = folder_.File("damaged.png");
  // The PNG signature is valid, so the failure has to come from what follows it.
  std::ofstream(damaged, std::ios::binary) << "\x89PNG\r\n\x1a\n this is not a picture";
  EXPECT_EQ(platform::LoadImage(damaged), -1);
  EXPECT_EQ(platform::DrawImage(0, 0, -1, 1), -1);
  EXPECT_EQ(platform::DrawImageRotated(0, 0, 1.0, 0.0, 987654, 1, 0), -1);
  EXPECT_EQ(platform::DeleteImage(-1), -1);
  int width = 5;
  int height = 5;
  EXPECT_EQ(platform::GetImageSize(-1, &width, &height), -1);
  EXPECT_EQ(width, 0);
  // The failed draws above must leave the screen as it was painted.
  EXPECT_EQ(CountOtherThan(kGreen, 0, 0, 20, 20), 0);
}

TEST_F(Images, DeletedImageNoLongerDraws) {
  int handle = LoadMarked();
  EXPECT_EQ(platform::DeleteImage(handle), 0);
  EXPECT_EQ(platform::DrawImage(0, 0, handle, 0), -1);
  EXPECT_EQ(ReadPixel(0, 0), kGreen);
}

}  // namespace
