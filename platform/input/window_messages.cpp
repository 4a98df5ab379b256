// Window messages: key and mouse events become our key state, F1 and a pad's
// Back open the settings, and a closed window is remembered for good. While
// a message or the settings overlay has the window, the events are theirs
// and the pass renews their picture instead of the game's frame.
#include "platform/platform_internal.h"

namespace platform {
namespace {

using internal::GetInput;

// The game reads the left button only.
void OnMouseButton(const SDL_MouseButtonEvent& event) {
  if (event.button == SDL_BUTTON_LEFT) {
    GetInput().mouseLeft.Set(event.state == SDL_PRESSED);
  }
}

void Handle(const SDL_Event& event) {
  if (internal::HandleFullscreenEvent(event) || internal::HandleSettingsEvent(event) ||
      internal::HandleGamepadEvent(event)) {
    return;
  }
  switch (event.type) {
    case SDL_QUIT:
      GetInput().quitRequested = true;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      internal::FeedKey(event.key.keysym.scancode, event.key.state == SDL_PRESSED);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      OnMouseButton(event.button);
      break;
    case SDL_WINDOWEVENT:
      // Releases that happen while another window has the focus never reach us.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        internal::ForgetKeyboard();
      }
      break;
    default:
      break;
  }
}

// A message over everything, then the overlay, then the game.
void Route(const SDL_Event& event) {
  if (internal::IsMessageInWindowUp()) {
    internal::TakeMessageEvent(event);
  } else if (internal::IsSettingsOverlayOpen()) {
    internal::TakeSettingsOverlayEvent(event);
  } else {
    Handle(event);
  }
}

}  // namespace

bool IsFrameHeld() { return internal::IsMessageInWindowUp() || internal::IsSettingsOverlayOpen(); }

int ProcessMessages() {
  if (!internal::GetVideo().started) {
    return -1;
  }
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    Route(event);
  }
  if (internal::IsMessageInWindowUp()) {
    internal::RenewMessageInWindow();
  } else if (internal::IsSettingsOverlayOpen()) {
    internal::RenewSettingsOverlay();
  } else {
    // Only over the game: in a menu the pointer stays in sight.
    internal::HideIdleCursor();
  }
  return GetInput().quitRequested ? -1 : 0;
}

}  // namespace platform
