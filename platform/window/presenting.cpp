// Which present the window gets, and showing the composed picture through it
// only when it changed. A broken GPU driver never stops the game: the
// present falls back to software with one line on standard error.
#include <cstdio>
#include <cstring>

#include "platform/platform_internal.h"
#include "platform/system/host.h"
#include "platform/window/present_choice.h"

namespace platform::internal {
namespace {

// The first pictures of a new present way are shown whole, twice: Direct3D
// under wine shows the first two incomplete.
constexpr int kPicturesShownWholeOnStart = 2;

bool DisplaylessDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

// An uncovered, shown or resized window holds nothing of ours until the next present.
int WatchWindow(void*, SDL_Event* event) {
  if (event->type == SDL_WINDOWEVENT) {
    switch (event->window.event) {
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        GetVideo().change.ShowAgain(1);
        break;
      default:
        break;
    }
  } else if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET) {
    GetVideo().change.ShowAgain(1);
  }
  return 1;
}

std::unique_ptr<Presenter> ChoosePresenter(SDL_Window* window, RendererSetting setting) {
  const bool gpuDevice = host::HasGpuDevice() && !DisplaylessDriver();
  if (!ShouldTryGpu(setting, gpuDevice)) {
    return MakeSoftwarePresenter(window);
  }
  std::string rendererName;
  std::string deviceName;
  std::unique_ptr<Presenter> gpu = MakeGpuPresenter(window, &rendererName, &deviceName);
  if (gpu == nullptr) {
    std::fprintf(stderr, "Lumen Drift Zero: no GPU present (%s); presenting in software\n", SDL_GetError());
    return MakeSoftwarePresenter(window);
  }
  if (ChoosePresentWay(setting, rendererName, deviceName) == PresentWay::kGpu) {
    return gpu;
  }
  gpu.reset();   // a software rasteriser: the window goes back to the CPU's present
  return MakeSoftwarePresenter(window);
}

}  // namespace

void StartPresenting() {
  auto& video = GetVideo();
  if (video.presenter == nullptr) {
    SDL_AddEventWatch(WatchWindow, nullptr);
  }
  video.presenter.reset();   // one renderer a window: the old one goes first
  video.presenter = ChoosePresenter(video.window, GetSettings().renderer);
  video.change.ShowAgain(kPicturesShownWholeOnStart);
}

void StopPresenting() {
  auto& video = GetVideo();
  if (video.presenter != nullptr) {
    SDL_DelEventWatch(WatchWindow, nullptr);
  }
  video.presenter.reset();
}

void ShowComposed() {
  auto& video = GetVideo();
  if (video.presenter == nullptr || video.composed == nullptr) {
    return;
  }
  SDL_RenderFlush(video.renderer);   // every queued draw is in the picture before it is read
  const SDL_Point size = video.presenter->OutputSize();
  if (!video.change.MustShow(video.composed, size)) {
    return;
  }
  if (!video.presenter->Show(video.composed) && video.presenter->OnGpu()) {
    std::fprintf(stderr, "Lumen Drift Zero: the GPU present failed (%s); presenting in software from now on\n",
                 SDL_GetError());
    video.presenter.reset();
    video.presenter = MakeSoftwarePresenter(video.window);
    video.change.ShowAgain(kPicturesShownWholeOnStart);
    video.presenter->Show(video.composed);
  }
  video.change.Shown(video.composed, video.presenter->OutputSize());
}

bool ComposedMustBeShown() {
  const auto& video = GetVideo();
  return video.presenter == nullptr || video.change.MustShow(video.composed, video.presenter->OutputSize());
}

SDL_Point WindowOutputSize() {
  auto& video = GetVideo();
  if (video.presenter != nullptr) {
    return video.presenter->OutputSize();
  }
  SDL_Point size{kScreenWidth, kScreenHeight};
  if (video.window != nullptr) {
    SDL_GetWindowSize(video.window, &size.x, &size.y);
  }
  return size;
}

std::string PresentWayDescription() {
  const auto& video = GetVideo();
  return video.presenter != nullptr ? video.presenter->Describe() : "";
}

}  // namespace platform::internal
