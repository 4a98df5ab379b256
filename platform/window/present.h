// How the composed 1280x720 picture reaches the window. The game always
// composes in memory with SDL's software renderer, so its pixels are the same
// everywhere; only showing them differs: scaled by the GPU where the player
// has one (present_gpu.cpp), or on the CPU into the window's own memory
// (present_software.cpp), where the only accelerated path would be a software
// rasteriser, slower than SDL's own stretch.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace platform::internal {

class Presenter {
 public:
  virtual ~Presenter() = default;
  // Shows the picture (1280x720, 32-bit) letterboxed in the window, scaled
  // by the nearest pixel, by a whole factor where one fills it; false when
  // it could not be shown.
  virtual bool Show(SDL_Surface* picture) = 0;
  // The window's drawable size in pixels.
  virtual SDL_Point OutputSize() const = 0;
  // "software", or the GPU renderer's name and its device, for the log line and the overlay.
  virtual std::string Describe() const = 0;
  virtual bool OnGpu() const = 0;
};

// Today's present: the window's own surface, written by the CPU.
std::unique_ptr<Presenter> MakeSoftwarePresenter(SDL_Window* window);

// An accelerated SDL renderer on the window with one streaming texture; null
// (and SDL's error set) when no such renderer can be made. The renderer's name
// and the device the driver names come back for the choice.
std::unique_ptr<Presenter> MakeGpuPresenter(SDL_Window* window, std::string* rendererName, std::string* deviceName);

}  // namespace platform::internal
