// Which keys a gamepad stands for, in SDL's standard controller layout: the
// d-pad and the left stick are the arrow keys, A and B are Z and X, the left
// shoulder or trigger is left Shift, the right ones left Ctrl, Start is Esc
// and Back is P.
#pragma once

#include <SDL.h>

#include <array>

namespace platform::internal {

// What one pad shows at a moment.
struct PadState {
  std::array<bool, SDL_CONTROLLER_BUTTON_MAX> buttons{};
  std::array<Sint16, SDL_CONTROLLER_AXIS_MAX> axes{};
};

// A stick or trigger counts only past about a quarter of its travel, so a
// stick resting a little off centre or a trigger touched lightly does nothing.
constexpr int kPadDeadZone = 8000;

// Marks, by DirectInput scan code, the keys the pad holds down; others are left as they are.
void MarkKeysHeldBy(const PadState& pad, std::array<bool, 256>& keys);

}  // namespace platform::internal
