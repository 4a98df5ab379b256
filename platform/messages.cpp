// Window messages: key and mouse events become our key state, and a closed
// window is remembered for good.
#include "platform/platform_internal.h"

namespace platform {
namespace {

using internal::GetInput;

void OnKey(const SDL_KeyboardEvent& event) {
  int code = internal::DirectInputCodeOf(event.keysym.scancode);
  if (code >= 0) {
    GetInput().fromEvents[code] = event.state == SDL_PRESSED;
  }
}

int MouseBitOf(Uint8 button) {
  return button == SDL_BUTTON_LEFT ? kMouseLeft : 0;
}

void OnMouseButton(const SDL_MouseButtonEvent& event) {
  int bit = MouseBitOf(event.button);
  if (event.state == SDL_PRESSED) {
    GetInput().mouseFromEvents |= bit;
  } else {
    GetInput().mouseFromEvents &= ~bit;
  }
}

// Releases that happen while another window has the focus never reach us.
void ForgetHeldInput() {
  GetInput().fromEvents.fill(false);
  GetInput().mouseFromEvents = 0;
}

void Handle(const SDL_Event& event) {
  if (internal::HandleFullscreenEvent(event)) return;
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
