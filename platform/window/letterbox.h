// Where the 1280x720 picture lands in a window of any size, its aspect kept:
// the same on every present way, so the mouse finds the same spots.
#pragma once

#include <SDL.h>

namespace platform::internal {

SDL_Rect LetterboxRect(SDL_Point windowSize);

// The scale when the picture fills the rectangle a whole number of times; 0 otherwise.
int WholeFactorOf(const SDL_Rect& destination);

}  // namespace platform::internal
