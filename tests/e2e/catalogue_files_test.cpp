// A resource author's awkward folder: hidden files and folders, sub-folders,
// upper-case extensions, sheet tags, the same name twice, Japanese and spaces
// in names, a damaged picture and a damaged sound. The list files and logs the
// game writes at start are compared byte for byte (the time stamp by pattern).
#include <gtest/gtest.h>

#include <regex>

#include "e2e/play_session.h"
#include "support/media_files.h"

namespace e2e {
namespace {

using test_support::DamagedFile;
using test_support::MakeSolidBmp;
using test_support::MakeWav;

const std::regex kStampLine(R"(\d{4}/\d{2}/\d{2}/\d{2}:\d{2}:\d{2}\r\n)");

// The log without its first line, once that line has been checked as a time stamp.
std::string AfterStamp(const std::string& log) {
  const auto end = log.find("\r\n");
  if (end == std::string::npos || !std::regex_match(log.substr(0, end + 2), kStampLine)) {
    return "no time stamp line in: " + log;
  }
  return log.substr(end + 2);
}

class E2eCatalogueFiles : public PlaySession {
 protected:
  void Put(const std::string& path, const std::string& bytes) { WriteFile(GameFolder() / path, bytes); }

  // Runs the game until its main loop shows a frame (the catalogues are built
  // by then), then closes it as the window manager would.
  void RunUntilFirstFrame() {
    fs::create_directories(GameFolder() / "resource" / "config");
    fs::create_directories(GameFolder() / "resource" / "stage");
    StartGame();
    ASSERT_TRUE(TakeScreenshot(*keys, GameFolder()).has_value()) << game->Stderr();
    game->Terminate();
    EXPECT_EQ(game->WaitForExit(20), 0) << "a closed window ends the game with 0";
  }
};

TEST_F(E2eCatalogueFiles, AwkwardFolderGivesExactListsAndLogs) {
  const std::string picture = MakeSolidBmp(8, 8, 0x336699);
  Put("resource/image/.hidden.png", picture);
  Put("resource/image/.hiddendir/inner.png", picture);
  Put("resource/image/Logo.PNG", picture);
  Put("resource/image/[0,3]star.bmp", picture);
  Put("resource/image/[4,2]explosion.bmp", MakeSolidBmp(256, 64, 0x112233));
  Put("resource/image/a.b.png", picture);
  Put("resource/image/broken.png", DamagedFile());
  Put("resource/image/enemy.bmp", picture);
  Put("resource/image/notes.txt", "not a picture\r\n");
  Put("resource/image/sub/[2,2]enemy.bmp", picture);
  Put("resource/image/sub/deeper/c.bmp", picture);
  Put("resource/image/sub/enemy.bmp", picture);
  Put("resource/image/with space.bmp", picture);
  Put("resource/image/敵.bmp", picture);
  fs::create_directories(GameFolder() / "resource/image/empty");

  Put("resource/music/.hidden.wav", MakeWav());
  Put("resource/music/[1]jingle.wav", MakeWav());
  Put("resource/music/broken.wav", DamagedFile());
  Put("resource/music/cursor.wav", MakeWav());
  Put("resource/music/decide.WAV", MakeWav());
  Put("resource/music/readme.md", "notes\r\n");
  Put("resource/music/sub/cursor.wav", MakeWav());
  Put("resource/music/sub/shot2.wav", MakeWav());

  RunUntilFirstFrame();

  // Folders are listed in byte order of their names, depth first; hidden files
  // and extensions in capitals stay out; hidden folders are entered.
  EXPECT_EQ(ReadFile(Config("image.txt")),
            "inner\tresource/image/.hiddendir/inner.png\r\n"
            "[0,3]star\tresource/image/[0,3]star.bmp\r\n"
            "[4,2]explosion\tresource/image/[4,2]explosion.bmp\r\n"
            "a.b\tresource/image/a.b.png\r\n"
            "broken\tresource/image/broken.png\r\n"
            "enemy\tresource/image/enemy.bmp\r\n"
            "[2,2]enemy\tresource/image/sub/[2,2]enemy.bmp\r\n"
            "c\tresource/image/sub/deeper/c.bmp\r\n"
            "enemy\tresource/image/sub/enemy.bmp\r\n"
            "with space\tresource/image/with space.bmp\r\n"
            "敵\tresource/image/敵.bmp\r\n");
  // Only names taken twice are image failures; the damaged picture is not logged.
  EXPECT_EQ(AfterStamp(ReadFile(Config("img_error.txt"))),
            "以下の画像ファイルの読み込みに失敗\r\n"
            "resource/image/sub/[2,2]enemy.bmp\r\n"
            "resource/image/sub/enemy.bmp\r\n");

  // Sound names keep their brackets; a damaged sound and a second cursor are failures.
  EXPECT_EQ(ReadFile(Config("sound.txt")),
            "[1]jingle\tresource/music/[1]jingle.wav\r\n"
            "broken\tresource/music/broken.wav\r\n"
            "cursor\tresource/music/cursor.wav\r\n"
            "cursor\tresource/music/sub/cursor.wav\r\n"
            "shot2\tresource/music/sub/shot2.wav\r\n");
  EXPECT_EQ(AfterStamp(ReadFile(Config("sound_error.txt"))),
            "以下の音声ファイルの読み込みに失敗\r\n"
            "resource/music/broken.wav\r\n"
            "resource/music/sub/cursor.wav\r\n");
}

TEST_F(E2eCatalogueFiles, FoldersWithoutPicturesOrSoundsAreNamedInTheLogs) {
  Put("resource/image/readme.txt", "nothing to show\r\n");
  Put("resource/image/Shout.BMP", MakeSolidBmp(4, 4, 0));
  fs::create_directories(GameFolder() / "resource/music/empty");

  RunUntilFirstFrame();

  EXPECT_EQ(ReadFile(Config("image.txt")), "");
  EXPECT_EQ(ReadFile(Config("sound.txt")), "");
  EXPECT_EQ(AfterStamp(ReadFile(Config("img_error.txt"))),
            "読み込める画像は\r\nresource/image/\r\nにはありませんでした\r\n");
  EXPECT_EQ(AfterStamp(ReadFile(Config("sound_error.txt"))),
            "読み込める音声は\r\nresource/music/\r\nにはありませんでした\r\n");
}

// A list file from an earlier start is rewritten, never read as it stood.
TEST_F(E2eCatalogueFiles, AnOldListFileIsReplaced) {
  Put("resource/config/image.txt", "ghost\tresource/image/ghost.png\r\n");
  Put("resource/config/img_error.txt", "old log\r\n");
  Put("resource/image/logo.bmp", MakeSolidBmp(4, 4, 0xFF8800));
  Put("resource/music/decide.wav", MakeWav());

  RunUntilFirstFrame();

  EXPECT_EQ(ReadFile(Config("image.txt")), "logo\tresource/image/logo.bmp\r\n");
  EXPECT_EQ(AfterStamp(ReadFile(Config("img_error.txt"))), "画像の読み込みは正常に行われました\r\n");
}

}  // namespace
}  // namespace e2e
