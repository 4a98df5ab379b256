// The keys the game reads, as a player may bind them: each with its name in
// the settings file (the game's own key name), its label in the overlay, the
// DirectInput code the game reads it by, and its keyboard key and pad button
// out of the box.
#pragma once

#include <SDL.h>

#include <array>

namespace platform::internal {

struct GameKey {
  const char* name;     // "UP", "Z", "LSHIFT" ...
  const char* label;    // what it does, for the overlay
  int code;             // DirectInput scan code
  SDL_Scancode defaultKey;
  SDL_GameControllerButton defaultButton;   // SDL_CONTROLLER_BUTTON_INVALID: none
};

constexpr int kGameKeyCount = 10;

// In the order the overlay lists them.
constexpr std::array<GameKey, kGameKeyCount> kGameKeys = {{
    {"UP", "Up", 0xC8, SDL_SCANCODE_UP, SDL_CONTROLLER_BUTTON_DPAD_UP},
    {"DOWN", "Down", 0xD0, SDL_SCANCODE_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {"LEFT", "Left", 0xCB, SDL_SCANCODE_LEFT, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {"RIGHT", "Right", 0xCD, SDL_SCANCODE_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    {"Z", "Z: choose", 0x2C, SDL_SCANCODE_Z, SDL_CONTROLLER_BUTTON_A},
    {"X", "X: cancel, stop time", 0x2D, SDL_SCANCODE_X, SDL_CONTROLLER_BUTTON_B},
    {"LSHIFT", "Shift: slow motion", 0x2A, SDL_SCANCODE_LSHIFT, SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {"LCONTROL", "Ctrl: fast motion", 0x1D, SDL_SCANCODE_LCTRL, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    // The pad's Start pauses in the stage and confirms elsewhere (SetPadStartKey).
    {"ESCAPE", "Esc: pause", 0x01, SDL_SCANCODE_ESCAPE, SDL_CONTROLLER_BUTTON_START},
    // Back opens the settings, so screenshots have no pad button out of the box.
    {"P", "P: screenshot", 0x19, SDL_SCANCODE_P, SDL_CONTROLLER_BUTTON_INVALID},
}};

constexpr int kEscapeIndex = 8;

// The index of the game key read by this DirectInput code, or -1.
constexpr int GameKeyOfCode(int code) {
  for (int i = 0; i < kGameKeyCount; ++i) {
    if (kGameKeys[i].code == code) {
      return i;
    }
  }
  return -1;
}

}  // namespace platform::internal
