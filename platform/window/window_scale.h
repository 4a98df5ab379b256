// How big the window opens: a whole multiple of the back screen, so that
// every picture pixel becomes a square of screen pixels.
#pragma once

namespace platform::internal {

// The largest whole multiple of 1280x720 that fits a desktop area of this
// size together with the window's frame, never below 1 (a small desktop
// still gets the 1280x720 window). On a 3840x2160 desktop that is 2: a
// 3840x2160 client area leaves no room for a title bar.
int OpeningWindowScale(int usableWidth, int usableHeight);

}  // namespace platform::internal
