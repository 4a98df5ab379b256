// The stage's frame at its worst load (bench::FillWorstLoad: every pool
// full), update and draw, timed frame by frame as one plain program, so the
// same source runs natively and as WebAssembly (bench/web-run): the ratio of
// the two is what the browser costs. The load is put back before each frame,
// outside the timing; a one-pixel read-back ends each frame (SDL then carries
// out the queued drawing). Prints the median and the 90th percentile.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/bench_game.h"
#include "platform/platform.h"
#include "platform/test_hooks.h"

namespace {

constexpr int kWarmUpFrames = 30;
constexpr int kTimedFrames = 300;

double Percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(fraction * (values.size() - 1))];
}

}  // namespace

int main() {
  platform::test::UseHeadless();
  platform::test::SetPacing(false);
  if (platform::Start() != 0) {
    std::fprintf(stderr, "headless platform failed to start\n");
    return 1;
  }
  std::vector<double> frames;
  {
    bench::StageAtWorstLoad load;
    STAGE& stage = *load.game->stage;
    for (int frame = 0; frame < kWarmUpFrames + kTimedFrames; ++frame) {
      bench::FillWorstLoad(stage);
      const auto start = std::chrono::steady_clock::now();
      stage.Update();
      stage.Draw();
      platform::test::ReadPixel(0, 0);
      if (frame >= kWarmUpFrames) frames.push_back(bench::MillisecondsSince(start));
    }
  }
  std::printf("worst-load stage frame (update + draw), %d frames: median %.3f ms, p90 %.3f ms\n", kTimedFrames,
              Percentile(frames, 0.5), Percentile(frames, 0.9));
  platform::Shutdown();
  return 0;
}
