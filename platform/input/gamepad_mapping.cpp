/*
 * Turns one pad's sticks, triggers and buttons into held scan codes. MoveAxis keeps the pushed
 * flags current from axis events, and MarkKeysHeldBy reads them with the buttons, only ever
 * setting entries, so several pads can share one array.
 */
#include "platform/input/gamepad_mapping.h"

namespace platform::internal {
namespace {

// DirectInput scan codes of the keys the sticks and triggers stand for.
constexpr int kLeftControl = 0x1D;
constexpr int kLeftShift = 0x2A;
constexpr int kUp = 0xC8;
constexpr int kDown = 0xD0;
constexpr int kLeft = 0xCB;
constexpr int kRight = 0xCD;

// An axis held in one direction; y grows downwards.
struct AxisBinding {
  SDL_GameControllerAxis axis;
  int direction;   // -1 or +1
  int key;
};

// An entry's place here is also its index in PadState::pushed.
constexpr std::array<AxisBinding, kAxisDirections> kAxes = {{
    {SDL_CONTROLLER_AXIS_LEFTX, -1, kLeft},
    {SDL_CONTROLLER_AXIS_LEFTX, +1, kRight},
    {SDL_CONTROLLER_AXIS_LEFTY, -1, kUp},
    {SDL_CONTROLLER_AXIS_LEFTY, +1, kDown},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, +1, kLeftShift},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, +1, kLeftControl},
}};

}  // namespace

// A travel of 12000 keeps a pushed direction pushed but does not press a released one.
bool StaysPushed(bool pushed, int travel) {
  return pushed ? travel >= kPadReleaseTravel : travel >= kPadPressTravel;
}

void MoveAxis(PadState& pad, int axis, Sint16 value) {
  pad.axes[axis] = value;
  for (int i = 0; i < kAxisDirections; ++i) {
    if (kAxes[i].axis == axis) {
      // The product is an int, so -32768 times -1 gives 32768 without overflow.
      pad.pushed[i] = StaysPushed(pad.pushed[i], value * kAxes[i].direction);
    }
  }
}

void MarkKeysHeldBy(const PadState& pad, const Bindings& bindings, int startCode, std::array<bool, 256>& keys) {
  for (int gameKey = 0; gameKey < kGameKeyCount; ++gameKey) {
    const SDL_GameControllerButton button = bindings.buttons[gameKey];
    // The invalid button is -1, so it must be ruled out before it indexes the array.
    if (button == SDL_CONTROLLER_BUTTON_INVALID || !pad.buttons[button]) {
      continue;
    }
    if (gameKey != kEscapeIndex) {
      keys[kGameKeys[gameKey].code] = true;
    } else if (!pad.startSpent && startCode >= 0 && startCode < 256) {
      keys[startCode] = true;
    }
  }
  for (int i = 0; i < kAxisDirections; ++i) {
    if (pad.pushed[i]) {
      keys[kAxes[i].key] = true;
    }
  }
}

}  // namespace platform::internal
