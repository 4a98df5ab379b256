// The present on the GPU: the composed picture is uploaded into one
// streaming texture each time it changed and the GPU scales it into the
// window, nearest pixel, letterboxed as the software present does. The CPU
// then copies 3.7 MB a changed frame whatever the window's size, instead of
// writing up to 33 MB at 4K.
#include "platform/system/host.h"
#include "platform/window/letterbox.h"
#include "platform/window/present.h"

namespace platform::internal {
namespace {

int RenderDriverIndex(const char* name) {
  for (int index = 0; index < SDL_GetNumRenderDrivers(); ++index) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(index, &info) == 0 && SDL_strcmp(info.name, name) == 0) {
      return index;
    }
  }
  return -1;
}

class GpuPresenter final : public Presenter {
 public:
  GpuPresenter(SDL_Renderer* renderer, std::string description) : renderer(renderer), description(std::move(description)) {}
  ~GpuPresenter() override {
    if (texture != nullptr) {
      SDL_DestroyTexture(texture);
    }
    SDL_DestroyRenderer(renderer);
  }
  GpuPresenter(const GpuPresenter&) = delete;
  GpuPresenter& operator=(const GpuPresenter&) = delete;

  bool Show(SDL_Surface* picture) override {
    if (!HasTextureFor(picture) || SDL_UpdateTexture(texture, nullptr, picture->pixels, picture->pitch) != 0) {
      return false;
    }
    const SDL_Rect destination = LetterboxRect(OutputSize());
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    if (SDL_RenderClear(renderer) != 0 || SDL_RenderCopy(renderer, texture, nullptr, &destination) != 0) {
      return false;
    }
    SDL_RenderPresent(renderer);
    return true;
  }

  SDL_Point OutputSize() const override {
    SDL_Point size{0, 0};
    SDL_GetRendererOutputSize(renderer, &size.x, &size.y);
    return size;
  }

  bool OnGpu() const override { return true; }
  std::string Describe() const override { return description; }

 private:
  // In the picture's own layout, so the upload is a plain copy.
  bool HasTextureFor(const SDL_Surface* picture) {
    if (texture == nullptr) {
      texture = SDL_CreateTexture(renderer, picture->format->format, SDL_TEXTUREACCESS_STREAMING, picture->w,
                                  picture->h);
      if (texture == nullptr) {
        return false;
      }
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
      SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    }
    return true;
  }

  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  std::string description;
};

}  // namespace

std::unique_ptr<Presenter> MakeGpuPresenter(SDL_Window* window, std::string* rendererName, std::string* deviceName) {
  rendererName->clear();
  deviceName->clear();
  const int index = RenderDriverIndex(host::AcceleratedRendererName());
  if (index < 0) {
    SDL_SetError("SDL has no %s renderer", host::AcceleratedRendererName());
    return nullptr;
  }
  // Our own pacing waits for the next frame; waiting for the display too would add a frame of lag.
  SDL_Renderer* renderer = SDL_CreateRenderer(window, index, SDL_RENDERER_ACCELERATED);
  if (renderer == nullptr) {
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  *rendererName = info.name != nullptr ? info.name : "";
  *deviceName = host::GpuDeviceName(renderer);
  return std::make_unique<GpuPresenter>(renderer, *rendererName + " on " + (deviceName->empty() ? "?" : *deviceName));
}

}  // namespace platform::internal
