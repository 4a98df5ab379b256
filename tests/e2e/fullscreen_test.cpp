// The real game on desktops larger than its window, with no window manager:
// it opens at the largest whole multiple of 1280x720 that fits, F11 and
// Alt+Enter fill the screen and bring the window back at the size it had,
// and the game's own picture stays 1280x720 throughout.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "e2e/e2e_support.h"
#include "e2e/screen_judges.h"

namespace e2e {
namespace {

using Geometry = WindowGeometry;

// Size of the game's window and its place on the screen, as the X server has them.
class Desktop {
 public:
  explicit Desktop(const std::string& screen) : display(screen) {}

  std::optional<Geometry> GameWindow() const {
    const std::vector<std::string> ids = WindowsNamed(display.Name(), "Lumen Drift Zero");
    if (ids.size() != 1) return std::nullopt;
    return WindowGeometryOf(display.Name(), ids.front());
  }

  // Waits until the window has this geometry; the last one seen.
  std::optional<Geometry> WaitForWindow(const Geometry& wanted, double seconds = 10) const {
    std::optional<Geometry> seen;
    WaitFor(
        [&] {
          seen = GameWindow();
          return seen && *seen == wanted;
        },
        seconds, 0.1);
    return seen;
  }

  VirtualDisplay display;
};

class E2eFullscreen : public testing::Test {
 protected:
  void Start(const std::string& screen) {
    ASSERT_FALSE(BinaryPath().empty()) << "LDZ_BINARY is not set";
    desktop = std::make_unique<Desktop>(screen);
    ASSERT_TRUE(desktop->display.Ready()) << "Xvfb did not start";
    keys = std::make_unique<Keyboard>(desktop->display.Name());
    fs::create_directories(GameFolder());
    CopyOurResources(GameFolder());
    game = std::make_unique<GameProcess>(
        GameFolder(), EnvChanges{{"DISPLAY", desktop->display.Name()}, {"SDL_VIDEODRIVER", std::nullopt}});
    ASSERT_TRUE(game->Started());
    ASSERT_TRUE(WaitFor([&] { return !game->Running() || desktop->GameWindow().has_value(); }, 20))
        << game->Stderr();
  }

  void PressAltEnter() {
    keys->Down("Alt_L");
    keys->Press("Return");
    keys->Up("Alt_L");
  }

  // Closes the window as a player would and expects the ordinary exit.
  void EndGame() {
    ASSERT_TRUE(game->Running()) << game->Stderr();
    game->Terminate();
    EXPECT_EQ(game->WaitForExit(15), 0) << game->Stderr();
  }

  fs::path GameFolder() const { return scratch.Root() / "game"; }

  ScratchFolder scratch;
  std::unique_ptr<Desktop> desktop;
  std::unique_ptr<Keyboard> keys;
  std::unique_ptr<GameProcess> game;
};

// 1920x1080 holds the 1280x720 window once, with room to spare, and no more.
TEST_F(E2eFullscreen, F11AndAltEnterFillTheScreenAndComeBack) {
  Start("1920x1080x24");
  const Geometry window{320, 180, 1280, 720};
  const Geometry screen{0, 0, 1920, 1080};
  EXPECT_EQ(desktop->WaitForWindow(window), window) << "opens centred at 1280x720";

  keys->Press("F11");
  EXPECT_EQ(desktop->WaitForWindow(screen), screen) << "F11 fills the screen";
  // The game's picture is still its 1280x720 back screen, and it runs on:
  // Z skips the logo to the title in fullscreen.
  keys->Press("z");
  std::optional<Picture> title;
  WaitFor(
      [&] {
        title = TakeScreenshot(*keys, GameFolder());
        return !game->Running() || (title && ShowsTitle(*title, 0));
      },
      20, 0.0);
  ASSERT_TRUE(title) << game->Stderr();
  EXPECT_EQ(title->width, 1280);
  EXPECT_EQ(title->height, 720);
  EXPECT_TRUE(ShowsTitle(*title, 0));
  keys->Press("F11");
  EXPECT_EQ(desktop->WaitForWindow(window), window) << "F11 again gives the window back";

  PressAltEnter();
  EXPECT_EQ(desktop->WaitForWindow(screen), screen) << "Alt+Enter fills the screen";
  PressAltEnter();
  EXPECT_EQ(desktop->WaitForWindow(window), window) << "Alt+Enter again gives the window back";
  // The game ran on through the toggles, still on its title.
  std::optional<Picture> after = TakeScreenshot(*keys, GameFolder());
  ASSERT_TRUE(after);
  EXPECT_TRUE(ShowsTitle(*after, 0));
  EndGame();
}

// 2600x1600 holds 2560x1440 with room for a title bar: the window opens
// doubled, and comes back from fullscreen doubled.
TEST_F(E2eFullscreen, LargeDesktopOpensAtTwiceTheSize) {
  Start("2600x1600x24");
  const Geometry window{20, 80, 2560, 1440};
  const Geometry screen{0, 0, 2600, 1600};
  EXPECT_EQ(desktop->WaitForWindow(window), window) << "opens centred at 2x";
  keys->Press("F11");
  EXPECT_EQ(desktop->WaitForWindow(screen), screen);
  keys->Press("F11");
  EXPECT_EQ(desktop->WaitForWindow(window), window) << "back at 2x, not 1x";
  EndGame();
}

}  // namespace
}  // namespace e2e
