// Flip's fast path for a window that holds the back screen a whole number of
// times (2560x1440, 3840x2160 ...): the picture is scaled straight into the
// window's memory by whole_scale.cpp instead of SDL's general stretch. Same
// pixels, a third of the time at 4K. Other sizes keep SDL's stretch.
#include <cstddef>
#include <vector>

#include "platform/platform_internal.h"
#include "platform/window/whole_scale.h"

namespace platform::internal {
namespace {

int WholeFactorOf(const SDL_Rect& destination) {
  const int factor = destination.w / kScreenWidth;
  const bool whole = destination.w == factor * kScreenWidth && destination.h == factor * kScreenHeight;
  return whole ? factor : 0;
}

// Only SDL's software renderer draws into the window surface we write to.
bool RendererDrawsIntoWindowSurface(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

bool Covers(const SDL_Surface* surface, const SDL_Rect& destination) {
  return surface != nullptr && surface->format->BytesPerPixel == 4 && destination.x >= 0 && destination.y >= 0 &&
         destination.x + destination.w <= surface->w && destination.y + destination.h <= surface->h;
}

}  // namespace

bool PresentByWholeFactor(SDL_Texture* picture, const SDL_Rect& destination) {
  auto& video = GetVideo();
  const int factor = WholeFactorOf(destination);
  if (factor < 2 || !RendererDrawsIntoWindowSurface(video.renderer)) {
    return false;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(video.window);
  if (!Covers(surface, destination)) {
    return false;
  }
  // Switching the target carries out what is queued for the window (the
  // bars) before we write into it; the picture is read in the window's layout.
  static std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
  SDL_SetRenderTarget(video.renderer, picture);
  const int read = SDL_RenderReadPixels(video.renderer, nullptr, surface->format->format, pixels.data(),
                                        kScreenWidth * static_cast<int>(sizeof(std::uint32_t)));
  SDL_SetRenderTarget(video.renderer, nullptr);
  if (read != 0 || SDL_LockSurface(surface) != 0) {
    return false;
  }
  auto* corner = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(destination.y) * surface->pitch +
                 static_cast<std::ptrdiff_t>(destination.x) * 4;
  ScaleByWholeFactor(pixels.data(), kScreenWidth, kScreenHeight, factor, reinterpret_cast<std::uint32_t*>(corner),
                     surface->pitch);
  SDL_UnlockSurface(surface);
  SDL_RenderPresent(video.renderer);
  return true;
}

}  // namespace platform::internal
