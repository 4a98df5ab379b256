// Start-up: from process start to the first presented frame, ours against a
// bare SDL program, on a real display (run it under xvfb-run) with SDL's
// dummy audio driver.
//
// Each sample spawns this program again as a child. Ours runs the start
// sequence of main.cpp (the folders handed to the decode workers, Start, the
// GAME with every picture, sound and font, the first pass of the main loop up
// to its Flip); it turns pacing off only so that its first Flip returns right
// after presenting instead of sleeping to the next 1/60 s tick. The bare
// program does what any SDL program showing these files must: a window and a
// software renderer, the mixer opened in the game's format (48 kHz stereo,
// 512 frames), then every picture (IMG_Load, white keyed out, a texture) and
// every sound (Mix_LoadWAV) of the same folders loaded one after another, and
// one present. The two alternate, run by run, in the same folder, so a
// change in the machine's load falls on both alike. Times count from just
// before the spawn, so they include loading the program and its libraries.
//
// A second pair of runs does the same in a scratch folder holding our files
// plus 3,000 small pictures and 300 short sounds, to show how start-up grows
// with the folders.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <set>
#include <string>
#include <vector>

#include "bench_game.h"
#include "platform/platform.h"
#include "platform/test_hooks.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* kOursFlag = "--startup-child";
constexpr const char* kBareFlag = "--bare-child";

double NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// ---- ours: main.cpp's sequence, timed, then out without shutting down ----

int RunOurs() {
  const double entered = NowMs();
  platform::test::SetPacing(false);
  platform::DecodeFoldersAhead({"resource/image", "resource/music"});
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

// ---- the bare SDL program ---------------------------------------------------

bool HasExtension(const fs::path& path, const std::set<std::string>& extensions) {
  std::string extension = path.extension().string();
  if (extension.empty()) return false;
  extension.erase(0, 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extensions.contains(extension);
}

// The files the game's catalogues load from a folder, in byte order of their paths.
std::vector<std::string> FilesIn(const std::string& folder, const std::set<std::string>& extensions) {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder, fs::directory_options::follow_directory_symlink)) {
    if (!entry.is_directory() && HasExtension(entry.path(), extensions)) files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

int RunBare() {
  const double entered = NowMs();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_AUDIO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, 0);
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (renderer == nullptr) return 1;
  IMG_Init(IMG_INIT_PNG);
  if (Mix_OpenAudioDevice(48000, MIX_DEFAULT_FORMAT, 2, 512, nullptr, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) return 1;
  const double started = NowMs();
  int loaded = 0;
  for (const std::string& path :
       FilesIn("resource/image", {"bmp", "dib", "png", "jpg", "jpeg", "jpe", "jfif", "dds", "argb", "tga"})) {
    if (SDL_Surface* surface = IMG_Load(path.c_str())) {
      SDL_SetColorKey(surface, SDL_TRUE, SDL_MapRGB(surface->format, 255, 255, 255));
      loaded += SDL_CreateTextureFromSurface(renderer, surface) != nullptr ? 1 : 0;
      SDL_FreeSurface(surface);
    }
  }
  Mix_AllocateChannels(16);
  for (const std::string& path : FilesIn("resource/music", {"wav", "mp3", "ogg"})) {
    loaded += Mix_LoadWAV(path.c_str()) != nullptr ? 1 : 0;
  }
  const double built = NowMs();
  SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  const double flipped = NowMs();
  std::printf("%.3f %.3f %.3f %.3f %d\n", entered, started, built, flipped, loaded);
  std::fflush(stdout);
  _exit(0);
}

// ---- the scaled folder --------------------------------------------------------

void WriteTinyWav(const fs::path& path, int index) {
  // A quarter of a second at 44.1 kHz in stereo, as a player's effects often come.
  constexpr int kRate = 44100;
  constexpr int kFrames = kRate / 4;
  std::string bytes = "RIFF";
  auto put = [&](std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  put(36 + kFrames * 4, 4);
  bytes += "WAVEfmt ";
  put(16, 4);
  put(1, 2);
  put(2, 2);
  put(kRate, 4);
  put(kRate * 4, 4);
  put(4, 2);
  put(16, 2);
  bytes += "data";
  put(kFrames * 4, 4);
  const double step = 2 * std::numbers::pi * (200.0 + index) / kRate;
  for (int i = 0; i < kFrames; ++i) {
    const auto sample = static_cast<std::int16_t>(std::lround(6000 * std::sin(step * i)));
    put(static_cast<std::uint16_t>(sample), 2);
    put(static_cast<std::uint16_t>(-sample), 2);
  }
  std::ofstream(path, std::ios::binary) << bytes;
}

bool WriteTinyPng(const fs::path& path, int index) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return false;
  for (int y = 0; y < 16; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < 16; ++x) row[x] = SDL_MapRGBA(surface->format, index * 7 + x * 13, y * 11, index % 251, 255);
  }
  const bool saved = IMG_SavePNG(surface, path.string().c_str()) == 0;
  SDL_FreeSurface(surface);
  return saved;
}

// Our files linked one by one, beside 3,000 small pictures and 300 short sounds.
class ScaledResourceFolder {
 public:
  ScaledResourceFolder() {
    std::string pattern = (fs::temp_directory_path() / "ldz-startup-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    root = pattern;
    const fs::path source = fs::path(LDZ_SOURCE_DIR) / "resource";
    fs::create_directories(root / "resource" / "config");
    fs::create_directory_symlink(source / "stage", root / "resource" / "stage");
    for (const char* part : {"image", "music"}) {
      fs::create_directories(root / "resource" / part);
      for (const auto& entry : fs::directory_iterator(source / part)) {
        fs::create_symlink(entry.path(), root / "resource" / part / entry.path().filename());
      }
    }
    for (int i = 0; i < 3000; ++i) {
      if (!WriteTinyPng(root / "resource" / "image" / ("extra" + std::to_string(i) + ".png"), i)) {
        throw std::runtime_error("cannot write a picture");
      }
    }
    for (int i = 0; i < 300; ++i) WriteTinyWav(root / "resource" / "music" / ("extra" + std::to_string(i) + ".wav"), i);
  }
  ~ScaledResourceFolder() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  ScaledResourceFolder(const ScaledResourceFolder&) = delete;
  ScaledResourceFolder& operator=(const ScaledResourceFolder&) = delete;

  fs::path root;
};

// ---- the parent: spawn, read the child's times -------------------------------------

struct Sample {
  double toMain = 0, start = 0, load = 0, firstPass = 0, total = 0;
};

bool SpawnChild(const std::string& self, const char* flag, const fs::path& folder, Sample& sample) {
  int out[2];
  if (pipe(out) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  // The child's notes would repeat once a run.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>(self.c_str()), const_cast<char*>(flag), nullptr};
  const fs::path previous = fs::current_path();
  fs::current_path(folder);
  const double spawned = NowMs();
  pid_t pid = 0;
  int failed = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, environ);
  fs::current_path(previous);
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

std::vector<double> Column(const std::vector<Sample>& samples, double Sample::*field) {
  std::vector<double> values;
  for (const Sample& s : samples) values.push_back(s.*field);
  return values;
}

std::string selfPath;

// Ours and bare in turn, which first alternating from pair to pair.
void RunPairs(benchmark::State& state, const fs::path& folder, const char* label) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no DISPLAY: run under xvfb-run");
    return;
  }
  std::vector<Sample> ours;
  std::vector<Sample> bare;
  for (auto _ : state) {
    Sample mine{};
    Sample plain{};
    const bool oursFirst = ours.size() % 2 == 0;
    bool ok = true;
    if (oursFirst) ok = SpawnChild(selfPath, kOursFlag, folder, mine);
    ok = ok && SpawnChild(selfPath, kBareFlag, folder, plain);
    if (!oursFirst) ok = ok && SpawnChild(selfPath, kOursFlag, folder, mine);
    if (!ok) {
      state.SkipWithError("a child did not report its start-up");
      return;
    }
    ours.push_back(mine);
    bare.push_back(plain);
    state.SetIterationTime(mine.total / 1000.0);
  }
  const double oursMedian = Median(Column(ours, &Sample::total));
  const double bareMedian = Median(Column(bare, &Sample::total));
  std::vector<double> ratios;
  for (std::size_t i = 0; i < ours.size(); ++i) ratios.push_back(ours[i].total / bare[i].total);
  state.counters["ours_median_ms"] = oursMedian;
  state.counters["bare_median_ms"] = bareMedian;
  state.counters["ratio_of_medians"] = oursMedian / bareMedian;
  state.counters["median_pair_ratio"] = Median(ratios);
  auto describe = [](const std::vector<Sample>& samples) {
    const std::vector<double> totals = Column(samples, &Sample::total);
    char text[200];
    std::snprintf(text, sizeof text, "%.1f ms (to main %.1f, start %.1f, loads %.1f, first present %.1f; min %.1f, max %.1f)",
                  Median(totals), Median(Column(samples, &Sample::toMain)), Median(Column(samples, &Sample::start)),
                  Median(Column(samples, &Sample::load)), Median(Column(samples, &Sample::firstPass)),
                  *std::min_element(totals.begin(), totals.end()), *std::max_element(totals.begin(), totals.end()));
    return std::string(text);
  };
  std::printf("%s, %zu pairs, medians: ours %s; bare SDL %s; ours / bare %.3f (median of the pairs' ratios %.3f)\n",
              label, ours.size(), describe(ours).c_str(), describe(bare).c_str(), oursMedian / bareMedian,
              Median(ratios));
  std::fflush(stdout);
}

void BM_StartToFirstFrame(benchmark::State& state) {
  bench::ResourceFolder folder;
  RunPairs(state, fs::current_path(), "our folders");
}
BENCHMARK(BM_StartToFirstFrame)->Iterations(21)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_StartToFirstFrameWithLargeFolders(benchmark::State& state) {
  ScaledResourceFolder folder;
  RunPairs(state, folder.root, "with 3000 pictures and 300 sounds more");
}
BENCHMARK(BM_StartToFirstFrameWithLargeFolders)->Iterations(9)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], kOursFlag) == 0) return RunOurs();
  if (argc > 1 && std::strcmp(argv[1], kBareFlag) == 0) return RunBare();
  selfPath = fs::read_symlink("/proc/self/exe").string();
  // Exec to the first present with dummy audio, for both programs alike.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
