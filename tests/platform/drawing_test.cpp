// Boxes, lines, circles and the blend state, read back from the back screen.
#include <cmath>

#include "platform_test_support.h"

namespace {

using namespace platform_test;
using platform::test::ReadPixel;

// Draws shapes on a back screen painted white beforehand, then reads single pixels or counts those
// that are no longer white. The blend mode outlives the draw call it was set for, so the fixture
// puts it back to none after each test. The tests at the end need no picture and check only
// returned values.
class Drawing : public ::testing::Test {
 protected:
  void SetUp() override { PaintScreen(kWhite); }
  void TearDown() override { platform::SetBlendMode(platform::kBlendNone, 0); }
};

TEST_F(Drawing, FilledBoxCoversX1ToBeforeX2AndY1ToBeforeY2) {
  EXPECT_EQ(platform::DrawBox(10, 20, 14, 23, kRed, 1), 0);
  EXPECT_EQ(ReadPixel(10, 20), kRed);
  EXPECT_EQ(ReadPixel(13, 22), kRed);
  EXPECT_EQ(ReadPixel(14, 22), kWhite);  // x2 is outside
  EXPECT_EQ(ReadPixel(13, 23), kWhite);  // y2 is outside
  EXPECT_EQ(ReadPixel(9, 20), kWhite);
  EXPECT_EQ(ReadPixel(10, 19), kWhite);
  // Columns 10 to 13 by rows 20 to 22; counting the whole corner also finds stray pixels that the
  // single reads miss.
  EXPECT_EQ(CountOtherThan(kWhite, 0, 0, 40, 40), 4 * 3);
}

TEST_F(Drawing, OutlineBoxIsTheBorderOfTheSameArea) {
  EXPECT_EQ(platform::DrawBox(10, 10, 20, 16, kBlue, 0), 0);
  EXPECT_EQ(ReadPixel(10, 10), kBlue);
  EXPECT_EQ(ReadPixel(19, 10), kBlue);
  EXPECT_EQ(ReadPixel(10, 15), kBlue);
  EXPECT_EQ(ReadPixel(19, 15), kBlue);
  EXPECT_EQ(ReadPixel(15, 12), kWhite);  // inside stays
  EXPECT_EQ(ReadPixel(20, 10), kWhite);
  EXPECT_EQ(ReadPixel(10, 16), kWhite);
  // The area is 10 wide and 6 high: two full rows of 10, then both sides of the 4 rows between
  // them, 28 pixels with no corner counted twice.
  EXPECT_EQ(CountOtherThan(kWhite, 0, 0, 40, 40), 2 * 10 + 2 * 4);
}

TEST_F(Drawing, ReversedCornersDrawTheSameBox) {
  platform::DrawBox(14, 23, 10, 20, kRed, 1);
  EXPECT_EQ(ReadPixel(10, 20), kRed);
  // With (10, 20) red and 12 pixels in all, the smaller corner is still the one inside, whichever
  // is passed first.
  EXPECT_EQ(CountOtherThan(kWhite, 0, 0, 40, 40), 4 * 3);
}

TEST_F(Drawing, AlphaHalfOverWhiteMixesEvenly) {
  platform::SetBlendMode(platform::kBlendAlpha, 128);
  platform::DrawBox(0, 0, 10, 10, kBlack, 1);
  std::uint32_t pixel = ReadPixel(5, 5);
  for (int shift : {0, 8, 16}) {
    int channel = static_cast<int>((pixel >> shift) & 0xFF);
    // Black at 128 of 255 leaves 255 * (255 - 128) / 255 = 127 of the white; the tolerance takes
    // up rounding.
    EXPECT_NEAR(channel, 127, 2) << "shift " << shift;
  }
}

TEST_F(Drawing, AlphaAbove255CountsAsOpaqueAndNoneIgnoresTheParameter) {
  // Cut to a byte, 400 would become 144 and let white through, so exact red shows that it is
  // limited instead.
  platform::SetBlendMode(platform::kBlendAlpha, 400);
  platform::DrawBox(0, 0, 10, 10, kRed, 1);
  EXPECT_EQ(ReadPixel(5, 5), kRed);
  platform::SetBlendMode(platform::kBlendNone, 10);
  platform::DrawBox(0, 0, 10, 10, kBlue, 1);
  EXPECT_EQ(ReadPixel(5, 5), kBlue);
}

TEST_F(Drawing, AlphaOutlineBoxCornersAreBlendedOnce) {
  platform::SetBlendMode(platform::kBlendAlpha, 128);
  platform::DrawBox(10, 10, 20, 20, kBlack, 0);
  // A corner drawn by both of its edges would be blended twice, to about 63 rather than 127.
  EXPECT_EQ(ReadPixel(10, 10), ReadPixel(15, 10));
  EXPECT_EQ(ReadPixel(19, 19), ReadPixel(19, 15));
}

TEST_F(Drawing, ThinAndThickLines) {
  platform::DrawLine(100, 100, 200, 100, kRed, 1);
  EXPECT_EQ(ReadPixel(150, 100), kRed);
  EXPECT_EQ(ReadPixel(150, 101), kWhite);
  platform::DrawLine(100, 200, 200, 200, kBlue, 5);
  // Five rows centred on 200 are 198 to 202, so both ends are read here.
  EXPECT_EQ(ReadPixel(150, 198), kBlue);
  EXPECT_EQ(ReadPixel(150, 202), kBlue);
  EXPECT_EQ(ReadPixel(150, 205), kWhite);
  EXPECT_EQ(ReadPixel(150, 195), kWhite);
}

TEST_F(Drawing, BlendAppliesToLinesAndCircles) {
  platform::SetBlendMode(platform::kBlendAlpha, 128);
  platform::DrawLine(100, 100, 200, 100, kBlack, 1);
  platform::DrawLine(100, 200, 200, 200, kBlack, 6);
  platform::DrawCircle(400, 400, 10, kBlack, 1);
  for (auto [x, y] : {std::pair{150, 100}, {150, 200}, {400, 400}}) {
    EXPECT_NEAR(static_cast<int>(ReadPixel(x, y) & 0xFF), 127, 2) << x << "," << y;
  }
}

TEST_F(Drawing, FilledCircleReachesItsRadiusOnTheAxes) {
  EXPECT_EQ(platform::DrawCircle(300, 300, 20, kGreen, 1), 0);
  for (auto [x, y] : {std::pair{300, 300}, {320, 300}, {280, 300}, {300, 320}, {300, 280}}) {
    EXPECT_EQ(ReadPixel(x, y), kGreen) << x << "," << y;
  }
  EXPECT_EQ(ReadPixel(321, 300), kWhite);
  // 16 across and 16 down is about 22.6 from the centre, beyond the radius of 20.
  EXPECT_EQ(ReadPixel(316, 316), kWhite);  // corner of the bounding square
  // Roughly pi r^2 pixels.
  int area = CountOtherThan(kWhite, 270, 270, 331, 331);
  // About 1257 pixels, give or take 126, which leaves room for different roundings of the edge.
  EXPECT_NEAR(area, 3.14159 * 20 * 20, 3.14159 * 20 * 20 * 0.1);
}

TEST_F(Drawing, OutlineCircleLeavesTheCentreAndBlendsEachPixelOnce) {
  platform::SetBlendMode(platform::kBlendAlpha, 128);
  EXPECT_EQ(platform::DrawCircle(300, 300, 20, kBlack, 0), 0);
  std::uint32_t onAxis = ReadPixel(320, 300);
  EXPECT_NE(onAxis, kWhite);
  EXPECT_EQ(ReadPixel(300, 300), kWhite);
  // Octant borders are where a naive midpoint circle draws a pixel twice.
  int diagonal = static_cast<int>(std::lround(20 / std::sqrt(2.0)));
  // Black over white gives equal channels, so a smaller packed value is a darker pixel, and one
  // blended twice would fall below the axis pixel.
  std::uint32_t darkest = onAxis;
  // The diagonal is 14, so this square runs from 285 to 315 and takes in all four octant borders
  // at 45 degrees with a pixel to spare.
  for (int y = 300 - diagonal - 1; y <= 300 + diagonal + 1; ++y) {
    for (int x = 300 - diagonal - 1; x <= 300 + diagonal + 1; ++x) {
      std::uint32_t pixel = ReadPixel(x, y);
      if (pixel != kWhite) {
        darkest = std::min(darkest, pixel);
      }
    }
  }
  EXPECT_EQ(darkest, onAxis);
}

TEST_F(Drawing, BackScreenKeepsItsPixelsAcrossFlips) {
  platform::DrawBox(50, 50, 60, 60, kRed, 1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(platform::Flip(), 0);
  }
  EXPECT_EQ(ReadPixel(55, 55), kRed);
  EXPECT_EQ(ReadPixel(45, 45), kWhite);
}

TEST(DrawState, ColorValueIsRgbPackedAndBlackIsZero) {
  EXPECT_EQ(platform::ColorValue(0, 0, 0), 0);
  // Red sits in bits 16 to 23 and no alpha bits are set, which is why black is plain 0.
  EXPECT_EQ(platform::ColorValue(255, 0, 0), 0xFF0000);
  EXPECT_EQ(platform::ColorValue(0x12, 0x34, 0x56), 0x123456);
}

TEST(DrawState, ClientSizeIsTheBackScreen) {
  int width = 0;
  int height = 0;
  EXPECT_EQ(platform::GetClientSize(&width, &height), 0);
  EXPECT_EQ(width, 1280);
  EXPECT_EQ(height, 720);
  EXPECT_EQ(platform::SetDrawTarget(platform::kBackScreen), 0);
  EXPECT_EQ(platform::SetDrawTarget(0), -1);
}

}  // namespace
