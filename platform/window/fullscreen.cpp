// F11 and Alt+Enter switch between the window and a borderless fullscreen
// window at the desktop's resolution, and the settings remember the choice.
// Both keys belong to the desktop, not to the game: their presses and
// releases never reach the key state.
#include <algorithm>

#include "platform/platform_internal.h"

namespace platform::internal {
namespace {

// Enter pressed with Alt toggled; its release must not reach the game either,
// even when Alt has been let go first.
bool enterTaken = false;

bool IsFullscreen(SDL_Window* window) {
  return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

// Where the window was and how big, given back on leaving fullscreen: not
// every video driver restores it by itself.
SDL_Rect windowed{0, 0, kScreenWidth, kScreenHeight};

// With no window manager (a bare X server) nobody acts on SDL's fullscreen
// request, so the window first covers the desktop by itself; a window
// manager then takes it over as a fullscreen window above its panels.
void EnterFullscreen(SDL_Window* window) {
  SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
  SDL_GetWindowSize(window, &windowed.w, &windowed.h);
  SDL_Rect desktop{};
  if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &desktop) == 0) {
    SDL_SetWindowPosition(window, desktop.x, desktop.y);
    SDL_SetWindowSize(window, desktop.w, desktop.h);
  }
  SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void LeaveFullscreen(SDL_Window* window) {
  SDL_SetWindowFullscreen(window, 0);
  SDL_SetWindowSize(window, windowed.w, windowed.h);
  SDL_SetWindowPosition(window, windowed.x, windowed.y);
}

void ToggleFullscreen() {
  SDL_Window* window = GetVideo().window;
  if (window == nullptr) {
    return;
  }
  SetFullscreen(!IsFullscreen(window));
  GetSettings().fullscreen = IsFullscreen(window);
  SaveSettings();
}

// True when the key event is one of the toggle's and must go no further.
bool TakeToggleKey(const SDL_KeyboardEvent& key) {
  const bool down = key.state == SDL_PRESSED;
  const bool firstPress = down && key.repeat == 0;
  if (key.keysym.scancode == SDL_SCANCODE_F11) {
    if (firstPress) {
      ToggleFullscreen();
    }
    return true;
  }
  if (key.keysym.scancode != SDL_SCANCODE_RETURN) {
    return false;
  }
  // The repeats and the release of an Enter that toggled, with or without Alt.
  if (enterTaken) {
    enterTaken = down;
    return true;
  }
  // An Enter the game already holds keeps going to the game, Alt or not.
  if (firstPress && (key.keysym.mod & KMOD_ALT) != 0) {
    ToggleFullscreen();
    enterTaken = true;
    return true;
  }
  return false;
}

}  // namespace

void SetFullscreen(bool on) {
  SDL_Window* window = GetVideo().window;
  if (window == nullptr || IsFullscreen(window) == on) {
    return;
  }
  if (on) {
    EnterFullscreen(window);
  } else {
    LeaveFullscreen(window);
  }
  NoteCursorActivity();
}

void SetWindowedSize(int scale) {
  SDL_Window* window = GetVideo().window;
  if (window == nullptr) {
    return;
  }
  windowed.w = kScreenWidth * scale;
  windowed.h = kScreenHeight * scale;
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
  windowed.x = windowed.y = SDL_WINDOWPOS_CENTERED_DISPLAY(display);
  if (IsFullscreen(window)) {
    return;   // the window comes back at that size
  }
  SDL_SetWindowSize(window, windowed.w, windowed.h);
  SDL_SetWindowPosition(window, windowed.x, windowed.y);
}

bool HandleFullscreenEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return TakeToggleKey(event.key);
    case SDL_MOUSEMOTION:
      NoteCursorActivity();
      return false;
    case SDL_WINDOWEVENT:
      // A release while another window has the focus never arrives.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        enterTaken = false;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace platform::internal
