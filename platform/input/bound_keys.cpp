// Keyboard keys as the player bound them. A key bound to a key the game
// reads feeds that key's code, and two keys bound to one hold it while either
// is down; a key whose game key has been moved to another key stands for
// nothing; every other key feeds its own code, by its place on the keyboard.
#include "platform/platform_internal.h"

namespace platform::internal {
namespace {

int CodeOf(SDL_Scancode key) {
  const int gameKey = GameKeyOfKey(GetSettings().bindings, key);
  if (gameKey >= 0) {
    return kGameKeys[gameKey].code;
  }
  const int code = DirectInputCodeOf(key);
  return GameKeyOfCode(code) >= 0 ? -1 : code;
}

bool AnyKeyHolds(int code) {
  const auto& down = GetInput().keysDown;
  for (int key = 0; key < SDL_NUM_SCANCODES; ++key) {
    if (down[key] && CodeOf(static_cast<SDL_Scancode>(key)) == code) {
      return true;
    }
  }
  return false;
}

}  // namespace

void FeedKey(SDL_Scancode key, bool down) {
  auto& input = GetInput();
  if (key < 0 || key >= SDL_NUM_SCANCODES || input.keysDown[key] == down) {
    return;   // the keyboard's own repeats
  }
  input.keysDown[key] = down;
  const int code = CodeOf(key);
  if (code >= 0) {
    input.keyboard[code].Set(AnyKeyHolds(code));
  }
}

// A tap just before the keys were let go still shows.
void ForgetKeyboard() {
  auto& input = GetInput();
  input.keysDown.fill(false);
  for (auto& key : input.keyboard) {
    key.Set(false);
  }
  input.mouseLeft.Set(false);
}

}  // namespace platform::internal
