// Whether a frame must reach the window at all. A title, pause or closing
// screen that stands still composes the same picture sixty times a second;
// showing it again would only scale and copy the same pixels (a third of a
// core at 4K). Comparing the composed picture with the last one shown costs
// one pass over 3.7 MB that is warm in the cache (figures in bench/README.md).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace platform::internal {

class PictureChange {
 public:
  // True when the picture must be shown: a pixel differs from the last shown
  // one, the window's size changed, or a new present way still wants its
  // first pictures whole (see ShowAgain).
  bool MustShow(const SDL_Surface* picture, SDL_Point outputSize) const;
  // The picture was shown at this size.
  void Shown(const SDL_Surface* picture, SDL_Point outputSize);
  // The next `times` pictures are shown whatever they hold: the window was
  // uncovered or remade, or a new present way began (Direct3D under wine
  // shows its first two pictures incomplete).
  void ShowAgain(int times);

 private:
  std::vector<std::uint8_t> lastShown;   // the picture's rows, packed
  SDL_Point lastSize{0, 0};
  int forced = 0;
};

}  // namespace platform::internal
