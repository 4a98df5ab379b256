// The mouse cursor in fullscreen: out of the way while nobody moves it.
#pragma once

#include <cstdint>

namespace platform::internal {

constexpr std::uint32_t kCursorIdleMilliseconds = 1000;

// Whether the cursor shows: always in a window; in fullscreen only until it
// has rested for a second. Times are SDL ticks (wrapping is harmless).
bool CursorShows(bool fullscreen, std::uint32_t now, std::uint32_t lastMovement);

}  // namespace platform::internal
