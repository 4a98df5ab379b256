// A saved PNG holds exactly what the back screen holds.
#include <cstring>

#include "platform_test_support.h"

namespace {

using namespace platform_test;

// Saved pictures are loaded again and compared with the back screen, pixel by pixel or at two
// corners. PixelOf reads a pixel by the surface's own byte count and format, since a loaded PNG
// need not have four bytes a pixel, and drops alpha so the value compares with the screen's
// 0xRRGGBB. The fixture paints the same scene before each test.
std::uint32_t PixelOf(SDL_Surface* surface, int x, int y) {
  Uint8 r = 0, g = 0, b = 0;
  const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
  Uint32 value = 0;
  std::memcpy(&value, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
  SDL_GetRGB(value, surface->format, &r, &g, &b);
  return (static_cast<std::uint32_t>(r) << 16) | (g << 8) | b;
}

class ScreenCapture : public ::testing::Test {
 protected:
  void SetUp() override {
    PaintScreen(kWhite);
    platform::DrawBox(0, 0, 640, 360, kRed, 1);
    platform::DrawBox(640, 360, 1280, 720, kBlue, 1);
    platform::DrawCircle(640, 360, 100, 0x123456, 1);
    // Blending over the boxes and the circle gives mixed colours to compare; the mode is set back
    // afterwards so that later drawing is not blended.
    platform::SetBlendMode(platform::kBlendAlpha, 100);
    platform::DrawBox(100, 100, 1200, 600, kGreen, 1);
    platform::SetBlendMode(platform::kBlendNone, 0);
  }
  TempFolder folder_;
};

TEST_F(ScreenCapture, SavedPngEqualsTheBackScreen) {
  std::string path = folder_.File("SS_test.png");
  ASSERT_EQ(platform::SaveScreenPng(0, 0, 1280, 720, path, 1), 0);
  SDL_Surface* saved = IMG_Load(path.c_str());
  ASSERT_NE(saved, nullptr);
  ASSERT_EQ(saved->w, 1280);
  ASSERT_EQ(saved->h, 720);
  std::vector<std::uint32_t> screen = platform::test::ReadBackScreen();
  int differences = 0;
  for (int y = 0; y < 720; ++y) {
    for (int x = 0; x < 1280; ++x) {
      differences += PixelOf(saved, x, y) != screen[y * 1280 + x] ? 1 : 0;
    }
  }
  SDL_FreeSurface(saved);
  EXPECT_EQ(differences, 0);
}

TEST_F(ScreenCapture, PartOfTheScreenAndUnwritablePaths) {
  std::string path = folder_.File("part.png");
  // The right and lower edges are left out: 630 to 650 gives 20 pixels, and the last one, 19, is
  // screen column 649.
  ASSERT_EQ(platform::SaveScreenPng(630, 350, 650, 370, path, 1), 0);
  SDL_Surface* saved = IMG_Load(path.c_str());
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->w, 20);
  EXPECT_EQ(saved->h, 20);
  EXPECT_EQ(PixelOf(saved, 0, 0), platform::test::ReadPixel(630, 350));
  EXPECT_EQ(PixelOf(saved, 19, 19), platform::test::ReadPixel(649, 369));
  SDL_FreeSurface(saved);

  EXPECT_EQ(platform::SaveScreenPng(0, 0, 10, 10, folder_.File("no/such/folder/x.png"), 1), -1);
  // From 5 to 5 is no width at all, which fails like a path that cannot be written.
  EXPECT_EQ(platform::SaveScreenPng(5, 5, 5, 10, folder_.File("empty.png"), 1), -1);
}

}  // namespace
