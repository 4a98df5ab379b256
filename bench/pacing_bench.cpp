// How evenly Flip paces frames, and what the waiting costs: 600 paced flips
// of a light frame (a box, a line of cached text) on the headless backend.
// Reports the frame interval's median, spread (standard deviation and
// min..max) and 99th percentile, and the process's CPU share over the run.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <numeric>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/test_hooks.h"

namespace {

constexpr int kFrames = 600;

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void DrawLightFrame(int font, int frame) {
  platform::DrawBox(0, 0, 1280, 720, 0x102030, 1);
  platform::DrawBox(100 + frame % 600, 300, 140 + frame % 600, 340, 0xFF0000, 1);
  platform::DrawFontText(20, 20, "FPS : 60.00 ", 0xFFFFFF, font, 0x000000, 0);
}

double Percentile(std::vector<double> sorted, double fraction) {
  std::size_t index = static_cast<std::size_t>(std::ceil(fraction * sorted.size())) - 1;
  return sorted[std::min(index, sorted.size() - 1)];
}

void BM_PacedFlips(benchmark::State& state) {
  int font = platform::CreateFont("メイリオ", 25, 10, 3, -1, -1, 0, 0);
  platform::test::SetPacing(true);
  std::vector<double> intervals;
  double cpuShare = 0.0;
  for (auto _ : state) {
    intervals.clear();
    double cpuBefore = CpuSeconds();
    auto wallBefore = std::chrono::steady_clock::now();
    auto previous = wallBefore;
    for (int frame = 0; frame < kFrames; ++frame) {
      platform::ProcessMessages();
      DrawLightFrame(font, frame);
      platform::Flip();
      auto now = std::chrono::steady_clock::now();
      if (frame > 0) {  // the first flip only sets the rhythm
        intervals.push_back(std::chrono::duration<double, std::milli>(now - previous).count());
      }
      previous = now;
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    cpuShare = (CpuSeconds() - cpuBefore) / wall;
  }
  std::vector<double> sorted = intervals;
  std::sort(sorted.begin(), sorted.end());
  double mean = std::accumulate(sorted.begin(), sorted.end(), 0.0) / sorted.size();
  double variance = 0.0;
  for (double interval : sorted) {
    variance += (interval - mean) * (interval - mean);
  }
  double deviation = std::sqrt(variance / sorted.size());
  state.counters["median_ms"] = Percentile(sorted, 0.5);
  state.counters["mean_ms"] = mean;
  state.counters["stddev_ms"] = deviation;
  state.counters["min_ms"] = sorted.front();
  state.counters["max_ms"] = sorted.back();
  state.counters["p99_ms"] = Percentile(sorted, 0.99);
  state.counters["cpu_pct"] = 100.0 * cpuShare;
  long late = std::count_if(sorted.begin(), sorted.end(), [](double interval) { return interval > 17.5; });
  state.counters["over_17_5ms"] = static_cast<double>(late);
  std::printf("frame interval over %zu flips: median %.3f ms, mean %.3f ms, stddev %.3f ms, min %.3f ms, "
              "max %.3f ms, p99 %.3f ms, %ld over 17.5 ms; CPU %.1f %% of a core\n",
              sorted.size(), Percentile(sorted, 0.5), mean, deviation, sorted.front(), sorted.back(),
              Percentile(sorted, 0.99), late, 100.0 * cpuShare);
  platform::test::SetPacing(false);
}
BENCHMARK(BM_PacedFlips)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The machine's own wake-up jitter, for reading the figures above: the same
// absolute 1/60 s sleeps with no frame at all, measured as lateness past each deadline.
void BM_BareAbsoluteSleeps(benchmark::State& state) {
  std::vector<double> lateness;
  for (auto _ : state) {
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    long long anchor = start.tv_sec * 1'000'000'000LL + start.tv_nsec;
    for (int tick = 1; tick < kFrames; ++tick) {
      long long deadline = anchor + tick * 1'000'000'000LL / 60;
      timespec target{static_cast<time_t>(deadline / 1'000'000'000LL), static_cast<long>(deadline % 1'000'000'000LL)};
      clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &target, nullptr);
      timespec woke{};
      clock_gettime(CLOCK_MONOTONIC, &woke);
      lateness.push_back((woke.tv_sec * 1'000'000'000LL + woke.tv_nsec - deadline) / 1e6);
    }
  }
  std::sort(lateness.begin(), lateness.end());
  state.counters["late_median_ms"] = Percentile(lateness, 0.5);
  state.counters["late_p99_ms"] = Percentile(lateness, 0.99);
  state.counters["late_max_ms"] = lateness.back();
  std::printf("bare absolute sleeps: wake-up lateness median %.3f ms, p99 %.3f ms, max %.3f ms\n",
              Percentile(lateness, 0.5), Percentile(lateness, 0.99), lateness.back());
}
BENCHMARK(BM_BareAbsoluteSleeps)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  platform::test::UseHeadless();
  if (platform::Start() != 0) {
    std::fprintf(stderr, "headless platform failed to start\n");
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  platform::Shutdown();
  return 0;
}
