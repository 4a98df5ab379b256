// The window, the software renderer and the persistent back screen; start-up,
// shut-down and the flip that shows the back screen.
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/files/decode_ahead.h"
#include "platform/files/picture_header.h"
#include "platform/platform_internal.h"
#include "platform/window/letterbox.h"

namespace platform {
namespace {

using internal::GetVideo;
using internal::kScreenHeight;
using internal::kScreenWidth;

bool IsDisplaylessDriver(const char* driver) {
  return driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// With no DISPLAY, SDL quietly falls back to a driver that shows nothing; a
// player would see no window at all, so only tests may run that way.
bool HasUsableDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!IsDisplaylessDriver(driver)) {
    return true;
  }
  if (internal::GetTestSwitches().headless || std::getenv("SDL_VIDEODRIVER") != nullptr) {
    return true;
  }
  std::fprintf(stderr, "Lumen Drift Zero: no display available (SDL video driver \"%s\"); is DISPLAY set?\n",
               driver);
  return false;
}

// The game composes with SDL's software renderer into memory, the same
// pixels on every system; presenting.cpp shows the result in the window, on
// the GPU where the player has one. The picture is made in the back screen's
// own layout with its rows packed: copying the back screen in is a plain copy,
// and the present and the unchanged-frame check read it as one block.
SDL_Renderer* CreateComposingRenderer() {
  auto& video = GetVideo();
  video.composed = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_RGB888);
  if (video.composed == nullptr) {
    return nullptr;
  }
  return SDL_CreateSoftwareRenderer(video.composed);
}

int CreateBackScreen() {
  auto& video = GetVideo();
  // The window's own layout, and our opaque pictures': copying the back
  // screen out in Flip and a full-screen picture in are then plain copies
  // (0.1 ms here instead of 0.4-0.7 ms each). Blending needs no alpha of its own.
  video.backScreen = SDL_CreateTexture(video.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                       kScreenWidth, kScreenHeight);
  if (video.backScreen == nullptr) {
    return -1;
  }
  // The back screen's own alpha is meaningless; it is always copied opaque.
  SDL_SetTextureBlendMode(video.backScreen, SDL_BLENDMODE_NONE);
  SDL_SetRenderTarget(video.renderer, video.backScreen);
  return 0;
}

void ClearBackScreen(int color) {
  auto& video = GetVideo();
  SDL_SetRenderDrawBlendMode(video.renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(video.renderer, (color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF, 255);
  SDL_RenderClear(video.renderer);
}

int FailStart(const char* what) {
  std::fprintf(stderr, "Lumen Drift Zero: %s failed: %s\n", what, SDL_GetError());
  Shutdown();
  return -1;
}

}  // namespace

void SetLibraryLogEnabled(int) {}

void SetWindowTitle(const std::string& title) {
  auto& video = GetVideo();
  video.title = title;
  if (video.window != nullptr) {
    SDL_SetWindowTitle(video.window, title.c_str());
  }
}

// The back screen is always 1280x720 in full colour; other modes are refused.
int SetGraphicsMode(int width, int height, int, int) {
  return width == kScreenWidth && height == kScreenHeight ? 0 : -1;
}

void SetWindowedMode(int) {}

int Start() {
  auto& video = GetVideo();
  if (video.started) {
    return 0;
  }
  // Headless means headless even when the environment names other drivers.
  if (internal::GetTestSwitches().headless) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
    return FailStart("video start");
  }
  if (!HasUsableDisplay()) {
    SDL_Quit();
    return -1;
  }
  // Only now, with SDL's video up: its start may fork.
  internal::BeginHeldDecodingAhead();
  // Before the window opens and the first sound plays: its size, fullscreen and the volumes come from there.
  internal::LoadSettings();
  const SDL_Point windowSize = internal::OpeningWindowSize();
  video.window = SDL_CreateWindow(video.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowSize.x,
                                  windowSize.y, SDL_WINDOW_RESIZABLE);
  if (video.window == nullptr) {
    return FailStart("window creation");
  }
  // The window's own framebuffer, not one SDL would make through a renderer of its own.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  video.renderer = CreateComposingRenderer();
  if (video.renderer == nullptr) {
    return FailStart("renderer creation");
  }
  internal::StartPresenting();
  internal::NoteRendererLimits();
  if (CreateBackScreen() != 0) {
    return FailStart("back screen creation");
  }
  ClearBackScreen(video.backgroundColor);
  internal::SetFullscreen(internal::GetSettings().fullscreen);
  if ((internal::StartPictureFormats() & IMG_INIT_PNG) == 0) {
    return FailStart("PNG support");
  }
  internal::ShowWindowIcon();
  if (internal::StartText() != 0) {
    return FailStart("text start");
  }
  if (internal::StartSound() != 0) {
    return FailStart("sound start");
  }
  internal::StartGamepads();
  video.started = true;
  internal::ResetPacing();
  return 0;
}

void Shutdown() {
  auto& video = GetVideo();
  internal::StopDecodingAhead();
  internal::CloseAllTextFiles();
  internal::ShutdownGamepads();
  internal::ShutdownSound();
  internal::ShutdownText();
  internal::ReleaseImages();
  if (video.overlayScreen != nullptr) {
    SDL_DestroyTexture(video.overlayScreen);
    video.overlayScreen = nullptr;
  }
  if (video.backScreen != nullptr) {
    SDL_DestroyTexture(video.backScreen);
    video.backScreen = nullptr;
  }
  if (video.renderer != nullptr) {
    SDL_DestroyRenderer(video.renderer);
    video.renderer = nullptr;
    internal::ForgetRendererLimits();
  }
  internal::StopPresenting();
  if (video.composed != nullptr) {
    SDL_FreeSurface(video.composed);
    video.composed = nullptr;
  }
  if (video.window != nullptr) {
    SDL_DestroyWindow(video.window);
    video.window = nullptr;
  }
  internal::StopPictureFormats();
  SDL_Quit();
  video.started = false;
}

int SetDrawTarget(int screen) {
  return screen == kBackScreen ? 0 : -1;
}

int SetBackgroundColor(int r, int g, int b) {
  auto& video = GetVideo();
  video.backgroundColor = ColorValue(r, g, b);
  // Set once right after start-up: the untouched back screen takes the colour.
  if (video.backScreen != nullptr) {
    ClearBackScreen(video.backgroundColor);
  }
  return 0;
}

int GetClientSize(int* width, int* height) {
  if (width != nullptr) {
    *width = kScreenWidth;
  }
  if (height != nullptr) {
    *height = kScreenHeight;
  }
  return 0;
}

int Flip() {
  auto& video = GetVideo();
  if (!video.started) {
    return -1;
  }
  internal::PresentPicture(video.backScreen);
  SDL_SetRenderTarget(video.renderer, video.backScreen);
  // The wait for the next 1/60 s tick is the host's, after the pass.
  internal::NoteFlipped();
  return 0;
}

namespace internal {

SDL_Rect PictureRectInWindow() {
  return LetterboxRect(WindowOutputSize());
}

// The picture is copied into the composed surface, whose pixels the present
// reads; the unchanged-frame check there keeps a still screen almost free.
void ComposePicture(SDL_Texture* picture) {
  auto& video = GetVideo();
  SDL_SetRenderTarget(video.renderer, nullptr);
  SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(video.renderer, picture, nullptr, nullptr);
  SDL_RenderFlush(video.renderer);
}

void PresentPicture(SDL_Texture* picture) {
  ComposePicture(picture);
  ShowComposed();
}

}  // namespace internal

}  // namespace platform
