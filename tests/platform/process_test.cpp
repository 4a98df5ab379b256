// What only a fresh process can show: start-up without a display, and a
// closed window that stays closed.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform_test_support.h"

namespace {

using namespace platform_test;

// RunProbe starts the probe program through the shell and returns its exit status together with
// what it wrote to standard error. The tests then compare the status and use the error text to
// explain a failure.
struct ChildResult {
  int exitStatus = -1;
  std::string standardError;
};

ChildResult RunProbe(const std::string& environment, const std::string& mode) {
  TempFolder folder;
  std::string errors = folder.File("stderr.txt");
  std::string command = environment + " " + LDZ_PLATFORM_PROBE + " " + mode + " 2>" + errors;
  int status = std::system(command.c_str());
  ChildResult result;
  // A shell that did not exit normally gives -1, which no real exit status (0 to 255) can equal.
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::stringstream text;
  text << std::ifstream(errors).rdbuf();
  result.standardError = text.str();
  return result;
}

TEST(Process, StartWithoutADisplayFailsWithMinusOneAndSaysWhy) {
  // Without these variables SDL finds no display and no driver chosen for it.
  ChildResult child = RunProbe("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "start");
  EXPECT_EQ(child.exitStatus, 255);  // -1
  EXPECT_NE(child.standardError.find("display"), std::string::npos) << child.standardError;
}

TEST(Process, ClosedWindowIsReportedByEveryLaterMessagePass) {
  ChildResult child = RunProbe("env", "quit");
  EXPECT_EQ(child.exitStatus, 0) << child.standardError;
}

TEST(Process, ClosingTheWindowWhileTheSettingsAreOpenEndsTheGame) {
  // The shell splits the mode into two arguments.
  ChildResult child = RunProbe("env", "quit settings");
  EXPECT_EQ(child.exitStatus, 0) << child.standardError;
}

}  // namespace
