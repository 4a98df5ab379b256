// Listing on Windows: the hidden attribute hides, and Japanese names cross the wide-string calls intact both ways, in a folder
// whose own path holds Japanese and a space.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

// On Windows a path made from a plain std::string is read in the system's code page, which would
// garble Japanese names. The u8string tells the path that the bytes are UTF-8.
fs::path Utf8Path(const std::string& utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8Of(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

class WindowsListing : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs going on at the same time out of each other's folder.
    folder_ = fs::temp_directory_path() / Utf8Path("ldz ゲーム " + std::to_string(GetCurrentProcessId()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  void MakeFile(const std::string& name) {
    std::FILE* file = _wfopen((folder_ / Utf8Path(name)).c_str(), L"wb");
    ASSERT_NE(file, nullptr);
    std::fputs("bytes", file);
    std::fclose(file);
  }

  // The result points into the given vector, so it holds only as long as the vector lives and is
  // not changed; it is nullptr when no entry has that name.
  const platform::FolderEntry* Find(const std::vector<platform::FolderEntry>& entries, const std::string& name) {
    auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.name == name; });
    return found == entries.end() ? nullptr : &*found;
  }

  fs::path folder_;
};

TEST_F(WindowsListing, HiddenByAttributeAndNamesInUtf8) {
  MakeFile("画像 一.png");
  MakeFile("secret.png");
  // The name has no leading dot, so only the attribute can make the entry hidden.
  ASSERT_TRUE(SetFileAttributesW((folder_ / L"secret.png").c_str(), FILE_ATTRIBUTE_HIDDEN));
  fs::create_directory(folder_ / Utf8Path("ステージ"));

  std::vector<platform::FolderEntry> entries;
  ASSERT_EQ(platform::ReadFolder(Utf8Of(folder_), &entries), 0);
  // Three entries means that the hidden file is listed and merely flagged, and that the folder's
  // own . and .. entries are left out.
  ASSERT_EQ(entries.size(), 3u);

  struct Expected {
    const char* name;
    bool hidden;
    bool folder;
  };
  const Expected table[] = {
      {"画像 一.png", false, false},
      {"secret.png", true, false},
      {"ステージ", false, true},
  };
  for (const Expected& expected : table) {
    const platform::FolderEntry* entry = Find(entries, expected.name);
    ASSERT_NE(entry, nullptr) << expected.name;
    EXPECT_EQ(entry->isHidden, expected.hidden) << expected.name;
    EXPECT_EQ(entry->isFolder, expected.folder) << expected.name;
  }
  platform::FolderId id;
  // The id found through the path must equal the one from the listing. Find can be dereferenced
  // below because the loop has already asserted that this entry exists.
  ASSERT_EQ(platform::IdentifyFolder(Utf8Of(folder_ / Utf8Path("ステージ")), &id), 0);
  EXPECT_EQ(Find(entries, "ステージ")->id, id);
}

TEST_F(WindowsListing, MissingFolderOrFileIsNoFolder) {
  MakeFile("画像.png");
  std::vector<platform::FolderEntry> entries;
  EXPECT_EQ(platform::ReadFolder(Utf8Of(folder_ / "absent"), &entries), -1);
  platform::FolderId id;
  // The file exists, so this checks that a path to something other than a folder is refused too.
  EXPECT_EQ(platform::IdentifyFolder(Utf8Of(folder_ / Utf8Path("画像.png")), &id), -1);
}

}  // namespace
