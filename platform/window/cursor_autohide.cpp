// Hides the mouse cursor in fullscreen a second after it last moved, and
// shows it again as soon as it moves or the window leaves fullscreen.
#include "platform/window/cursor_autohide.h"

#include "platform/platform_internal.h"

namespace platform::internal {
namespace {

std::uint32_t lastMovement = 0;

bool WindowIsFullscreen() {
  SDL_Window* window = GetVideo().window;
  return window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void ShowCursor(bool show) {
  const int wanted = show ? SDL_ENABLE : SDL_DISABLE;
  // Asking SDL only when it changes spares a cursor update every frame.
  if (SDL_ShowCursor(SDL_QUERY) != wanted) {
    SDL_ShowCursor(wanted);
  }
}

}  // namespace

bool CursorShows(bool fullscreen, std::uint32_t now, std::uint32_t lastMovement) {
  return !fullscreen || now - lastMovement < kCursorIdleMilliseconds;
}

void NoteCursorActivity() {
  lastMovement = SDL_GetTicks();
  ShowCursor(true);
}

void HideIdleCursor() {
  ShowCursor(CursorShows(WindowIsFullscreen(), SDL_GetTicks(), lastMovement));
}

}  // namespace platform::internal
