// The window opens as large as a whole multiple of 1280x720 allows on the
// desktop's usable area, so a 4K screen does not show a postage stamp, or at
// the multiple the player chose in the settings when that fits.
#include "platform/window/window_scale.h"

#include <algorithm>

#include "platform/platform_internal.h"

namespace platform::internal {

namespace {

// Room for a window manager's title bar and borders, which are not known
// before the window exists.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 64;

}  // namespace

int OpeningWindowScale(int usableWidth, int usableHeight) {
  const int byWidth = (usableWidth - kFrameWidth) / kScreenWidth;
  const int byHeight = (usableHeight - kFrameHeight) / kScreenHeight;
  return std::max(1, std::min(byWidth, byHeight));
}

// The usable area leaves out panels and docks.
int LargestWindowScale() {
  SDL_Rect usable{0, 0, kScreenWidth, kScreenHeight};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
    return 1;
  }
  return OpeningWindowScale(usable.w, usable.h);
}

// The player's size when it fits: a size chosen on a larger desktop never
// opens a window this desktop cannot hold.
SDL_Point OpeningWindowSize() {
  const int largest = LargestWindowScale();
  const int chosen = GetSettings().windowScale;
  const int scale = chosen > 0 ? std::min(chosen, largest) : largest;
  return {kScreenWidth * scale, kScreenHeight * scale};
}

}  // namespace platform::internal
