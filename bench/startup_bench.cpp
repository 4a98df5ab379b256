// Start-up: from process start to the first flipped frame, with our full
// resources, on a real display (run it under xvfb-run).
//
// Each sample spawns this program again as a child, which runs the start
// sequence of main.cpp (Start, the GAME with every picture, sound and font,
// the first pass of the main loop up to its Flip) and reports when each step
// ended. The child turns pacing off only so that its first Flip returns right
// after presenting instead of sleeping to the next 1/60 s tick; nothing else
// differs from the game. Times count from just before the spawn, so they
// include loading the program and its libraries.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ctime>
#include <string>
#include <vector>

#include "bench_game.h"
#include "platform/platform.h"
#include "platform/test_hooks.h"

extern char** environ;

namespace {

constexpr const char* kChildFlag = "--startup-child";

double NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// The child: main.cpp's sequence, timed, then out without shutting down.
int RunChild() {
  const double entered = NowMs();
  platform::test::SetPacing(false);
  platform::SetLibraryLogEnabled(0);
  platform::SetWindowTitle("Lumen Drift Zero");
  platform::SetGraphicsMode(1280, 720, 16, 60);
  platform::SetWindowedMode(1);
  if (platform::Start() == -1) return 1;
  const double started = NowMs();
  platform::SetDrawTarget(platform::kBackScreen);
  platform::SetTransparentColor(255, 255, 255);
  platform::SetBackgroundColor(255, 255, 255);
  platform::SetDefaultFontType(1);
  GAME* game = new GAME("resource/image", "resource/music", "resource/config");
  const double built = NowMs();
  game->RunPass();
  const double flipped = NowMs();
  std::printf("%.3f %.3f %.3f %.3f\n", entered, started, built, flipped);
  std::fflush(stdout);
  _exit(0);
}

struct Sample {
  double toMain, start, game, firstPass, total;
};

bool SpawnChild(const std::string& self, Sample& sample) {
  int out[2];
  if (pipe(out) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  // The child's notes (no audio device ...) would repeat once a run.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(self.c_str()), const_cast<char*>(kChildFlag), nullptr};
  const double spawned = NowMs();
  pid_t pid = 0;
  int failed = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (failed != 0) {
    close(out[0]);
    return false;
  }
  char buffer[256] = {};
  std::string text;
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer - 1)) > 0;) text.append(buffer, n);
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  double entered = 0, started = 0, built = 0, flipped = 0;
  if (std::sscanf(text.c_str(), "%lf %lf %lf %lf", &entered, &started, &built, &flipped) != 4) return false;
  sample = {entered - spawned, started - entered, built - started, flipped - built, flipped - spawned};
  return true;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

std::string selfPath;

void BM_StartToFirstFrame(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no DISPLAY: run under xvfb-run");
    return;
  }
  bench::ResourceFolder folder;
  std::vector<Sample> samples;
  for (auto _ : state) {
    Sample sample{};
    if (!SpawnChild(selfPath, sample)) {
      state.SkipWithError("the child did not report its start-up");
      return;
    }
    samples.push_back(sample);
    state.SetIterationTime(sample.total / 1000.0);
  }
  auto column = [&](double Sample::*field) {
    std::vector<double> values;
    for (const Sample& s : samples) values.push_back(s.*field);
    return values;
  };
  std::vector<double> totals = column(&Sample::total);
  state.counters["total_median_ms"] = Median(totals);
  state.counters["total_min_ms"] = *std::min_element(totals.begin(), totals.end());
  state.counters["total_max_ms"] = *std::max_element(totals.begin(), totals.end());
  state.counters["to_main_ms"] = Median(column(&Sample::toMain));
  state.counters["Start_ms"] = Median(column(&Sample::start));
  state.counters["GAME_ms"] = Median(column(&Sample::game));
  state.counters["first_pass_ms"] = Median(column(&Sample::firstPass));
  std::printf("start-up over %zu runs (medians): spawn to main %.1f ms, Start %.1f ms, GAME %.1f ms, first pass "
              "%.1f ms; total %.1f ms (min %.1f, max %.1f)\n",
              samples.size(), Median(column(&Sample::toMain)), Median(column(&Sample::start)),
              Median(column(&Sample::game)), Median(column(&Sample::firstPass)), Median(totals),
              *std::min_element(totals.begin(), totals.end()), *std::max_element(totals.begin(), totals.end()));
}
BENCHMARK(BM_StartToFirstFrame)->Iterations(15)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], kChildFlag) == 0) return RunChild();
  selfPath = std::filesystem::read_symlink("/proc/self/exe").string();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
