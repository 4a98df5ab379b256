// Window messages: key and mouse events become our key state, and a closed
// window is remembered for good.
#include "platform/platform_internal.h"

namespace platform {
namespace {

using internal::GetInput;

void OnKey(const SDL_KeyboardEvent& event) {
  int code = internal::DirectInputCodeOf(event.keysym.scancode);
  if (code >= 0) {
    GetInput().keyboard[code].Set(event.state == SDL_PRESSED);
  }
}

// The game reads the left button only.
void OnMouseButton(const SDL_MouseButtonEvent& event) {
  if (event.button == SDL_BUTTON_LEFT) {
    GetInput().mouseLeft.Set(event.state == SDL_PRESSED);
  }
}

// Releases that happen while another window has the focus never reach us.
// A tap just before the focus went still shows.
void ForgetHeldInput() {
  for (auto& key : GetInput().keyboard) {
    key.Set(false);
  }
  GetInput().mouseLeft.Set(false);
}

void Handle(const SDL_Event& event) {
  if (internal::HandleFullscreenEvent(event) || internal::HandleGamepadEvent(event)) {
    return;
  }
  switch (event.type) {
    case SDL_QUIT:
      GetInput().quitRequested = true;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      OnKey(event.key);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      OnMouseButton(event.button);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        ForgetHeldInput();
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
