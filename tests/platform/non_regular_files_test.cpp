// Files that are not files, and one too large to read: a FIFO, a link to
// /dev/zero and a 257 MiB file in the folders are refused without being
// waited on or read whole; and a decoder process killed mid-file. POSIX
// only: Windows makes neither FIFOs nor links without an administrator.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform_test_support.h"
#include "support/forged_files.h"

namespace {

using namespace platform_test;
using test_support::ForgedFile;
using test_support::ForgedKind;

class SpecialFiles : public ::testing::Test {
 protected:
  TempFolder folder_;
};

TEST_F(SpecialFiles, FifosAndDevicesAreRefusedWithoutWaiting) {
  for (const ForgedFile& forged : test_support::ForgedFiles()) {
    if (forged.kind == ForgedKind::kBytes) {
      continue;
    }
    SCOPED_TRACE(forged.name);
    const std::string path = folder_.File(forged.name);
    ASSERT_EQ(forged.kind == ForgedKind::kFifo ? mkfifo(path.c_str(), 0600) : symlink("/dev/zero", path.c_str()), 0);
    testing::internal::CaptureStderr();
    const bool picture = std::string(forged.folder) == "image";
    const int handle = picture ? platform::LoadImage(path) : platform::LoadSound(path, 3);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(handle, -1);
    EXPECT_NE(said.find("Lumen Drift Zero: " + path + " " + forged.reason), std::string::npos) << said;
  }
}

TEST_F(SpecialFiles, AFileOverTwoHundredFiftySixMebibytesIsNotRead) {
  const std::string path = folder_.File("sparse.png");
  std::ofstream(path, std::ios::binary) << "\x89PNG\r\n\x1a\n";
  std::filesystem::resize_file(path, (std::uintmax_t{256} << 20) + 1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(platform::LoadImage(path), -1);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("Lumen Drift Zero: " + path + " is larger than 256 MiB"), std::string::npos) << said;
}

// The processes whose parent is pid, from Linux's /proc.
std::vector<pid_t> ChildrenOf(pid_t pid) {
  std::vector<pid_t> children;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    std::getline(stat, line);
    const auto close = line.rfind(')');
    if (close == std::string::npos) {
      continue;
    }
    std::istringstream fields(line.substr(close + 2));
    char state = 0;
    pid_t parent = 0;
    fields >> state >> parent;
    if (parent == pid) {
      children.push_back(static_cast<pid_t>(std::stoi(name)));
    }
  }
  return children;
}

// The decoder processes: the children of this process's spawner.
std::vector<pid_t> Decoders() {
  std::vector<pid_t> decoders;
  for (pid_t spawner : ChildrenOf(getpid())) {
    for (pid_t decoder : ChildrenOf(spawner)) {
      decoders.push_back(decoder);
    }
  }
  return decoders;
}

// User and system CPU time of a process so far, in clock ticks.
long CpuTicksOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const auto close = line.rfind(')');
  if (close == std::string::npos) {
    return 0;
  }
  std::istringstream fields(line.substr(close + 2));
  std::string field;
  long ticks = 0;
  for (int index = 3; index <= 15 && fields >> field; ++index) {
    if (index >= 14) ticks += std::stol(field);   // utime, stime
  }
  return ticks;
}

// A decoder ended mid-file from outside, as a crash or the kernel's
// out-of-memory killer would end it, costs that file: it is refused as
// having stopped its decoder, and the next file loads on a new one.
TEST_F(SpecialFiles, ADecoderKilledMidFileCostsOnlyThatFile) {
  const std::string slow = folder_.File("scans.jpg");
  std::ofstream(slow, std::ios::binary) << test_support::forged::JpegOfManyScans(20000);
  testing::internal::CaptureStderr();
  int handle = 0;
  std::map<pid_t, long> before;
  for (pid_t decoder : Decoders()) before[decoder] = CpuTicksOf(decoder);
  std::thread load([&] { handle = platform::LoadImage(slow); });
  // Until a decoder has spent a fifth of a second on it, well inside its 2 s of CPU.
  const long working = sysconf(_SC_CLK_TCK) / 5;
  bool decoding = false;
  for (int wait = 0; wait < 200 && !decoding; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    for (pid_t decoder : Decoders()) {
      decoding = decoding || CpuTicksOf(decoder) - before[decoder] >= working;
    }
  }
  int killed = 0;
  for (pid_t decoder : Decoders()) {
    killed += kill(decoder, SIGKILL) == 0 ? 1 : 0;
  }
  load.join();
  const std::string said = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(decoding) << "no decoder process under this one took up the file";
  ASSERT_GT(killed, 0);
  EXPECT_EQ(handle, -1);
  EXPECT_NE(said.find("Lumen Drift Zero: " + slow + " stopped its decoder"), std::string::npos) << said;
  const std::string good = folder_.File("good.png");
  WritePng(good, 2, 2, [](int, int) { return Opaque(kBlue); });
  const int picture = platform::LoadImage(good);
  EXPECT_GT(picture, 0);
  platform::DeleteImage(picture);
}

}  // namespace
