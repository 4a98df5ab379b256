// Our emblem: the name in pixel letters, ZERO large in amber, crossed by a
// cyan drift streak. 112x44, drawn four times larger by the logo screen.
#include "pixel_font.h"
#include "sprites.h"

PixelCanvas MakeLogo() {
  using namespace palette;
  PixelCanvas logo(112, 44);
  const std::string top = "LUMEN DRIFT";
  const int top_x = (logo.Width() - PixelTextWidth(top)) / 2;
  // A drifting streak of light under the letters.
  for (int x = 4; x < 108; ++x) {
    const int y = 22 - (x - 56) / 14;
    logo.Set(x, y, x % 9 == 0 ? kIce : kTeal);
    if (x > 20 && x < 92) logo.Set(x, y + 1, kDeepTeal);
  }
  logo.FillRect(54, 19, 4, 4, kIce);
  logo.Set(53, 20, kCyan);
  logo.Set(58, 21, kCyan);
  DrawPixelText(logo, top, top_x, 4, kIce);
  DrawPixelText(logo, top, top_x, 3, kOffWhite);
  const std::string bottom = "ZERO";
  const int bottom_x = (logo.Width() - PixelTextWidth(bottom, 2)) / 2;
  DrawPixelText(logo, bottom, bottom_x, 27, kCoral, 2);
  DrawPixelText(logo, bottom, bottom_x, 26, kAmber, 2);
  for (int x = bottom_x; x < bottom_x + PixelTextWidth(bottom, 2); ++x)
    for (int y = 26; y < 28; ++y)
      if (!logo.IsClear(x, y) && logo.Get(x, y) == kAmber) logo.Set(x, y, kButter);
  logo.Outline(kInk);
  return logo;
}
