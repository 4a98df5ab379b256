// Reading the back screen back: for screenshots and for tests.
#include <SDL_image.h>

#include <algorithm>

#include "platform/platform_internal.h"
#include "platform/system/host.h"

namespace platform {
namespace {

using internal::kScreenHeight;
using internal::kScreenWidth;

SDL_Rect ClipToScreen(int x1, int y1, int x2, int y2) {
  int left = std::clamp(std::min(x1, x2), 0, kScreenWidth);
  int top = std::clamp(std::min(y1, y2), 0, kScreenHeight);
  int right = std::clamp(std::max(x1, x2), 0, kScreenWidth);
  int bottom = std::clamp(std::max(y1, y2), 0, kScreenHeight);
  return SDL_Rect{left, top, right - left, bottom - top};
}

}  // namespace

namespace internal {

std::vector<std::uint32_t> ReadBackScreenRect(const SDL_Rect& rect) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(rect.w) * rect.h);
  auto& video = GetVideo();
  if (video.renderer == nullptr || pixels.empty()) {
    return pixels;
  }
  // Drawing always targets the back screen, so reading the target reads it.
  SDL_RenderReadPixels(video.renderer, &rect, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                       rect.w * static_cast<int>(sizeof(std::uint32_t)));
  for (std::uint32_t& pixel : pixels) {
    pixel &= 0xFFFFFF;
  }
  return pixels;
}

}  // namespace internal

// SDL_image writes PNGs at its own compression level; the level asked for is not used.
int SaveScreenPng(int x1, int y1, int x2, int y2, const std::string& path, int) {
  SDL_Rect rect = ClipToScreen(x1, y1, x2, y2);
  if (internal::GetVideo().renderer == nullptr || rect.w <= 0 || rect.h <= 0) {
    return -1;
  }
  std::vector<std::uint32_t> pixels = internal::ReadBackScreenRect(rect);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), rect.w, rect.h, 32,
                                                            rect.w * static_cast<int>(sizeof(std::uint32_t)),
                                                            SDL_PIXELFORMAT_RGB888);
  if (surface == nullptr) {
    return -1;
  }
  int result = IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  if (result != 0) {
    return -1;
  }
  host::HandOverScreenshot(path);
  return 0;
}

}  // namespace platform
