// Starting where the game cannot: without its configuration folder, without
// its image folder, and without any display. Each ends with the status and
// the message a player would be given.
#include <gtest/gtest.h>

#include "e2e/play_session.h"
#include "support/media_files.h"

namespace e2e {
namespace {

class E2eStartupFailure : public PlaySession {
 protected:
  // Confirms every message box the game shows, until it ends; how many were shown.
  int ConfirmMessagesUntilExit(std::optional<int>* status) {
    int confirmed = 0;
    WaitFor(
        [&] {
          for (const std::string& box : WindowsNamed(display.Name(), "message")) {
            RunCommand({"xdotool", "key", "--window", box, "Return"}, {{"DISPLAY", display.Name()}});
            ++confirmed;
            // The same window id can come back for the next box; let this one go first.
            Sleep(0.3);
          }
          return !game->Running();
        },
        30);
    *status = game->WaitForExit(5);
    return confirmed;
  }
};

TEST_F(E2eStartupFailure, MissingConfigurationFolderShowsTwoMessagesAndEndsWith1) {
  WriteFile(GameFolder() / "resource/image/logo.bmp", test_support::MakeSolidBmp(4, 4, 0));
  WriteFile(GameFolder() / "resource/music/decide.wav", test_support::MakeWav());
  StartGame();

  std::optional<int> status;
  EXPECT_EQ(ConfirmMessagesUntilExit(&status), 2) << "cannot write the list, then cannot read it";
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 1);
  const std::string message = "message: [ERROR]ファイルオープンに失敗しました.\n>resource/config/image.txt\n";
  EXPECT_NE(game->Stderr().find(message + message), std::string::npos) << game->Stderr();
  EXPECT_FALSE(fs::exists(GameFolder() / "resource/config"));
}

TEST_F(E2eStartupFailure, MissingImageFolderNamesItAndEndsWith1) {
  fs::create_directories(GameFolder() / "resource/config");
  WriteFile(GameFolder() / "resource/music/decide.wav", test_support::MakeWav());
  StartGame();

  std::optional<int> status;
  EXPECT_EQ(ConfirmMessagesUntilExit(&status), 1);
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 1);
  EXPECT_NE(game->Stderr().find("message: [ERROR]ファイル一覧を取得できませんでした\n>resource/image/\n"),
            std::string::npos)
      << game->Stderr();
  EXPECT_FALSE(fs::exists(GameFolder() / "resource/config/image.txt")) << "no list without a listing";
}

TEST(E2eNoDisplay, EndsWithMinusOneAndSaysWhy) {
  const ScratchFolder scratch;
  const fs::path folder = scratch.Root() / "game";
  CopyOurResources(folder);
  GameProcess game(folder, {{"DISPLAY", std::nullopt},
                            {"WAYLAND_DISPLAY", std::nullopt},
                            {"SDL_VIDEODRIVER", std::nullopt}});
  ASSERT_TRUE(game.Started());
  const std::optional<int> status = game.WaitForExit(30);
  ASSERT_TRUE(status.has_value()) << "the game kept running without a display";
  EXPECT_EQ(*status, 255) << "main returns -1";
  EXPECT_NE(game.Stderr().find("no display"), std::string::npos) << game.Stderr();
  EXPECT_FALSE(fs::exists(folder / "resource/config/image.txt")) << "no game is made without a display";
}

}  // namespace
}  // namespace e2e
