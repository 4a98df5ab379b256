// What the game reads each frame: keys and mouse buttons seen through
// window messages, merged with what tests pressed.
#include "platform/platform_internal.h"

namespace platform {

int GetKeyboardState(unsigned char keys[256]) {
  if (keys == nullptr) {
    return -1;
  }
  const auto& input = internal::GetInput();
  for (int code = 0; code < 256; ++code) {
    keys[code] = input.fromEvents[code] || input.injected[code] ? 0x80 : 0;
  }
  return 0;
}

int GetMouseButtons() {
  const auto& input = internal::GetInput();
  return input.mouseFromEvents | input.mouseInjected;
}

}  // namespace platform
