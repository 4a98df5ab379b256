// The present on the CPU: the picture is scaled straight into the window's
// own memory (the X server's shared image, a GDI bitmap on Windows) and the
// window is told to show it. A whole factor goes through whole_scale.cpp's
// row copier, a third of SDL's stretch time at 4K; other sizes take SDL's
// nearest-pixel stretch.
#include <cstddef>
#include <cstdint>

#include "platform/window/letterbox.h"
#include "platform/window/present.h"
#include "platform/window/whole_scale.h"

namespace platform::internal {
namespace {

bool SameLayout(const SDL_Surface* a, const SDL_Surface* b) {
  return a->format->format == b->format->format && a->format->BytesPerPixel == 4;
}

bool ScaleByWholeFactorInto(SDL_Surface* picture, SDL_Surface* window, const SDL_Rect& destination, int factor) {
  if (SDL_LockSurface(window) != 0) {
    return false;
  }
  auto* corner = static_cast<std::uint8_t*>(window->pixels) + static_cast<std::ptrdiff_t>(destination.y) * window->pitch +
                 static_cast<std::ptrdiff_t>(destination.x) * 4;
  // The picture's rows are packed (it is made that way, see window_and_frame.cpp).
  ScaleByWholeFactor(static_cast<const std::uint32_t*>(picture->pixels), picture->w, picture->h, factor,
                     reinterpret_cast<std::uint32_t*>(corner), window->pitch);
  SDL_UnlockSurface(window);
  return true;
}

class SoftwarePresenter final : public Presenter {
 public:
  explicit SoftwarePresenter(SDL_Window* window) : window(window) {}

  bool Show(SDL_Surface* picture) override {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) {
      return false;
    }
    const SDL_Rect destination = LetterboxRect({surface->w, surface->h});
    if (destination.w != surface->w || destination.h != surface->h) {
      SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    }
    const int factor = WholeFactorOf(destination);
    const bool packed = picture->pitch == picture->w * 4;
    bool drawn = false;
    if (factor >= 2 && packed && SameLayout(picture, surface)) {
      drawn = ScaleByWholeFactorInto(picture, surface, destination, factor);
    }
    if (!drawn) {
      SDL_Rect into = destination;
      SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
      drawn = (factor == 1 ? SDL_BlitSurface(picture, nullptr, surface, &into)
                           : SDL_BlitScaled(picture, nullptr, surface, &into)) == 0;
    }
    return drawn && SDL_UpdateWindowSurface(window) == 0;
  }

  SDL_Point OutputSize() const override {
    SDL_Point size{0, 0};
    SDL_GetWindowSize(window, &size.x, &size.y);
    return size;
  }

  bool OnGpu() const override { return false; }
  std::string Describe() const override { return "software"; }

 private:
  SDL_Window* window = nullptr;
};

}  // namespace

std::unique_ptr<Presenter> MakeSoftwarePresenter(SDL_Window* window) {
  return std::make_unique<SoftwarePresenter>(window);
}

}  // namespace platform::internal
