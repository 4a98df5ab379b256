// Which keyboard keys and pad button stand for each key the game reads. A
// key or button stands for one game key at most, and a game key never loses
// its last keyboard key or its pad button to another: binding one that is
// taken swaps the two, and a swap that would leave the other game key with
// nothing is refused.
#pragma once

#include <SDL.h>

#include <array>

#include "platform/settings/game_keys.h"

namespace platform::internal {

constexpr int kKeysPerGameKey = 2;

struct Bindings {
  // SDL_SCANCODE_UNKNOWN is an empty place; the first place is filled before the second.
  std::array<std::array<SDL_Scancode, kKeysPerGameKey>, kGameKeyCount> keys{};
  std::array<SDL_GameControllerButton, kGameKeyCount> buttons{};   // SDL_CONTROLLER_BUTTON_INVALID: none

  static Bindings Defaults();
  bool operator==(const Bindings&) const = default;
};

enum class BindResult {
  kBound,
  kReserved,   // the settings' and fullscreen's own keys: F1, F11, and the pad's Back
  kRefused,    // it would take the last key or the button of another game key
};

// Puts the key in place `slot` (0 or 1) of the game key; a second place
// stays empty until the first is filled.
BindResult BindKey(Bindings& bindings, int gameKey, int slot, SDL_Scancode key);
BindResult BindButton(Bindings& bindings, int gameKey, SDL_GameControllerButton button);

bool IsReservedKey(SDL_Scancode key);
bool IsReservedButton(SDL_GameControllerButton button);

// The game key a keyboard key or pad button stands for, or -1.
int GameKeyOfKey(const Bindings& bindings, SDL_Scancode key);
int GameKeyOfButton(const Bindings& bindings, SDL_GameControllerButton button);

}  // namespace platform::internal
