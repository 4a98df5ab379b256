#include "platform/input/gamepad_mapping.h"

namespace platform::internal {
namespace {

// DirectInput scan codes of the keys a pad stands for.
constexpr int kEscape = 0x01;
constexpr int kLeftControl = 0x1D;
constexpr int kLeftShift = 0x2A;
constexpr int kZ = 0x2C;
constexpr int kX = 0x2D;
constexpr int kP = 0x19;
constexpr int kUp = 0xC8;
constexpr int kDown = 0xD0;
constexpr int kLeft = 0xCB;
constexpr int kRight = 0xCD;

struct ButtonBinding {
  SDL_GameControllerButton button;
  int key;
};

constexpr ButtonBinding kButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, kUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kRight},
    {SDL_CONTROLLER_BUTTON_A, kZ},
    {SDL_CONTROLLER_BUTTON_B, kX},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, kLeftShift},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, kLeftControl},
    {SDL_CONTROLLER_BUTTON_START, kEscape},
    {SDL_CONTROLLER_BUTTON_BACK, kP},
};

// An axis held past the dead zone in one direction; y grows downwards.
struct AxisBinding {
  SDL_GameControllerAxis axis;
  int direction;   // -1 or +1
  int key;
};

constexpr AxisBinding kAxes[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, -1, kLeft},
    {SDL_CONTROLLER_AXIS_LEFTX, +1, kRight},
    {SDL_CONTROLLER_AXIS_LEFTY, -1, kUp},
    {SDL_CONTROLLER_AXIS_LEFTY, +1, kDown},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, +1, kLeftShift},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, +1, kLeftControl},
};

bool PastDeadZone(Sint16 value, int direction) {
  return value * direction > kPadDeadZone;
}

}  // namespace

void MarkKeysHeldBy(const PadState& pad, std::array<bool, 256>& keys) {
  for (const ButtonBinding& binding : kButtons) {
    if (pad.buttons[binding.button]) {
      keys[binding.key] = true;
    }
  }
  for (const AxisBinding& binding : kAxes) {
    if (PastDeadZone(pad.axes[binding.axis], binding.direction)) {
      keys[binding.key] = true;
    }
  }
}

}  // namespace platform::internal
