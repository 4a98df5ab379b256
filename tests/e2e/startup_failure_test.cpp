// Starting where the game cannot: without its configuration folder, without
// its image folder, and without any display. Each ends with the status and
// the message a player would be given.
#include <gtest/gtest.h>

#include "e2e/play_session.h"
#include "support/media_files.h"

namespace e2e {
namespace {

// How a message is shown and confirmed: the native box where the X server has
// its core fonts, else our own box in the game's window, confirmed each way a
// player can.
enum class Confirm { kNativeBox, kOwnBoxEnter, kOwnBoxZ, kOwnBoxClick, kOwnBoxClose };

const char* NameOf(Confirm confirm) {
  const char* names[] = {"NativeBox", "OwnBoxEnter", "OwnBoxZ", "OwnBoxClick", "OwnBoxClose"};
  return names[static_cast<int>(confirm)];
}

void PrintTo(Confirm confirm, std::ostream* out) { *out << NameOf(confirm); }

std::string NameOfParam(const testing::TestParamInfo<Confirm>& info) { return NameOf(info.param); }

class E2eStartupFailure : public PlaySession, public testing::WithParamInterface<Confirm> {
 protected:
  E2eStartupFailure()
      : PlaySession(GetParam() == Confirm::kNativeBox ? CoreFonts::kInstalled : CoreFonts::kBuiltInOnly) {}

  // Confirms every message box the game shows, until it ends; how many were shown.
  int ConfirmMessagesUntilExit(std::optional<int>* status) {
    int confirmed = 0;
    WaitFor(
        [&] {
          for (const std::string& box : WindowsNamed(display.Name(), "message")) {
            ConfirmBox(box);
            ++confirmed;
            // The same window can come back as the next box: wait until this
            // one has gone, which the game's next message or its end shows.
            WaitFor([&] { return !game->Running() || MessagesWritten() > confirmed; }, 10);
          }
          return !game->Running();
        },
        30);
    *status = game->WaitForExit(5);
    return confirmed;
  }

 private:
  // Every box writes its text to standard error first.
  int MessagesWritten() const {
    const std::string written = game->Stderr();
    int count = 0;
    for (auto at = written.find("message: "); at != std::string::npos; at = written.find("message: ", at + 1)) {
      ++count;
    }
    return count;
  }

  // Our own box is the game's window itself, captioned "message" while it shows.
  void ConfirmBox(const std::string& box) {
    const bool ownBox = WindowGeometryOf(display.Name(), box).width == 1280;
    EXPECT_EQ(ownBox, GetParam() != Confirm::kNativeBox) << "the native box shows exactly when the fonts are there";
    const EnvChanges env = {{"DISPLAY", display.Name()}};
    switch (GetParam()) {
      case Confirm::kNativeBox:
        RunCommand({"xdotool", "key", "--window", box, "Return"}, env);
        break;
      case Confirm::kOwnBoxEnter:
        RunCommand({"xdotool", "key", "Return"}, env);
        break;
      case Confirm::kOwnBoxZ:
        RunCommand({"xdotool", "key", "z"}, env);
        break;
      case Confirm::kOwnBoxClick:
        // The OK button: centred, just below the middle of the 1280x720 window.
        RunCommand({"xdotool", "mousemove", "--window", box, "640", "396", "click", "1"}, env);
        break;
      case Confirm::kOwnBoxClose:
        game->Terminate();   // the window's close request
        break;
    }
  }
};

// Named E2e... like every end-to-end test, which the sanitizer run leaves out.
INSTANTIATE_TEST_SUITE_P(E2e, E2eStartupFailure,
                         testing::Values(Confirm::kNativeBox, Confirm::kOwnBoxEnter, Confirm::kOwnBoxZ,
                                         Confirm::kOwnBoxClick, Confirm::kOwnBoxClose),
                         NameOfParam);

TEST_P(E2eStartupFailure, MissingConfigurationFolderShowsTwoMessagesAndEndsWith1) {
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

TEST_P(E2eStartupFailure, MissingImageFolderNamesItAndEndsWith1) {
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
