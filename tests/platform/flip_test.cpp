// The flip shows the back screen in the window, its aspect kept when the
// window has another shape.
#include <cstring>

#include "platform_test_support.h"

namespace {

using namespace platform_test;

class Flip : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = SDL_GetWindowFromID(1);
    ASSERT_NE(window_, nullptr);
    PaintScreen(kRed);
    // In the game a size change arrives with a frame's messages, after the
    // last flip has drawn everything; SDL's software renderer would send
    // drawing still waiting at a size change to the window instead.
    platform::Flip();
  }
  void TearDown() override {
    SDL_SetWindowSize(window_, 1280, 720);
    platform::ProcessMessages();
    platform::Flip();
  }
  SDL_Window* window_ = nullptr;
};

TEST_F(Flip, WindowOfTheBackScreensSizeShowsItWhole) {
  platform::DrawBox(0, 0, 10, 10, kBlue, 1);
  ASSERT_EQ(platform::Flip(), 0);
  EXPECT_EQ(WindowPixel(window_, 5, 5), kBlue);
  EXPECT_EQ(WindowPixel(window_, 1279, 719), kRed);
}

TEST_F(Flip, NarrowWindowGetsBarsAboveAndBelow) {
  SDL_SetWindowSize(window_, 640, 720);
  platform::ProcessMessages();
  ASSERT_EQ(platform::Flip(), 0);
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  ASSERT_EQ(width, 640);
  // 1280x720 shrunk to 640x360, centred: bars of 180 rows.
  EXPECT_EQ(WindowPixel(window_, 320, 90), kBlack);
  EXPECT_EQ(WindowPixel(window_, 320, 360), kRed);
  EXPECT_EQ(WindowPixel(window_, 320, 630), kBlack);
  // The back screen itself is untouched.
  EXPECT_EQ(platform::test::ReadPixel(640, 360), kRed);
}

}  // namespace
