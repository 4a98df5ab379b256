// Files that are not files, and one too large to read: a FIFO, a link to
// /dev/zero and a 257 MiB file in the folders are refused without being
// waited on or read whole. POSIX only: Windows makes neither FIFOs nor links
// without an administrator.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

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

}  // namespace
