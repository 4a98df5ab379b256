// The headless benchmarks' entry: SDL's dummy drivers, pacing off, so a
// benchmark times the work and never the wait for the next tick.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "platform/platform.h"
#include "platform/test_hooks.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  platform::test::UseHeadless();
  platform::test::SetPacing(false);
  if (platform::Start() != 0) {
    std::fprintf(stderr, "headless platform failed to start\n");
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  platform::Shutdown();
  return 0;
}
