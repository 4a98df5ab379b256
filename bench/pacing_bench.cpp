// How evenly the host's loop paces frames, and what the waiting costs: 600
// paced flips of a light frame (a box, a line of cached text) on the headless
// backend, one pass a tick, and again in fast motion, two passes a tick.
// Reports the frame interval's median, spread (standard deviation and
// min..max) and 99th percentile; the process's CPU time over the run is
// Google Benchmark's CPU column (process CPU time, so CPU / Time is the share).
// Built for Windows too (scripts/windows/bench runs it under wine).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/system/host.h"
#include "platform/test_hooks.h"

namespace {

constexpr int kFrames = 600;

void DrawLightFrame(int font, int frame) {
  platform::DrawBox(0, 0, 1280, 720, 0x102030, 1);
  platform::DrawBox(100 + frame % 600, 300, 140 + frame % 600, 340, 0xFF0000, 1);
  platform::DrawFontText(20, 20, "FPS : 60.00 ", 0xFFFFFF, font, 0x000000, 0);
}

double Percentile(std::vector<double> sorted, double fraction) {
  std::size_t index = static_cast<std::size_t>(std::ceil(fraction * sorted.size())) - 1;
  return sorted[std::min(index, sorted.size() - 1)];
}

// The intervals' figures, as counters and one line.
void Report(benchmark::State& state, const char* what, const std::vector<double>& intervals) {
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
  long late = std::count_if(sorted.begin(), sorted.end(), [](double interval) { return interval > 17.5; });
  state.counters["over_17_5ms"] = static_cast<double>(late);
  std::printf("%s over %zu flips: median %.3f ms, mean %.3f ms, stddev %.3f ms, min %.3f ms, "
              "max %.3f ms, p99 %.3f ms, %ld over 17.5 ms\n",
              what, sorted.size(), Percentile(sorted, 0.5), mean, deviation, sorted.front(), sorted.back(),
              Percentile(sorted, 0.99), late);
}

// The host's own loop, as the game runs it: one pass a tick, each drawing and flipping.
void BM_PacedFlips(benchmark::State& state) {
  int font = platform::CreateFont("メイリオ", 25, 10, 3, -1, -1, 0, 0);
  platform::test::SetPacing(true);
  std::vector<double> intervals;
  for (auto _ : state) {
    intervals.clear();
    int frame = 0;
    auto previous = std::chrono::steady_clock::now();
    platform::RunFrames([&] {
      auto now = std::chrono::steady_clock::now();
      if (frame > 1) {  // the first flip only sets the rhythm
        intervals.push_back(std::chrono::duration<double, std::milli>(now - previous).count());
      }
      previous = now;
      if (frame == kFrames) {
        return false;
      }
      platform::ProcessMessages();
      DrawLightFrame(font, frame);
      platform::Flip();
      ++frame;
      return true;
    });
  }
  Report(state, "frame interval", intervals);
  platform::test::SetPacing(false);
}
BENCHMARK(BM_PacedFlips)->Iterations(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// Fast motion: every other pass shows nothing, so two passes share a tick.
// The flips keep 1/60 s and the passes run at 120 a second.
void BM_PacedFastMotion(benchmark::State& state) {
  int font = platform::CreateFont("メイリオ", 25, 10, 3, -1, -1, 0, 0);
  platform::test::SetPacing(true);
  std::vector<double> intervals;
  double passesPerSecond = 0;
  for (auto _ : state) {
    intervals.clear();
    int pass = 0;
    int flips = 0;
    auto previous = std::chrono::steady_clock::now();
    auto firstFlip = previous;
    platform::RunFrames([&] {
      if (flips == kFrames) {
        return false;
      }
      platform::ProcessMessages();
      ++pass;
      if (pass % 2 == 0) {
        return true;
      }
      DrawLightFrame(font, pass);
      platform::Flip();
      auto now = std::chrono::steady_clock::now();
      if (flips == 1) {
        firstFlip = now;
      }
      if (flips > 1) {
        intervals.push_back(std::chrono::duration<double, std::milli>(now - previous).count());
      }
      previous = now;
      ++flips;
      return true;
    });
    passesPerSecond = 2.0 * (kFrames - 2) / std::chrono::duration<double>(previous - firstFlip).count();
  }
  state.counters["passes_per_s"] = passesPerSecond;
  std::printf("fast motion: %.1f passes a second; ", passesPerSecond);
  Report(state, "frame interval", intervals);
  platform::test::SetPacing(false);
}
BENCHMARK(BM_PacedFastMotion)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The machine's own wake-up jitter, for reading the figures above: the same
// absolute 1/60 s sleeps of the system's host (clock_nanosleep on POSIX, the
// waitable timer on Windows) with no frame at all, measured as lateness past
// each deadline.
void BM_BareAbsoluteSleeps(benchmark::State& state) {
  std::vector<double> lateness;
  for (auto _ : state) {
    const std::int64_t anchor = platform::host::MonotonicNanos();
    for (int tick = 1; tick < kFrames; ++tick) {
      const std::int64_t deadline = anchor + tick * 1'000'000'000LL / 60;
      platform::host::SleepUntil(deadline);
      lateness.push_back((platform::host::MonotonicNanos() - deadline) / 1e6);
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
