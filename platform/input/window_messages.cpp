// Window messages: key and mouse events become our key state, F1 and a pad's
// Back open the settings, and a closed window is remembered for good.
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

}  // namespace

int ProcessMessages() {
  if (!internal::GetVideo().started) {
    return -1;
  }
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    Handle(event);
  }
  internal::HideIdleCursor();
  return GetInput().quitRequested ? -1 : 0;
}

}  // namespace platform
