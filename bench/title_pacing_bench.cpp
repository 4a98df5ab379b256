// Pacing and idle cost of the game's real main loop on a real display (run it
// under xvfb-run): main.cpp's start sequence and GAME, then its own passes
// with pacing on, under the host's loop. The logo is left to run out by
// itself (about 3 s); then 600 passes on the title screen are timed. Every
// title pass flips exactly once, so the time between the ends of two passes
// is the interval between two Flips. The CPU share is the process's user + system time over those passes.
// The window's size and the present way come from the game's settings:
// bench/run gives each run a scratch settings folder with a window_scale and
// a renderer, and prints the window and the way beside the figures.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <vector>

#include "bench_game.h"
#include "platform/platform.h"
#include "platform/test_hooks.h"

namespace {

constexpr int kTitleFrames = 600;

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double Percentile(const std::vector<double>& sorted, double fraction) {
  std::size_t index = static_cast<std::size_t>(std::ceil(fraction * sorted.size())) - 1;
  return sorted[std::min(index, sorted.size() - 1)];
}

void BM_TitleLoopPacing(benchmark::State& state) {
  bench::ResourceFolder folder;
  platform::SetDrawTarget(platform::kBackScreen);
  platform::SetTransparentColor(255, 255, 255);
  platform::SetBackgroundColor(255, 255, 255);
  platform::SetDefaultFontType(1);
  GAME* game = new GAME("resource/image", "resource/music", "resource/config");
  std::vector<double> intervals;
  double cpuShare = 0;
  for (auto _ : state) {
    platform::RunFrames([&] {
      game->RunPass();
      return game->scene != kSceneTitle || game->fadeState != 0;
    });
    double cpuBefore = CpuSeconds();
    auto wallBefore = std::chrono::steady_clock::now();
    auto previous = wallBefore;
    int frame = 0;
    platform::RunFrames([&] {
      game->RunPass();
      auto now = std::chrono::steady_clock::now();
      intervals.push_back(std::chrono::duration<double, std::milli>(now - previous).count());
      previous = now;
      return ++frame < kTitleFrames;
    });
    cpuShare = (CpuSeconds() - cpuBefore) / bench::MillisecondsSince(wallBefore) * 1000.0;
  }
  intervals.erase(intervals.begin());  // the first pass's start was not a flip
  std::vector<double> sorted = intervals;
  std::sort(sorted.begin(), sorted.end());
  double mean = std::accumulate(sorted.begin(), sorted.end(), 0.0) / sorted.size();
  long late = std::count_if(sorted.begin(), sorted.end(), [](double interval) { return interval > 17.5; });
  state.counters["median_ms"] = Percentile(sorted, 0.5);
  state.counters["mean_ms"] = mean;
  state.counters["p99_ms"] = Percentile(sorted, 0.99);
  state.counters["min_ms"] = sorted.front();
  state.counters["max_ms"] = sorted.back();
  state.counters["over_17_5ms"] = static_cast<double>(late);
  state.counters["cpu_pct"] = 100.0 * cpuShare;
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(SDL_GetWindowFromID(1), &width, &height);
  state.counters["window_width"] = width;
  std::printf("%dx%d window, present %s: ", width, height, platform::test::PresentWay().c_str());
  std::printf("title screen, %zu flip intervals of the real loop: median %.3f ms, mean %.3f ms, p99 %.3f ms, "
              "min %.3f, max %.3f, %ld over 17.5 ms; CPU %.1f %% of a core\n",
              sorted.size(), Percentile(sorted, 0.5), mean, Percentile(sorted, 0.99), sorted.front(),
              sorted.back(), late, 100.0 * cpuShare);
}
BENCHMARK(BM_TitleLoopPacing)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (std::getenv("DISPLAY") == nullptr) {
    std::fprintf(stderr, "no DISPLAY: run under xvfb-run\n");
    return 1;
  }
  platform::SetWindowTitle("Lumen Drift Zero");
  platform::SetGraphicsMode(1280, 720, 16, 60);
  if (platform::Start() != 0) {
    std::fprintf(stderr, "the platform failed to start\n");
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  platform::Shutdown();
  return 0;
}
