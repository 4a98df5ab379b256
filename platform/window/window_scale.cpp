// The window opens as large as a whole multiple of 1280x720 allows on the
// desktop's usable area, so a 4K screen does not show a postage stamp.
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
SDL_Point OpeningWindowSize() {
  SDL_Rect usable{0, 0, kScreenWidth, kScreenHeight};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
    return {kScreenWidth, kScreenHeight};
  }
  const int scale = OpeningWindowScale(usable.w, usable.h);
  return {kScreenWidth * scale, kScreenHeight * scale};
}

}  // namespace platform::internal
