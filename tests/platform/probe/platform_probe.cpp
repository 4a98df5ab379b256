// Child process for the platform tests.
//   platform_probe start   plain start-up, as the game does it; exits with Start's result
//   platform_probe quit [settings]
//                          headless start, a closed window (while the settings
//                          overlay is open, with "settings"), then ProcessMessages
//                          twice; exits 0 when both calls report the close
//   platform_probe pad before|after
//                          headless start with a joystick SDL has no mapping for,
//                          plugged in before or after the start; its button 1
//                          pressed. Exits 0 when that reads as Z (as a mapping
//                          file in the working folder can say), 5 when no key is down.
#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "platform/test_hooks.h"
#include "tests/platform/probe/probe_stick.h"

namespace {

int StartAsTheGameDoes() {
  platform::SetWindowTitle("Lumen Drift Zero");
  int result = platform::Start();
  if (result == 0) {
    platform::Shutdown();
  }
  return result;
}

void PressF1() {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.scancode = SDL_SCANCODE_F1;
  SDL_PushEvent(&event);
}

int CloseTheWindow(bool overlayOpen) {
  platform::test::UseHeadless();
  platform::test::SetPacing(false);
  if (platform::Start() != 0) {
    return 2;
  }
  if (platform::ProcessMessages() != 0) {
    return 3;
  }
  if (overlayOpen) {
    PressF1();
  }
  platform::test::RequestQuit();
  int first = platform::ProcessMessages();
  int second = platform::ProcessMessages();
  platform::Shutdown();
  return first != 0 && second != 0 ? 0 : 4;
}

int PressAnUnknownStick(bool pluggedBeforeStart) {
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  const SDL_VirtualJoystickDesc desc = platform_probe::UnknownStick();
  if (pluggedBeforeStart && (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0 || SDL_JoystickAttachVirtualEx(&desc) < 0)) {
    return 2;
  }
  platform::test::UseHeadless();
  platform::test::SetPacing(false);
  if (platform::Start() != 0) {
    return 2;
  }
  if (!pluggedBeforeStart && SDL_JoystickAttachVirtualEx(&desc) < 0) {
    return 3;
  }
  platform::ProcessMessages();
  SDL_Joystick* stick = SDL_JoystickOpen(0);
  if (stick == nullptr) {
    return 4;
  }
  SDL_JoystickSetVirtualButton(stick, 1, SDL_PRESSED);
  platform::ProcessMessages();
  unsigned char keys[256] = {};
  platform::GetKeyboardState(keys);
  int downKeys = 0;
  for (unsigned char key : keys) {
    downKeys += key != 0 ? 1 : 0;
  }
  const bool onlyZ = downKeys == 1 && keys[0x2C] != 0;
  SDL_JoystickClose(stick);
  platform::Shutdown();
  return onlyZ ? 0 : downKeys == 0 ? 5 : 6;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "start") == 0) {
    return StartAsTheGameDoes();
  }
  if ((argc == 2 || argc == 3) && std::strcmp(argv[1], "quit") == 0) {
    return CloseTheWindow(argc == 3 && std::strcmp(argv[2], "settings") == 0);
  }
  if (argc == 3 && std::strcmp(argv[1], "pad") == 0) {
    return PressAnUnknownStick(std::strcmp(argv[2], "before") == 0);
  }
  std::fprintf(stderr, "usage: platform_probe start|quit [settings]|pad before|after\n");
  return 64;
}
