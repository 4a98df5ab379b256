/*
 * Builds small folder trees on disk and compares everything GetFileList returns for them, order
 * included, so an extra, missing or misplaced path fails a test. The trees are written through
 * TempFolder's static helpers, and both they and GetFileList get relative paths. The later tests
 * add symbolic links and a very large folder, where the walk has to end by itself.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "frame/file_list.h"
#include "support/temp_folder.h"

namespace {

using test_support::TempFolder;
using Paths = std::vector<std::string>;

class FileList : public testing::Test {
 protected:
  // gtest constructs a new fixture for each test, so each one has its own TempFolder for as long
  // as it runs.
  TempFolder folder;
};

TEST_F(FileList, DepthFirstInByteOrderWithoutHiddenFiles) {
  TempFolder::WriteFile("resource/image/b.png", "");
  TempFolder::WriteFile("resource/image/a.png", "");
  TempFolder::WriteFile("resource/image/.c.png", "");
  // A folder is sorted among the files by its name: the contents of sub come after b.png and
  // before zz.png, not after all the files.
  TempFolder::WriteFile("resource/image/sub/b.png", "");
  TempFolder::WriteFile("resource/image/sub/deeper/d.png", "");
  TempFolder::WriteFile("resource/image/Z.png", "");
  TempFolder::WriteFile("resource/image/[2,2]x.png", "");
  TempFolder::WriteFile("resource/image/zz.png", "");
  // "Z" (0x5A) < "[" (0x5B) < "a" (0x61): byte order, not case-folded.
  EXPECT_EQ(GetFileList("resource/image"), (Paths{
                                               "resource/image/Z.png",
                                               "resource/image/[2,2]x.png",
                                               "resource/image/a.png",
                                               "resource/image/b.png",
                                               "resource/image/sub/b.png",
                                               "resource/image/sub/deeper/d.png",
                                               "resource/image/zz.png",
                                           }));
}

TEST_F(FileList, HiddenFoldersAreEnteredButHiddenFilesAreNot) {
  TempFolder::WriteFile("res/.cache/kept.png", "");
  // The leading dot counts only in the file's own name; the one in .cache does not hide kept.png.
  TempFolder::WriteFile("res/.cache/.gone.png", "");
  EXPECT_EQ(GetFileList("res"), (Paths{"res/.cache/kept.png"}));
}

TEST_F(FileList, FinalSlashIsNotDoubled) {
  TempFolder::WriteFile("res/a.png", "");
  TempFolder::WriteFile("res/sub/b.png", "");
  const Paths expected{"res/a.png", "res/sub/b.png"};
  EXPECT_EQ(GetFileList("res"), expected);
  EXPECT_EQ(GetFileList("res/"), expected);
}

TEST_F(FileList, FoldersWithoutFilesGiveAnEmptyList) {
  TempFolder::MakeFolder("res/empty/inner");
  TempFolder::MakeFolder("res/other");
  EXPECT_TRUE(GetFileList("res").empty());
}

TEST_F(FileList, EmptyFolderTextListsTheWorkingFolderWithoutPrefix) {
  // Joining with a slash here would give "/a.png", a path from the root.
  TempFolder::WriteFile("a.png", "");
  TempFolder::WriteFile("sub/b.png", "");
  EXPECT_EQ(GetFileList(""), (Paths{"a.png", "sub/b.png"}));
}

TEST_F(FileList, BackslashesInTheFolderTextStay) {
  // One folder whose name contains a backslash, not name inside odd.
  TempFolder::WriteFile("odd\\name/a.png", "");
  EXPECT_EQ(GetFileList("odd\\name"), (Paths{"odd\\name/a.png"}));
}

}  // namespace

namespace {

TEST_F(FileList, LinkedFoldersAreFollowedButALoopIsNot) {
  TempFolder::WriteFile("shared/s.png", "");
  TempFolder::WriteFile("res/a.png", "");
  // A relative link target is resolved from the folder holding the link, so this is the shared
  // beside res. The listing keeps the link's path, not the target's.
  std::filesystem::create_directory_symlink("../shared", "res/linked");
  std::filesystem::create_directory_symlink(".", "res/up");   // back to res itself
  EXPECT_EQ(GetFileList("res"), (Paths{"res/a.png", "res/linked/s.png"}));
}

// Two links in each of 24 levels, every one to the next level: listed by
// paths that would be 2^24 walks; listed by folders, each level once.
TEST_F(FileList, LinksFanningOutListEachFolderOnce) {
  constexpr int kLevels = 24;
  for (int level = 0; level <= kLevels; ++level) {
    TempFolder::MakeFolder("level" + std::to_string(level));
  }
  TempFolder::WriteFile("level24/deep.png", "");
  for (int level = 0; level < kLevels; ++level) {
    const std::string next = "../level" + std::to_string(level + 1);
    std::filesystem::create_directory_symlink(next, "level" + std::to_string(level) + "/a");
    std::filesystem::create_directory_symlink(next, "level" + std::to_string(level) + "/b");
  }
  // "a" sorts before "b", so each level is first reached through a, and the b links then lead to
  // folders already listed.
  std::string once = "level0";
  for (int level = 0; level < kLevels; ++level) once += "/a";
  EXPECT_EQ(GetFileList("level0"), (Paths{once + "/deep.png"}));
}

TEST_F(FileList, TheWalkStopsAtTwentyThousandEntriesAndSaysSo) {
  // Starting at 100000 gives every name six digits, so byte order is number order and the 20000th
  // name is 100000 + 19999 = 119999.
  for (int i = 0; i < 20005; ++i) {
    TempFolder::WriteFile("many/" + std::to_string(100000 + i) + ".png", "");
  }
  testing::internal::CaptureStderr();
  const Paths listed = GetFileList("many");
  // Capture ends before the assertions, since a failed ASSERT leaves the test at once.
  const std::string said = testing::internal::GetCapturedStderr();
  ASSERT_EQ(listed.size(), 20000u);
  EXPECT_EQ(listed.back(), "many/119999.png");
  EXPECT_NE(said.find("many holds more than 20000 entries"), std::string::npos) << said;
}

}  // namespace
