/*
 * Looks up and edits the player's bindings: up to two keys and one pad button for each game key.
 * BindKey and BindButton trade with the present owner of a key or button instead of duplicating
 * it, and they refuse a trade that would leave that owner with none.
 */
#include "platform/settings/bindings.h"

#include <utility>

namespace platform::internal {
namespace {

struct Place {
  int gameKey = -1;
  int slot = -1;
};

// An unknown key would match the first empty place, so callers rule it out first.
Place FindKey(const Bindings& bindings, SDL_Scancode key) {
  for (int gameKey = 0; gameKey < kGameKeyCount; ++gameKey) {
    for (int slot = 0; slot < kKeysPerGameKey; ++slot) {
      if (bindings.keys[gameKey][slot] == key) {
        return {gameKey, slot};
      }
    }
  }
  return {};
}

int KeyCount(const Bindings& bindings, int gameKey) {
  int count = 0;
  for (SDL_Scancode key : bindings.keys[gameKey]) {
    count += key != SDL_SCANCODE_UNKNOWN ? 1 : 0;
  }
  return count;
}

// A lone key always sits in the first place, so lists never start with a gap.
void CloseGap(Bindings& bindings, int gameKey) {
  auto& keys = bindings.keys[gameKey];
  if (keys[0] == SDL_SCANCODE_UNKNOWN) {
    std::swap(keys[0], keys[1]);
  }
}

}  // namespace

Bindings Bindings::Defaults() {
  Bindings bindings;
  for (int gameKey = 0; gameKey < kGameKeyCount; ++gameKey) {
    bindings.keys[gameKey] = {kGameKeys[gameKey].defaultKey, SDL_SCANCODE_UNKNOWN};
    bindings.buttons[gameKey] = kGameKeys[gameKey].defaultButton;
  }
  return bindings;
}

bool IsReservedKey(SDL_Scancode key) {
  return key == SDL_SCANCODE_F1 || key == SDL_SCANCODE_F11 || key == SDL_SCANCODE_UNKNOWN;
}

bool IsReservedButton(SDL_GameControllerButton button) {
  return button == SDL_CONTROLLER_BUTTON_BACK || button == SDL_CONTROLLER_BUTTON_INVALID;
}

BindResult BindKey(Bindings& bindings, int gameKey, int slot, SDL_Scancode key) {
  if (IsReservedKey(key)) {
    return BindResult::kReserved;
  }
  auto& keys = bindings.keys[gameKey];
  // Nothing may stand in the second place while the first is empty.
  if (slot == 1 && keys[0] == SDL_SCANCODE_UNKNOWN) {
    slot = 0;
  }
  // The owner and the displaced key are read after the slot is settled and before anything is
  // overwritten.
  const Place owner = FindKey(bindings, key);
  const SDL_Scancode displaced = keys[slot];
  if (owner.gameKey == gameKey) {
    // With {A, none}, binding A to slot 1 gives {none, A}, which the CloseGap at the end turns
    // back into {A, none}.
    std::swap(keys[owner.slot], keys[slot]);
  } else if (owner.gameKey >= 0) {
    // An empty place has nothing to give in return, so the owner's only key stays where it is.
    if (displaced == SDL_SCANCODE_UNKNOWN && KeyCount(bindings, owner.gameKey) == 1) {
      return BindResult::kRefused;
    }
    // With {Z, none} here and {X, none} at the owner, binding X to slot 0 leaves X here and Z
    // there.
    bindings.keys[owner.gameKey][owner.slot] = displaced;
    keys[slot] = key;
    CloseGap(bindings, owner.gameKey);
  } else {
    keys[slot] = key;
  }
  CloseGap(bindings, gameKey);
  return BindResult::kBound;
}

BindResult BindButton(Bindings& bindings, int gameKey, SDL_GameControllerButton button) {
  if (IsReservedButton(button)) {
    return BindResult::kReserved;
  }
  const int owner = GameKeyOfButton(bindings, button);
  if (owner >= 0 && owner != gameKey) {
    if (bindings.buttons[gameKey] == SDL_CONTROLLER_BUTTON_INVALID) {
      return BindResult::kRefused;
    }
    // The owner gets the old button first; the assignment below overwrites it.
    bindings.buttons[owner] = bindings.buttons[gameKey];
  }
  bindings.buttons[gameKey] = button;
  return BindResult::kBound;
}

int GameKeyOfKey(const Bindings& bindings, SDL_Scancode key) {
  return key == SDL_SCANCODE_UNKNOWN ? -1 : FindKey(bindings, key).gameKey;
}

// Invalid marks a game key without a button, so searching for it could find one of those.
int GameKeyOfButton(const Bindings& bindings, SDL_GameControllerButton button) {
  if (button == SDL_CONTROLLER_BUTTON_INVALID) {
    return -1;
  }
  for (int gameKey = 0; gameKey < kGameKeyCount; ++gameKey) {
    if (bindings.buttons[gameKey] == button) {
      return gameKey;
    }
  }
  return -1;
}

}  // namespace platform::internal
