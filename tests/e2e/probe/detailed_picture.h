// The picture the present checks draw: every column its own colour, and every
// fifth row crossed by a line of another, so that a pixel scaled from the
// wrong source shows.
#pragma once

#include <SDL.h>

#include <cstdio>

#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace present_check {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

inline void DrawDetailedPicture() {
  for (int x = 0; x < kWidth; ++x) {
    platform::DrawBox(x, 0, x + 1, kHeight, platform::ColorValue((x * 7) & 0xFF, (x >> 2) & 0xFF, 0x40), 1);
  }
  for (int y = 0; y < kHeight; y += 5) {
    platform::DrawBox(0, y, kWidth, y + 1, platform::ColorValue(0xFF, (y * 3) & 0xFF, y & 0xFF), 1);
  }
}

// Resizing is asynchronous on X11 (and under wine): wait until the window has
// taken the size before drawing for it.
inline bool WaitForWindowSize(SDL_Window* window, int width, int height) {
  for (int tries = 0; tries < 100; ++tries) {
    platform::ProcessMessages();
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w == width && h == height) {
      return true;
    }
    SDL_Delay(20);
  }
  return false;
}

// The started game's window at 0,0 and width x height, showing the picture,
// its screenshot saved to screenshotPath. 0, or the probe's exit status.
inline int ShowDetailedPicture(int width, int height, const char* screenshotPath) {
  SDL_Window* window = platform::internal::GetVideo().window;
  SDL_SetWindowPosition(window, 0, 0);   // wholly on the screen, or the server cannot give its pixels
  SDL_SetWindowSize(window, width, height);
  if (!WaitForWindowSize(window, width, height)) {
    std::fprintf(stderr, "the window did not take %dx%d\n", width, height);
    return 4;
  }
  DrawDetailedPicture();
  for (int frame = 0; frame < 3; ++frame) {   // past the first pictures a new way shows whole
    platform::Flip();
    platform::ProcessMessages();
  }
  SDL_Delay(200);
  return platform::SaveScreenPng(0, 0, kWidth, kHeight, screenshotPath, 0) == 0 ? 0 : 5;
}

}  // namespace present_check
