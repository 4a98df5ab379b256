// The real program with every class of forged file in its resource folders,
// beside our own files: a FIFO, /dev/zero behind a link, a decoder trap, files
// of other formats under our extensions, lying headers, links fanning out 24
// levels deep and sheets of absurd piece counts. The title still comes within
// seconds, the game's peak memory stays under the budget, END still ends it
// with 0, and each refused file is named on stderr with its reason.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "e2e/play_session.h"
#include "e2e/screen_judges.h"
#include "support/forged_files.h"

namespace e2e {
namespace {

using test_support::ForgedFile;
using test_support::ForgedKind;

long PeakResidentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

class E2eHostileFiles : public PlaySession {
 protected:
  fs::path Resource(const std::string& path) const { return GameFolder() / "resource" / path; }

  void PutForged(const ForgedFile& file) {
    const fs::path path = Resource(std::string(file.folder) + "/" + file.name);
    switch (file.kind) {
      case ForgedKind::kBytes: WriteFile(path, file.bytes); break;
      case ForgedKind::kFifo: ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); break;
      case ForgedKind::kLinkToDevZero: fs::create_symlink("/dev/zero", path); break;
    }
  }

  // Two links a level, each to the next level, 24 levels down.
  void PutFanOut() {
    const fs::path fan = Resource("image/fan");
    for (int level = 0; level < 24; ++level) {
      const fs::path here = fan / ("level" + std::to_string(level));
      fs::create_directories(here);
      const std::string next = "../level" + std::to_string(level + 1);
      fs::create_directory_symlink(next, here / "a");
      fs::create_directory_symlink(next, here / "b");
    }
    fs::create_directories(fan / "level24");
  }
};

TEST_F(E2eHostileFiles, TheTitleComesWithinSecondsAndEndStillEndsTheGame) {
  CopyOurResources(GameFolder());
  for (const ForgedFile& file : test_support::ForgedFiles()) {
    PutForged(file);
  }
  PutFanOut();
  const std::string sheet = test_support::MakeSolidBmp(64, 64, 0x204060);
  WriteFile(Resource("image/[8000,8000]dust.bmp"), sheet);
  WriteFile(Resource("image/[257,256]many.bmp"), test_support::MakeSolidBmp(514, 256, 0x204060));

  const auto started = std::chrono::steady_clock::now();
  StartGame();
  ASSERT_TRUE(Sees(ShowsLogo, 15)) << "no logo\n" << game->Stderr();
  const double toLogo = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  EXPECT_LT(toLogo, 10) << "the start waited on a forged file";
  keys->Press("z");
  ASSERT_TRUE(Sees([](const Picture& p) { return ShowsTitle(p, 0); })) << "no title after the logo";

  const long peak = PeakResidentKiB(game->Pid());
  EXPECT_GT(peak, 0);
  EXPECT_LT(peak, 1024L * 1024) << "peak resident KiB";

  keys->Press("Up");
  ASSERT_TRUE(Sees([](const Picture& p) { return ShowsTitle(p, 2); })) << "the marker did not go round to END";
  keys->Press("z");
  EXPECT_EQ(game->WaitForExit(30), std::optional<int>(0)) << "END did not end the game with 0";

  const std::string said = game->Stderr();
  for (const ForgedFile& file : test_support::ForgedFiles()) {
    const std::string line =
        "Lumen Drift Zero: resource/" + std::string(file.folder) + "/" + file.name + " " + file.reason;
    EXPECT_NE(said.find(line), std::string::npos) << line << "\n" << said;
  }
  EXPECT_NE(said.find("[257,256]many.bmp asks for 65792 pieces"), std::string::npos) << said;
  EXPECT_NE(said.find("[8000,8000]dust.bmp asks for pieces smaller than a pixel"), std::string::npos) << said;
}

}  // namespace
}  // namespace e2e
