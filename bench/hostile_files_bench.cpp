// What turning away a hostile picture or sound costs: for each forged file,
// the time of one refused LoadImage / LoadSound and the rise of the process's
// peak resident memory (VmHWM) over the whole run of refusals. The peak is
// reset before each benchmark (/proc/self/clear_refs), so the rise is this
// file's alone. For scale, the same for honest files that load. On POSIX the
// decode runs in a decoder process: the time includes the trip there and
// back, and the peak is the game's own, not the decoder's.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/platform.h"
#include "tests/support/media_files.h"
#include "tests/support/silent_ogg.h"

namespace {

namespace fs = std::filesystem;

void PutBig(std::string* out, std::uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out->push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// As a modder's download arrived: a 2 MB PNG whose header claims 60000x60000.
std::string ForgedPng() {
  return test_support::PngHeaderClaiming(60000, 60000) + std::string(2 * 1024 * 1024, '\0');
}

// A 60 KB comment to walk past before the frame header.
std::string ForgedJpeg() {
  std::string jpeg("\xFF\xD8\xFF\xFE", 4);
  PutBig(&jpeg, 60000, 2);
  jpeg += std::string(59998, 'c');
  jpeg += std::string("\xFF\xC0\x00\x11\x08", 5);
  PutBig(&jpeg, 65000, 2);
  PutBig(&jpeg, 65000, 2);
  return jpeg + std::string("\x01\x01\x11\x00", 4) + std::string(64, '\0');
}

// The files, written once into a scratch folder that goes with the process.
class Files {
 public:
  Files() : folder_(fs::temp_directory_path() / ("ldz_hostile_bench_" + std::to_string(::getpid()))) {
    fs::create_directories(folder_);
    Write("forged.png", ForgedPng());
    Write("forged.bmp", test_support::BmpClaiming(60000, -60000));
    Write("forged.jpg", ForgedJpeg());
    Write("forged.wav", test_support::WavOfOneHertz(1300));   // 22 minutes
    Write("honest.bmp", test_support::MakeSolidBmp(256, 256, 0x336699));
    Write("honest.wav", test_support::MakeWav(22050));
#if LDZ_HAVE_VORBISENC
    Write("silence21min.ogg", test_support::SilentOgg(8000, 8000L * 21 * 60));
#endif
  }
  ~Files() { fs::remove_all(folder_); }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

 private:
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(folder_ / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  fs::path folder_;
};

const Files& GetFiles() {
  static Files files;
  return files;
}

long PeakResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

// From here on the peak starts again at what is resident now.
void ResetPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

struct Kind {
  int (*load)(const std::string& path);
  void (*release)(int handle);   // sounds cannot be let go: their honest loads are few
};

const Kind kPicture{[](const std::string& path) { return platform::LoadImage(path); },
                    [](int handle) { platform::DeleteImage(handle); }};
const Kind kSound{[](const std::string& path) { return platform::LoadSound(path, 1); }, [](int) {}};

void MeasureLoads(benchmark::State& state, const std::string& name, const Kind& kind, bool refused) {
  const std::string path = GetFiles().Path(name);
  ResetPeak();
  const long before = PeakResidentKiB();
  for (auto _ : state) {
    const int handle = kind.load(path);
    if ((handle == -1) != refused) {
      state.SkipWithError(refused ? "the forged file loaded" : "the honest file failed to load");
      break;
    }
    kind.release(handle);
  }
  state.counters["peak_rise_KiB"] = static_cast<double>(PeakResidentKiB() - before);
  state.counters["file_KiB"] = static_cast<double>(fs::file_size(path)) / 1024;
}

void BM_Refuse(benchmark::State& state, const char* name, const Kind* kind) {
  MeasureLoads(state, name, *kind, true);
}

void BM_HonestLoad(benchmark::State& state, const char* name, const Kind* kind) {
  MeasureLoads(state, name, *kind, false);
}

}  // namespace

BENCHMARK_CAPTURE(BM_Refuse, png_60000x60000_2MB, "forged.png", &kPicture)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Refuse, bmp_60000x60000_topdown, "forged.bmp", &kPicture)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Refuse, jpeg_65000x65000_after_60KB, "forged.jpg", &kPicture)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Refuse, wav_22min_at_1Hz, "forged.wav", &kSound)->Unit(benchmark::kMicrosecond);
#if LDZ_HAVE_VORBISENC
BENCHMARK_CAPTURE(BM_Refuse, ogg_21min_silence, "silence21min.ogg", &kSound)->Unit(benchmark::kMicrosecond);
#endif
BENCHMARK_CAPTURE(BM_HonestLoad, bmp_256x256, "honest.bmp", &kPicture)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HonestLoad, wav_1s, "honest.wav", &kSound)->Unit(benchmark::kMicrosecond)->Iterations(100);
