// The player's settings on the real game, with its settings file in a
// scratch XDG_CONFIG_HOME: the overlay turns the music down and the file
// keeps it for the next start, where the title music is silent while the
// effects still sound; a key bound in the file replaces the game's own; a
// fullscreen start; and a file of random bytes that changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>

#include "e2e/audio_record.h"
#include "e2e/play_session.h"
#include "e2e/screen_judges.h"

namespace e2e {
namespace {

class E2eSettings : public PlaySession {
 protected:
  fs::path ConfigHome() const { return scratch.Root() / "config-home"; }
  fs::path SettingsFile() const { return ConfigHome() / "lumen-drift-zero" / "settings.ini"; }
  fs::path Recording() const { return scratch.Root() / "output.raw"; }

  void Start(EnvChanges env = {}) {
    env.emplace("XDG_CONFIG_HOME", ConfigHome().string());
    StartGame(env);
  }

  void ToTheTitle() {
    ASSERT_TRUE(Sees(ShowsLogo, 15)) << "no logo\n" << game->Stderr();
    keys->Press("z");
    ASSERT_TRUE(Sees([](const Picture& p) { return ShowsTitle(p, 0); })) << "no title";
  }

  void EndGame() {
    ASSERT_TRUE(game->Running()) << game->Stderr();
    game->Terminate();
    EXPECT_EQ(game->WaitForExit(15), 0) << game->Stderr();
  }
};

int LinesNaming(const std::string& text, const std::string& name) {
  std::istringstream lines(text);
  int count = 0;
  for (std::string line; std::getline(lines, line);) {
    count += line.find(name) != std::string::npos ? 1 : 0;
  }
  return count;
}

TEST_F(E2eSettings, MusicTurnedOffInTheOverlayStaysOffAtTheNextStartWhileEffectsSound) {
  CopyOurResources(GameFolder());
  Start();
  ToTheTitle();
  keys->Press("F1");
  keys->Tap("Left", 10);
  keys->Press("Escape");
  ASSERT_TRUE(WaitFor([&] { return ReadFile(SettingsFile()).find("music_volume = 0") != std::string::npos; }, 10))
      << "the file says:\n" << ReadFile(SettingsFile()) << game->Stderr();
  keys->Press("Down");
  EXPECT_TRUE(Sees([](const Picture& p) { return ShowsTitle(p, 1); })) << "the game goes on after the overlay";
  EndGame();

  Start({{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", Recording().string()}});
  ToTheTitle();
  // The title music has been playing since the title came in: two more seconds of it.
  const std::int64_t titleShown = RecordedFrames(Recording());
  ASSERT_TRUE(WaitFor([&] { return RecordedFrames(Recording()) > titleShown + 2 * kAudioRate; }, 20))
      << "nothing recorded; is SDL's disk audio driver there?\n" << game->Stderr();
  EXPECT_FALSE(FirstSound(ReadRawSamples(Recording())).has_value()) << "the title music is heard";
  keys->Press("Down");   // the cursor's effect
  EXPECT_TRUE(WaitFor([&] { return FirstSound(ReadRawSamples(Recording())).has_value(); }, 10))
      << "the effect is not heard";
  EndGame();
}

TEST_F(E2eSettings, XBoundToQInTheFileLetsQEndTheGameWhileXDoesNothing) {
  CopyOurResources(GameFolder());
  WriteFile(SettingsFile(), "[keys]\nX = Q\n");
  Start();
  ToTheTitle();
  keys->Press("x");
  keys->Press("x");
  Sleep(0.5);
  EXPECT_TRUE(Sees([](const Picture& p) { return ShowsTitle(p, 0); }, 5)) << "X moved the marker";
  keys->Press("q");
  ASSERT_TRUE(Sees([](const Picture& p) { return ShowsTitle(p, 2); }, 5)) << "Q did not cancel";
  keys->Press("q");
  EXPECT_EQ(game->WaitForExit(20), 0) << "a second Q did not end the game\n" << game->Stderr();
}

TEST_F(E2eSettings, ARandomFileLeavesTheDefaultsOneLineAndTheFileAsItWas) {
  CopyOurResources(GameFolder());
  std::mt19937 random(2024);
  std::string bytes(4096, '\0');
  std::generate(bytes.begin(), bytes.end(), [&] { return static_cast<char>(random()); });
  WriteFile(SettingsFile(), bytes);
  Start();
  ToTheTitle();
  EndGame();
  EXPECT_EQ(LinesNaming(game->Stderr(), SettingsFile().string()), 1) << game->Stderr();
  EXPECT_EQ(ReadFile(SettingsFile()), bytes) << "the file was changed";
}

// On a desktop larger than the window, so that fullscreen shows.
TEST(E2eSettingsDisplay, FullscreenInTheFileOpensFullscreen) {
  ASSERT_FALSE(BinaryPath().empty()) << "LDZ_BINARY is not set";
  VirtualDisplay display("1920x1080x24");
  ASSERT_TRUE(display.Ready()) << "Xvfb did not start";
  ScratchFolder scratch;
  const fs::path folder = scratch.Root() / "game";
  const fs::path settings = scratch.Root() / "config-home" / "lumen-drift-zero" / "settings.ini";
  CopyOurResources(folder);
  WriteFile(settings, "[display]\nfullscreen = true\n");
  GameProcess game(folder, {{"DISPLAY", display.Name()},
                            {"SDL_VIDEODRIVER", std::nullopt},
                            {"XDG_CONFIG_HOME", (scratch.Root() / "config-home").string()}});
  ASSERT_TRUE(game.Started());
  const WindowGeometry screen{0, 0, 1920, 1080};
  WindowGeometry seen;
  WaitFor(
      [&] {
        const std::vector<std::string> ids = WindowsNamed(display.Name(), "Lumen Drift Zero");
        seen = ids.size() == 1 ? WindowGeometryOf(display.Name(), ids.front()) : WindowGeometry{};
        return seen == screen || !game.Running();
      },
      20, 0.1);
  EXPECT_EQ(seen, screen) << game.Stderr();
  game.Terminate();
  EXPECT_EQ(game.WaitForExit(15), 0) << game.Stderr();
  EXPECT_EQ(ReadFile(settings), "[display]\nfullscreen = true\n") << "nothing changed, so nothing was written";
}

}  // namespace
}  // namespace e2e
