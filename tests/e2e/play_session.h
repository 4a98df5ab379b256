// One run of the real game under its own X server, from a scratch folder the
// test fills: the keyboard, screenshots until a screen shows, and the files
// the game writes.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "e2e/e2e_support.h"

namespace e2e {

class PlaySession : public testing::Test {
 protected:
  explicit PlaySession(CoreFonts fonts = CoreFonts::kInstalled) : display("1280x720x24", fonts) {}

  void SetUp() override {
    ASSERT_FALSE(BinaryPath().empty()) << "LDZ_BINARY is not set";
    ASSERT_TRUE(display.Ready()) << "Xvfb did not start";
    keys = std::make_unique<Keyboard>(display.Name());
    fs::create_directories(GameFolder());
  }

  fs::path GameFolder() const { return scratch.Root() / "game"; }
  fs::path Config(const std::string& name) const { return GameFolder() / "resource" / "config" / name; }

  // Starts the game on our display; SDL_VIDEODRIVER stays unset, as a player has it.
  void StartGame(EnvChanges env = {}) {
    env.emplace("DISPLAY", display.Name());
    env.emplace("SDL_VIDEODRIVER", std::nullopt);
    game = std::make_unique<GameProcess>(GameFolder(), env);
    ASSERT_TRUE(game->Started());
    // Keys pressed before the window exists go nowhere. A message shown at
    // start-up may already have given the game's window its caption.
    WaitFor(
        [&] {
          return !game->Running() || !WindowsNamed(display.Name(), "Lumen Drift Zero").empty() ||
                 !WindowsNamed(display.Name(), "message").empty();
        },
        20);
  }

  // Starts `program` (the installed launcher, say) in `folder`; the game it
  // starts runs, and so takes its screenshots, in `gameWorkFolder`.
  void StartProgram(const std::string& program, const fs::path& folder, const fs::path& gameWorkFolder,
                    EnvChanges env) {
    env.emplace("DISPLAY", display.Name());
    env.emplace("SDL_VIDEODRIVER", std::nullopt);
    screenshotFolder = gameWorkFolder;
    game = std::make_unique<GameProcess>(folder, env, program);
    ASSERT_TRUE(game->Started());
    WaitFor([&] { return !game->Running() || !WindowsNamed(display.Name(), "Lumen Drift Zero").empty(); }, 20);
  }

  // Screenshots until one shows what `shows` looks for; the last one taken.
  std::optional<Picture> ScreenUntil(const std::function<bool(const Picture&)>& shows, double seconds) {
    std::optional<Picture> last;
    WaitFor(
        [&] {
          if (!game->Running()) return true;
          last = TakeScreenshot(*keys, screenshotFolder.empty() ? GameFolder() : screenshotFolder);
          return last && shows(*last);
        },
        seconds, 0.0);
    return last;
  }

  bool Sees(const std::function<bool(const Picture&)>& shows, double seconds = 20) {
    const std::optional<Picture> picture = ScreenUntil(shows, seconds);
    return picture && shows(*picture);
  }

  ScratchFolder scratch;
  VirtualDisplay display;
  std::unique_ptr<Keyboard> keys;
  std::unique_ptr<GameProcess> game;
  fs::path screenshotFolder;   // empty: the game's folder
};

}  // namespace e2e
