// Which keys a gamepad stands for: each button as the player bound it (out of
// the box, in SDL's standard controller layout, the d-pad is the arrow keys,
// A and B are Z and X, the left and right shoulders left Shift and left Ctrl,
// and Start is Esc), the left stick the arrow keys, the left and right
// triggers left Shift and left Ctrl. Back opens the settings. The button of
// Esc (Start) stands for what the scene takes Start for.
#pragma once

#include <SDL.h>

#include <array>

#include "platform/settings/bindings.h"

namespace platform::internal {

// The sticks' and triggers' directions the game reads, in a fixed order.
constexpr int kAxisDirections = 6;

// What one pad shows at a moment.
struct PadState {
  std::array<bool, SDL_CONTROLLER_BUTTON_MAX> buttons{};
  std::array<Sint16, SDL_CONTROLLER_AXIS_MAX> axes{};
  // Each stick or trigger direction, pressed or not, as hysteresis has it.
  std::array<bool, kAxisDirections> pushed{};
  // Start was held when what it stands for changed: it stands for nothing until let go.
  bool startSpent = false;
};

// A stick or trigger is pressed past half its travel and let go only below
// a third, so one resting near either line never turns into extra presses.
constexpr int kPadPressTravel = 16384;
constexpr int kPadReleaseTravel = 10923;

// Whether a direction is pressed after moving to `travel` (the axis value
// times the direction), given whether it was.
bool StaysPushed(bool pushed, int travel);

// The axis moved to `value`.
void MoveAxis(PadState& pad, int axis, Sint16 value);

// Marks, by DirectInput scan code, the keys the pad holds down; others are
// left as they are. `startCode` is what the button of Esc stands for now.
void MarkKeysHeldBy(const PadState& pad, const Bindings& bindings, int startCode, std::array<bool, 256>& keys);

}  // namespace platform::internal
