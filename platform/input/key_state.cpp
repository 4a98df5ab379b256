// What the game reads each frame: keys and mouse buttons seen through
// window messages, the keys gamepads stand for, and what tests pressed. A key
// and a pad button for the same key, held together, are one key.
#include "platform/platform_internal.h"

namespace platform {

int GetKeyboardState(unsigned char keys[256]) {
  if (keys == nullptr) {
    return -1;
  }
  auto& input = internal::GetInput();
  for (int code = 0; code < 256; ++code) {
    // Both histories are read, so each shows its taps in step.
    bool fromKeyboard = input.keyboard[code].Read();
    bool fromGamepads = input.gamepads[code].Read();
    keys[code] = fromKeyboard || fromGamepads || input.injected[code] ? 0x80 : 0;
  }
  return 0;
}

int GetMouseButtons() {
  auto& input = internal::GetInput();
  return (input.mouseLeft.Read() ? kMouseLeft : 0) | input.mouseInjected;
}

}  // namespace platform
