// SDL's video start may fork (D-Bus starting a session bus where none runs,
// as under a bare X server). Under the address sanitizer, whose allocator
// does not survive a fork, a child forked while a worker held its lock
// waited on it forever, and the game's start with it, before its window ever
// opened: there the decode workers wait for that start. With glibc's
// allocator they overlap it, which the start's speed counts on.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "e2e/e2e_support.h"
#include "platform/test_hooks.h"
#include "support/media_files.h"

namespace e2e {
namespace {

TEST(DecodeAheadStart, WorkersBeginOnlyOnceSdlsVideoIsUp) {
  const ScratchFolder scratch;
  const fs::path folder = scratch.Root() / "image";
  for (int i = 0; i < 3; ++i) {
    WriteFile(folder / ("p" + std::to_string(i) + ".bmp"), test_support::MakeSolidBmp(8, 8, 0x102030 * (i + 1)));
  }
  const std::string line = CommandOutput({LDZ_DECODE_AHEAD_PROBE, folder.string()}, {}, 60);
  std::smatch seen;
  ASSERT_TRUE(std::regex_search(line, seen, std::regex("threads_before_start=([0-9]+) decoded_ahead=([0-9]+)")))
      << "the probe failed: " << line;
  if (platform::test::DecodingAheadWaitsForVideoStart()) {
    EXPECT_EQ(std::stoi(seen[1]), 1) << "threads ran while SDL's video start could fork";
  } else {
    EXPECT_GT(std::stoi(seen[1]), 1) << "the workers did not overlap SDL's video start";
  }
  EXPECT_EQ(std::stoi(seen[2]), 3) << "the folder was not decoded ahead once the platform had started";
}

}  // namespace
}  // namespace e2e
