// The stage frame at the worst load as a fullscreen player sees it: drawn into
// the 1280x720 back screen, scaled to a 1920x1080 or 3840x2160 window and
// presented on a real X display (run it under Xvfb on a 7680x2160 screen, so
// that the two windows below stand side by side and neither hides the other).
//   Ours: STAGE::Draw, then platform::Flip (letterbox, scale, present).
//   Bare: a second window of the same size with its own software renderer and
//     a 1280x720 RGB888 target texture holding the same picture;
//     SDL_RenderCopy of the whole target to the whole window, then
//     SDL_RenderPresent, with the render-target switches a program drawing
//     off-screen needs anyway.
// The two are timed frame by frame in turn, so a change in the machine's load
// hits both alike; the scaled pictures in the two windows are then compared.
// With draw=0 the stage is not drawn again: the flip and the bare present
// alone, back to back. The flip shows only a changed picture, so ours turns
// its last pixel from one frame to the next: the unchanged-frame check then
// reads the whole picture before it finds the change, its worst case.
// The game's present way comes from its settings (bench/run gives each way a
// scratch settings folder); the pictures are compared on the software way,
// whose window memory SDL lets us read.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "bench_game.h"
#include "platform/platform.h"
#include "platform/test_hooks.h"

namespace {

constexpr int kBackWidth = 1280;
constexpr int kBackHeight = 720;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

std::vector<Uint32> WindowPixels(SDL_Window* window) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  std::vector<Uint32> pixels(static_cast<std::size_t>(surface->w) * surface->h);
  SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                    SDL_PIXELFORMAT_RGB888, pixels.data(), surface->w * 4);
  return pixels;
}

// A bare program's stretch-and-present of a 1280x720 off-screen picture.
class BarePresenter {
 public:
  BarePresenter(int x, int width, int height, const std::vector<std::uint32_t>& picture) {
    window = SDL_CreateWindow("bare", x, 0, width, height, 0);
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, kBackWidth, kBackHeight);
    SDL_UpdateTexture(target, nullptr, picture.data(), kBackWidth * 4);
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(renderer, target);
  }
  ~BarePresenter() {
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
  }
  // Returns when the picture has been scaled into the window surface; the
  // rest of the time goes to handing it to the X server.
  std::chrono::steady_clock::time_point Present() {
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderCopy(renderer, target, nullptr, nullptr);
    SDL_RenderFlush(renderer);
    const auto scaled = std::chrono::steady_clock::now();
    SDL_RenderPresent(renderer);
    SDL_SetRenderTarget(renderer, target);
    return scaled;
  }
  SDL_Window* Window() const { return window; }

 private:
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* target = nullptr;
};

// The X server answers a resize with an event; SDL and its renderer take the
// new size from there.
bool ResizeAndWait(SDL_Window* window, int x, int width, int height) {
  SDL_SetWindowPosition(window, x, 0);
  SDL_SetWindowSize(window, width, height);
  for (int tries = 0; tries < 200; ++tries) {
    SDL_PumpEvents();
    platform::ProcessMessages();
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w == width && h == height) return true;
    SDL_Delay(10);
  }
  return false;
}

void BM_FullscreenFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  bench::StageAtWorstLoad ours;
  if (!ResizeAndWait(SDL_GetWindowFromID(1), 0, width, height)) {
    state.SkipWithError("the game's window did not take the size");
    return;
  }
  ours.game->stage->Draw();
  platform::Flip();
  BarePresenter bare(3840, width, height, platform::test::ReadBackScreen());
  bare.Present();
  const std::string way = platform::test::PresentWay();
  const bool software = way == "software";
  int outputWidth = 0;
  int outputHeight = 0;
  SDL_GetWindowSize(SDL_GetWindowFromID(1), &outputWidth, &outputHeight);
  if (outputWidth != width || outputHeight != height) {
    state.SkipWithError("the flip did not present at the window's size");
    return;
  }

  const bool drawing = state.range(2) != 0;
  std::vector<double> drawMs, flipMs, frameMs, bareMs, bareScaleMs;
  auto presentBare = [&] {
    const auto start = std::chrono::steady_clock::now();
    const auto scaled = bare.Present();
    bareMs.push_back(bench::MillisecondsSince(start));
    bareScaleMs.push_back(std::chrono::duration<double, std::milli>(scaled - start).count());
  };
  bool bareFirst = false;
  int frame = 0;
  for (auto _ : state) {
    // Which of the two runs right after the draw alternates: on a busy
    // machine that one is the likelier to lose the core.
    bareFirst = !bareFirst;
    const auto start = std::chrono::steady_clock::now();
    if (drawing) ours.game->stage->Draw();
    platform::DrawBox(kBackWidth - 1, kBackHeight - 1, kBackWidth, kBackHeight, ++frame % 2 != 0 ? 0xFF00FF : 0x00FF00, 1);
    benchmark::DoNotOptimize(platform::test::ReadPixel(0, 0));   // SDL carries out the queued drawing
    drawMs.push_back(bench::MillisecondsSince(start));
    if (bareFirst) presentBare();
    const auto drawn = std::chrono::steady_clock::now();
    platform::Flip();
    flipMs.push_back(bench::MillisecondsSince(drawn));
    frameMs.push_back(drawMs.back() + flipMs.back());
    if (!bareFirst) presentBare();
  }
  // The stage drawn whole once more over the turned pixel, so both windows should hold the same picture.
  ours.game->stage->Draw();
  platform::Flip();
  int different = -1;   // not read on the GPU way
  if (software) {
    const std::vector<Uint32> oursShown = WindowPixels(SDL_GetWindowFromID(1));
    const std::vector<Uint32> bareShown = WindowPixels(bare.Window());
    different = oursShown.size() == bareShown.size() ? 0 : -1;
    for (std::size_t i = 0; different >= 0 && i < oursShown.size(); ++i) {
      different += (oursShown[i] & 0xFFFFFF) != (bareShown[i] & 0xFFFFFF);
    }
  }

  const double ratio = Median(flipMs) / Median(bareMs);
  state.counters["frame_median_ms"] = Median(frameMs);
  state.counters["draw_median_ms"] = Median(drawMs);
  state.counters["flip_median_ms"] = Median(flipMs);
  state.counters["bare_median_ms"] = Median(bareMs);
  state.counters["bare_scale_median_ms"] = Median(bareScaleMs);
  state.counters["flip_ratio"] = ratio;
  state.counters["pixels_differing"] = different;
  std::printf("%s: %dx%d window (presented at %dx%d), %zu frames: whole frame median %.3f ms (draw %.3f + "
              "flip %.3f); bare stretch-and-present %.3f ms (stretch %.3f); flip / bare %.3f; %d window pixels differ (-1: not read)\n",
              way.c_str(), width, height, outputWidth, outputHeight, frameMs.size(), Median(frameMs), Median(drawMs),
              Median(flipMs), Median(bareMs), Median(bareScaleMs), ratio, different);
}
BENCHMARK(BM_FullscreenFrame)
    ->ArgNames({"width", "height", "draw"})
    ->Args({1920, 1080, 1})
    ->Args({3840, 2160, 1})
    ->Args({1920, 1080, 0})
    ->Args({3840, 2160, 0})
    ->Iterations(500)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

// On the real display: this measures what the X server is given.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  platform::test::SetPacing(false);
  if (platform::Start() != 0) {
    std::fprintf(stderr, "the platform failed to start; run under xvfb-run -s \"-screen 0 7680x2160x24\"\n");
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  platform::Shutdown();
  return 0;
}
