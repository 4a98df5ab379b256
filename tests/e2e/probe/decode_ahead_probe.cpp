// Child program for the decode-ahead start test:
//   decode_ahead_probe FOLDER
// does what main does first (the folder decoded ahead, then the platform's
// start, headless) and says on one line how many threads the process ran
// between the two, and how many of the folder's pictures a load then took
// from the workers:
//   threads_before_start=N decoded_ahead=M
// A fresh process of its own: in a test program the platform has long started.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/platform.h"
#include "platform/test_hooks.h"

namespace {

// The threads Linux lists for this process.
int CountThreads() {
  int threads = 0;
  for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    ++threads;
  }
  return threads;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: decode_ahead_probe FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  platform::DecodeFoldersAhead({folder});
  const int threadsBeforeStart = CountThreads();
  platform::test::UseHeadless();
  if (platform::Start() != 0) {
    return 3;
  }
  platform::test::WaitUntilDecodedAhead();
  int decodedAhead = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const int before = platform::test::CountLoadsDecodedAhead();
    if (platform::LoadImage(folder + "/" + entry.path().filename().string()) >= 0) {
      decodedAhead += platform::test::CountLoadsDecodedAhead() - before;
    }
  }
  std::printf("threads_before_start=%d decoded_ahead=%d\n", threadsBeforeStart, decodedAhead);
  std::fflush(stdout);
  platform::Shutdown();
  return 0;
}
