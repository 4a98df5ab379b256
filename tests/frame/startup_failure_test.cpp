// Start-up failures end the process, so they are watched from a child: the
// probe builds a SYSTEM from the folders it is given.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/media_files.h"
#include "support/temp_folder.h"

namespace {

using test_support::TempFolder;

// The status stays -1 when the child did not exit by itself, for instance when a signal ended it,
// so an abort can never pass for status 1.
struct ChildResult {
  int exitStatus = -1;
  std::string standardError;
};

// The child inherits the working directory, so relative folder names mean the same to both
// processes. The single quotes let paths contain spaces, but a path with a single quote in it
// would break the command. Standard error goes through a file because std::system returns only a
// status.
ChildResult RunProbe(const std::string& image, const std::string& music, const std::string& config) {
  const std::string command = std::string("'") + LDZ_FRAME_PROBE + "' '" + image + "' '" + music + "' '" + config +
                              "' 2> probe-stderr.txt > /dev/null";
  const int status = std::system(command.c_str());
  ChildResult result;
  // std::system returns a wait status, not the exit code itself; the code may be taken out only
  // after WIFEXITED holds.
  if (WIFEXITED(status)) {
    result.exitStatus = WEXITSTATUS(status);
  }
  result.standardError = TempFolder::ReadFile("probe-stderr.txt");
  return result;
}

// Gives each test three valid folders; a test then causes one failure by passing a different name
// or by blocking one file.
class StartupFailure : public testing::Test {
 protected:
  StartupFailure() {
    TempFolder::MakeFolder("resource/image");
    TempFolder::MakeFolder("resource/music");
    TempFolder::MakeFolder("resource/config");
  }
  // Members are constructed before the constructor's body runs, so the temporary folder is already
  // in place when the three folders are made in it.
  TempFolder folder;
};

TEST_F(StartupFailure, GoodFoldersStartCleanly) {
  TempFolder::WriteFile("resource/image/a.bmp", test_support::MakeSolidBmp(4, 4, 0x123456));
  const ChildResult result = RunProbe("resource/image", "resource/music", "resource/config");
  EXPECT_EQ(result.exitStatus, 0) << result.standardError;
  EXPECT_EQ(result.standardError.find("[ERROR]"), std::string::npos) << result.standardError;
}

// The catalogue hands the listing its folder with the final "/" already added,
// so that is the text the message names.
TEST_F(StartupFailure, MissingImageFolderIsNamed) {
  const ChildResult result = RunProbe("resource/nothing", "resource/music", "resource/config");
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_NE(result.standardError.find("[ERROR]ファイル一覧を取得できませんでした\n>resource/nothing/"),
            std::string::npos)
      << result.standardError;
  EXPECT_FALSE(std::filesystem::exists("resource/config/image.txt")) << "no catalogue is built";
}

TEST_F(StartupFailure, MissingMusicFolderEndsAfterTheImages) {
  // Images are catalogued before sounds, so the image log checked below exists although start-up
  // fails.
  const ChildResult result = RunProbe("resource/image", "resource/silence/", "resource/config");
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_NE(result.standardError.find("[ERROR]ファイル一覧を取得できませんでした\n>resource/silence/"),
            std::string::npos)
      << result.standardError;
  EXPECT_TRUE(std::filesystem::exists("resource/config/img_error.txt"));
}

TEST_F(StartupFailure, MissingConfigFolderShowsBothMessages) {
  const ChildResult result = RunProbe("resource/image", "resource/music", "resource/noconfig");
  EXPECT_EQ(result.exitStatus, 1);
  const std::string message = "[ERROR]ファイルオープンに失敗しました.\n>resource/noconfig/image.txt";
  const auto first = result.standardError.find(message);
  // Must stop the test when nothing is found: npos plus the message's length would wrap round to a
  // small offset and make the second search meaningless.
  ASSERT_NE(first, std::string::npos) << result.standardError;
  // Searching from the end of the first match demands a second, separate copy of the message.
  EXPECT_NE(result.standardError.find(message, first + message.size()), std::string::npos)
      << "the list cannot be written, then cannot be read: " << result.standardError;
}

// A folder where a list file belongs can be neither written nor read: the
// same two messages as a missing configuration folder, and status 1, never an abort.
TEST_F(StartupFailure, FolderInPlaceOfAListFileEndsWith1) {
  TempFolder::WriteFile("resource/image/a.bmp", test_support::MakeSolidBmp(4, 4, 0x123456));
  // With sound.txt blocked, the image catalogue has to succeed first, so the two rounds fail at
  // different stages.
  for (const std::string list : {"image.txt", "sound.txt"}) {
    SCOPED_TRACE(list);
    TempFolder::MakeFolder("resource/config/" + list);
    const ChildResult result = RunProbe("resource/image", "resource/music", "resource/config");
    EXPECT_EQ(result.exitStatus, 1) << result.standardError;
    const std::string message = "[ERROR]ファイルオープンに失敗しました.\n>resource/config/" + list;
    const auto first = result.standardError.find(message);
    ASSERT_NE(first, std::string::npos) << result.standardError;
    EXPECT_NE(result.standardError.find(message, first + message.size()), std::string::npos) << result.standardError;
    // Clears the way for the next round, which would otherwise stop at image.txt again and never
    // reach sound.txt.
    std::filesystem::remove("resource/config/" + list);
  }
}

}  // namespace
