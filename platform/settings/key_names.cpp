/*
 * Translates keys and pad buttons to names and back, leaving all but a few to SDL. KeyName and
 * KeyFromName share kAliases and both look there before asking SDL, so an aliased key survives
 * being written and read again. Buttons have two kinds of name: ButtonName and ButtonFromName form
 * the pair that can be read back, while ButtonLabel is only for showing.
 */
#include "platform/settings/key_names.h"

namespace platform::internal {
namespace {

// "," separates the keys of a list and ";" starts a comment in the file.
struct Alias {
  SDL_Scancode key;
  const char* name;
};
// A name added here must not be SDL's name for some other key: KeyFromName would find the alias
// first and that other key could no longer be named.
constexpr Alias kAliases[] = {
    {SDL_SCANCODE_COMMA, "Comma"},
    {SDL_SCANCODE_SEMICOLON, "Semicolon"},
    {SDL_SCANCODE_KP_COMMA, "Keypad Comma"},
};

struct Label {
  SDL_GameControllerButton button;
  const char* label;
};
// ButtonFromName does not know these labels, so "Left shoulder" must not be written where a name
// is read back.
constexpr Label kButtonLabels[] = {
    {SDL_CONTROLLER_BUTTON_A, "A"},
    {SDL_CONTROLLER_BUTTON_B, "B"},
    {SDL_CONTROLLER_BUTTON_X, "X"},
    {SDL_CONTROLLER_BUTTON_Y, "Y"},
    {SDL_CONTROLLER_BUTTON_BACK, "Back"},
    {SDL_CONTROLLER_BUTTON_GUIDE, "Guide"},
    {SDL_CONTROLLER_BUTTON_START, "Start"},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, "Left stick"},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "Right stick"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "Left shoulder"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "Right shoulder"},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "D-pad up"},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "D-pad down"},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "D-pad left"},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "D-pad right"},
};

}  // namespace

std::string KeyName(SDL_Scancode key) {
  for (const Alias& alias : kAliases) {
    if (alias.key == key) {
      return alias.name;
    }
  }
  return SDL_GetScancodeName(key);
}

SDL_Scancode KeyFromName(const std::string& name) {
  for (const Alias& alias : kAliases) {
    // Case is ignored, as SDL ignores it for its own names, so "comma" and "Comma" are the same
    // key.
    if (SDL_strcasecmp(alias.name, name.c_str()) == 0) {
      return alias.key;
    }
  }
  // An empty name is answered without SDL, which would record an error for it.
  return name.empty() ? SDL_SCANCODE_UNKNOWN : SDL_GetScancodeFromName(name.c_str());
}

std::string ButtonName(SDL_GameControllerButton button) {
  const char* name = SDL_GameControllerGetStringForButton(button);
  // SDL gives null for a button it has no string for, and a std::string must not be built from
  // null.
  return name != nullptr ? name : "";
}

std::string ButtonLabel(SDL_GameControllerButton button) {
  for (const Label& label : kButtonLabels) {
    if (label.button == button) {
      return label.label;
    }
  }
  return ButtonName(button);   // the rarer ones (paddles, touchpad) by SDL's name
}

SDL_GameControllerButton ButtonFromName(const std::string& name) {
  return name.empty() ? SDL_CONTROLLER_BUTTON_INVALID : SDL_GameControllerGetButtonFromString(name.c_str());
}

}  // namespace platform::internal
