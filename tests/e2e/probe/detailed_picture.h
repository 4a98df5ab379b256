// The picture the present checks draw: every column its own colour, and every
// fifth row crossed by a line of another, so that a pixel scaled from the
// wrong source shows.
#pragma once

#include "platform/platform.h"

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

}  // namespace present_check
