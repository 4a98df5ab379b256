// Gamepads through SDL's GameController API. Each open pad keeps what it
// shows; after every change the keys all pads stand for are worked out anew
// (gamepad_mapping.cpp) and fed to the same key state the keyboard feeds, so
// the game sees keys only. Pads can come and go while the game runs.
#include <map>

#include "platform/input/gamepad_mapping.h"
#include "platform/platform_internal.h"

namespace platform::internal {
namespace {

// Mappings for pads SDL's own database lacks, beside the resource folder.
constexpr const char* kExtraMappingFile = "gamecontrollerdb.txt";

struct OpenPad {
  SDL_GameController* controller = nullptr;
  PadState state;
};

std::map<SDL_JoystickID, OpenPad>& GetPads() {
  static std::map<SDL_JoystickID, OpenPad> pads;
  return pads;
}

void UpdatePadKeys() {
  std::array<bool, 256> held{};
  for (const auto& [id, pad] : GetPads()) {
    MarkKeysHeldBy(pad.state, GetSettings().bindings, GetInput().padStartKey, held);
  }
  auto& keys = GetInput().gamepads;
  for (int code = 0; code < 256; ++code) {
    keys[code].Set(held[code]);
  }
}

// A pad may already be held when it is opened.
PadState CurrentState(SDL_GameController* controller) {
  PadState state;
  for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
    state.buttons[button] = SDL_GameControllerGetButton(controller, static_cast<SDL_GameControllerButton>(button)) != 0;
  }
  for (int axis = 0; axis < SDL_CONTROLLER_AXIS_MAX; ++axis) {
    MoveAxis(state, axis, SDL_GameControllerGetAxis(controller, static_cast<SDL_GameControllerAxis>(axis)));
  }
  return state;
}

void OpenPadAt(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) {
    return;
  }
  SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (id < 0 || GetPads().count(id) != 0) {
    return;   // pads present at start-up are announced as well as opened
  }
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) {
    return;
  }
  GetPads()[id] = OpenPad{controller, CurrentState(controller)};
  UpdatePadKeys();
}

void ClosePad(SDL_JoystickID id) {
  auto found = GetPads().find(id);
  if (found == GetPads().end()) {
    return;
  }
  SDL_GameControllerClose(found->second.controller);
  GetPads().erase(found);
  UpdatePadKeys();
}

PadState* FindPadState(SDL_JoystickID id) {
  auto found = GetPads().find(id);
  return found == GetPads().end() ? nullptr : &found->second.state;
}

SDL_GameControllerButton StartButton() {
  return GetSettings().bindings.buttons[kEscapeIndex];
}

void OnButton(const SDL_ControllerButtonEvent& event) {
  PadState* state = FindPadState(event.which);
  if (state != nullptr && event.button < SDL_CONTROLLER_BUTTON_MAX) {
    state->buttons[event.button] = event.state == SDL_PRESSED;
    if (event.button == StartButton() && event.state != SDL_PRESSED) {
      state->startSpent = false;
    }
    UpdatePadKeys();
  }
}

void OnAxis(const SDL_ControllerAxisEvent& event) {
  PadState* state = FindPadState(event.which);
  if (state != nullptr && event.axis < SDL_CONTROLLER_AXIS_MAX) {
    MoveAxis(*state, event.axis, event.value);
    UpdatePadKeys();
  }
}

}  // namespace

void ForgetHeldPads() {
  for (auto& [id, pad] : GetPads()) {
    pad.state = PadState{};
  }
  UpdatePadKeys();
}

// A Start held across the change would otherwise press the new key at once
// (the stage would pause as soon as Start on the title has started it).
void SetPadStartCode(int code) {
  auto& input = GetInput();
  if (code == input.padStartKey) {
    return;
  }
  input.padStartKey = code;
  const SDL_GameControllerButton start = StartButton();
  for (auto& [id, pad] : GetPads()) {
    if (start != SDL_CONTROLLER_BUTTON_INVALID && pad.state.buttons[start]) {
      pad.state.startSpent = true;
    }
  }
  UpdatePadKeys();
}

void StartGamepads() {
  GetPads().clear();
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    return;   // the keyboard still plays
  }
  // A missing file is the usual case and not worth a word.
  SDL_GameControllerAddMappingsFromFile(kExtraMappingFile);
  // Pads the extra mappings have just made known are not announced again.
  for (int index = 0; index < SDL_NumJoysticks(); ++index) {
    OpenPadAt(index);
  }
}

void ShutdownGamepads() {
  for (auto& [id, pad] : GetPads()) {
    SDL_GameControllerClose(pad.controller);
  }
  GetPads().clear();
}

bool HandleGamepadEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      OpenPadAt(event.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      ClosePad(event.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      OnButton(event.cbutton);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      OnAxis(event.caxis);
      return true;
    case SDL_WINDOWEVENT:
      // Releases that happen while another window has the focus never reach us.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        ForgetHeldPads();
      }
      return false;   // the keyboard forgets its keys too
    default:
      return false;
  }
}

}  // namespace platform::internal

namespace platform {

int SetPadStartKey(int code) {
  if (code < 0 || code >= 256) {
    return -1;
  }
  internal::SetPadStartCode(code);
  return 0;
}

}  // namespace platform
