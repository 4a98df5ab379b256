// The stick the platform probe plugs in: made-up ids, so that no mapping
// database knows it and only a gamecontrollerdb.txt can make it a pad.
#pragma once

#include <SDL.h>

namespace platform_probe {

inline SDL_VirtualJoystickDesc UnknownStick() {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
  desc.nbuttons = 2;
  desc.vendor_id = 0x4C44;
  desc.product_id = 0x0001;
  desc.name = "Lumen Drift probe stick";
  return desc;
}

}  // namespace platform_probe
