// Keys and pad buttons by name, as the settings file writes them and the
// overlay shows them: SDL's names of key places ("Z", "Space", "Left Shift")
// and of GameController buttons ("a", "start", "dpup"). The few keys whose
// SDL names are the file's own punctuation go by words instead.
#pragma once

#include <SDL.h>

#include <string>

namespace platform::internal {

// "" for a key SDL has no name for.
std::string KeyName(SDL_Scancode key);
// SDL_SCANCODE_UNKNOWN for a name that is no key's; case does not matter.
SDL_Scancode KeyFromName(const std::string& name);

std::string ButtonName(SDL_GameControllerButton button);
// The button as a player knows it ("D-pad up", "Left shoulder"), for the overlay.
std::string ButtonLabel(SDL_GameControllerButton button);
// SDL_CONTROLLER_BUTTON_INVALID for a name that is no button's.
SDL_GameControllerButton ButtonFromName(const std::string& name);

}  // namespace platform::internal
