// A virtual gamepad for tests: SDL's virtual joystick driver gives a pad of
// the controller type its standard mapping, so it travels the same event path
// a real pad does.
#include "platform/platform_internal.h"

namespace platform::test {
namespace {

struct VirtualPad {
  int deviceIndex = -1;
  SDL_Joystick* joystick = nullptr;   // our own handle, to set what the pad shows
};

VirtualPad& GetVirtualPad() {
  static VirtualPad pad;
  return pad;
}

// The virtual driver stretches a raw axis of -32768..32767 onto a trigger's 0..32767.
Sint16 RawAxisValue(int axis, int value) {
  if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
    value = value * 2 - 32768;
  }
  return static_cast<Sint16>(SDL_clamp(value, -32768, 32767));
}

}  // namespace

bool AttachVirtualPad() {
  auto& pad = GetVirtualPad();
  if (pad.joystick != nullptr) {
    return false;
  }
  // A headless window never has the focus, and SDL drops pad input without it.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Lumen Drift test pad";
  pad.deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
  if (pad.deviceIndex < 0) {
    return false;
  }
  pad.joystick = SDL_JoystickOpen(pad.deviceIndex);
  if (pad.joystick == nullptr) {
    SDL_JoystickDetachVirtual(pad.deviceIndex);
    pad.deviceIndex = -1;
    return false;
  }
  return true;
}

void SetPadButton(int button, bool down) {
  if (GetVirtualPad().joystick != nullptr) {
    SDL_JoystickSetVirtualButton(GetVirtualPad().joystick, button, down ? SDL_PRESSED : SDL_RELEASED);
  }
}

void SetPadAxis(int axis, int value) {
  if (GetVirtualPad().joystick != nullptr) {
    SDL_JoystickSetVirtualAxis(GetVirtualPad().joystick, axis, RawAxisValue(axis, value));
  }
}

void DetachVirtualPad() {
  auto& pad = GetVirtualPad();
  if (pad.joystick == nullptr) {
    return;
  }
  SDL_JoystickID id = SDL_JoystickInstanceID(pad.joystick);
  SDL_JoystickClose(pad.joystick);
  for (int index = 0; index < SDL_NumJoysticks(); ++index) {
    if (SDL_JoystickGetDeviceInstanceID(index) == id) {
      SDL_JoystickDetachVirtual(index);
    }
  }
  pad = VirtualPad{};
}

int VirtualPadId() {
  const auto& pad = GetVirtualPad();
  return pad.joystick == nullptr ? -1 : SDL_JoystickInstanceID(pad.joystick);
}

}  // namespace platform::test
