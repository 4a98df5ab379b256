// F11 and Alt+Enter toggle fullscreen and never reach the game's key state;
// the picture keeps its shape with black bars; the cursor rests out of sight
// in fullscreen; the window opens at a whole multiple of 1280x720.
#include <cstring>
#include <string>

#include "platform/window/cursor_autohide.h"
#include "platform/window/window_scale.h"
#include "platform_test_support.h"

namespace {

using namespace platform_test;

constexpr int kLeftAlt = 0x38;
constexpr int kReturn = 0x1C;

SDL_Window* GameWindow() {
  return SDL_GetWindowFromID(1);
}

bool IsFullscreen() {
  return (SDL_GetWindowFlags(GameWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void PushKey(SDL_Scancode scancode, bool down, Uint16 modifiers = KMOD_NONE, bool repeat = false) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.scancode = scancode;
  event.key.keysym.mod = modifiers;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
  ASSERT_EQ(platform::ProcessMessages(), 0);
}

// The codes the game would see down now, as "56 28 ".
std::string DownCodes() {
  unsigned char keys[256] = {};
  platform::GetKeyboardState(keys);
  std::string down;
  for (int code = 0; code < 256; ++code) {
    if (keys[code] != 0) {
      down += std::to_string(code) + " ";
    }
  }
  return down;
}

std::string Codes(std::initializer_list<int> codes) {
  std::string text;
  for (int code : codes) {
    text += std::to_string(code) + " ";
  }
  return text;
}

class Fullscreen : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::test::ReleaseAllInput();
    ASSERT_NE(GameWindow(), nullptr);
    ASSERT_FALSE(IsFullscreen());
  }
  void TearDown() override {
    if (IsFullscreen()) {
      SDL_SetWindowFullscreen(GameWindow(), 0);
    }
    SDL_SetWindowSize(GameWindow(), 1280, 720);
    platform::ProcessMessages();
    platform::Flip();
    platform::test::ReleaseAllInput();
  }
};

TEST_F(Fullscreen, F11TogglesAndNeverReachesTheKeyState) {
  PushKey(SDL_SCANCODE_F11, true);
  EXPECT_TRUE(IsFullscreen());
  EXPECT_EQ(DownCodes(), "");
  // Holding it repeats; that must not flip back and forth.
  PushKey(SDL_SCANCODE_F11, true, KMOD_NONE, true);
  EXPECT_TRUE(IsFullscreen());
  PushKey(SDL_SCANCODE_F11, false);
  EXPECT_EQ(DownCodes(), "");

  PushKey(SDL_SCANCODE_F11, true);
  EXPECT_FALSE(IsFullscreen());
  PushKey(SDL_SCANCODE_F11, false);
  EXPECT_EQ(DownCodes(), "");
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(GameWindow(), &width, &height);
  EXPECT_EQ(width, 1280);
  EXPECT_EQ(height, 720);
}

TEST_F(Fullscreen, AltEnterTogglesAndOnlyAltReachesTheKeyState) {
  PushKey(SDL_SCANCODE_LALT, true, KMOD_LALT);
  PushKey(SDL_SCANCODE_RETURN, true, KMOD_LALT);
  EXPECT_TRUE(IsFullscreen());
  EXPECT_EQ(DownCodes(), Codes({kLeftAlt}));
  PushKey(SDL_SCANCODE_RETURN, true, KMOD_LALT, true);
  PushKey(SDL_SCANCODE_RETURN, false, KMOD_LALT);
  EXPECT_EQ(DownCodes(), Codes({kLeftAlt}));

  // Back again, this time letting Alt go first: Enter's repeats and release
  // still belong to the toggle.
  PushKey(SDL_SCANCODE_RETURN, true, KMOD_RALT);
  EXPECT_FALSE(IsFullscreen());
  PushKey(SDL_SCANCODE_LALT, false);
  PushKey(SDL_SCANCODE_RETURN, true, KMOD_NONE, true);
  EXPECT_EQ(DownCodes(), "");
  PushKey(SDL_SCANCODE_RETURN, false);
  EXPECT_EQ(DownCodes(), "");
  EXPECT_FALSE(IsFullscreen());
}

TEST_F(Fullscreen, EnterWithoutAltStaysTheGames) {
  PushKey(SDL_SCANCODE_RETURN, true);
  EXPECT_EQ(DownCodes(), Codes({kReturn}));
  // Alt pressed while Enter is held: the repeats do not toggle, and the
  // release reaches the game so that Enter does not stick.
  PushKey(SDL_SCANCODE_LALT, true, KMOD_LALT);
  PushKey(SDL_SCANCODE_RETURN, true, KMOD_LALT, true);
  EXPECT_FALSE(IsFullscreen());
  PushKey(SDL_SCANCODE_RETURN, false, KMOD_LALT);
  EXPECT_EQ(DownCodes(), Codes({kLeftAlt}));
  PushKey(SDL_SCANCODE_LALT, false);
  EXPECT_EQ(DownCodes(), "");
  // The keypad's Enter is a key of the game's, Alt or not.
  PushKey(SDL_SCANCODE_KP_ENTER, true, KMOD_LALT);
  EXPECT_FALSE(IsFullscreen());
  EXPECT_EQ(DownCodes(), Codes({0x9C}));
}

// The fullscreen window takes the desktop's size (the dummy display's
// 1024x768), and the 16:9 picture sits between black bars that every flip
// paints again.
TEST_F(Fullscreen, PictureKeepsItsShapeBetweenBlackBars) {
  PaintScreen(kRed);
  platform::Flip();
  PushKey(SDL_SCANCODE_F11, true);
  PushKey(SDL_SCANCODE_F11, false);
  ASSERT_TRUE(IsFullscreen());
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(GameWindow(), &width, &height);
  SDL_DisplayMode desktop{};
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
  ASSERT_EQ(width, desktop.w);
  ASSERT_EQ(height, desktop.h);
  ASSERT_EQ(width, 1024) << "the checks below assume the dummy display's 1024x768";
  ASSERT_EQ(height, 768);

  // Something other than black in the bars' place, as a previous picture would leave.
  SDL_Surface* surface = SDL_GetWindowSurface(GameWindow());
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 255, 0));
  ASSERT_EQ(platform::Flip(), 0);
  // 1280x720 shrunk to 1024x576, centred: bars of 96 rows.
  for (int x : {0, 512, 1023}) {
    EXPECT_EQ(WindowPixel(GameWindow(), x, 0), kBlack);
    EXPECT_EQ(WindowPixel(GameWindow(), x, 95), kBlack);
    EXPECT_EQ(WindowPixel(GameWindow(), x, 96), kRed);
    EXPECT_EQ(WindowPixel(GameWindow(), x, 671), kRed);
    EXPECT_EQ(WindowPixel(GameWindow(), x, 672), kBlack);
    EXPECT_EQ(WindowPixel(GameWindow(), x, 767), kBlack);
  }
  EXPECT_EQ(platform::test::ReadPixel(640, 360), kRed);
}

TEST(Letterbox, WideWindowGetsBarsLeftAndRight) {
  SDL_Window* window = GameWindow();
  PaintScreen(kBlue);
  platform::Flip();
  SDL_SetWindowSize(window, 1600, 720);
  platform::ProcessMessages();
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 255, 0));
  ASSERT_EQ(platform::Flip(), 0);
  // 1280 wide at full height, centred: 160 columns each side.
  EXPECT_EQ(WindowPixel(GameWindow(), 0, 360), kBlack);
  EXPECT_EQ(WindowPixel(GameWindow(), 159, 360), kBlack);
  EXPECT_EQ(WindowPixel(GameWindow(), 160, 360), kBlue);
  EXPECT_EQ(WindowPixel(GameWindow(), 1439, 360), kBlue);
  EXPECT_EQ(WindowPixel(GameWindow(), 1440, 360), kBlack);
  EXPECT_EQ(WindowPixel(GameWindow(), 1599, 0), kBlack);
  SDL_SetWindowSize(window, 1280, 720);
  platform::ProcessMessages();
  platform::Flip();
}

TEST(CursorAutohide, ShowsInAWindowAndRestsOutOfSightInFullscreen) {
  struct Case {
    bool fullscreen;
    std::uint32_t now;
    std::uint32_t lastMovement;
    bool shows;
  };
  const Case cases[] = {
      {false, 50'000, 0, true},            // a window always shows it
      {true, 10'000, 10'000, true},        // just moved
      {true, 10'999, 10'000, true},        // still within the second
      {true, 11'000, 10'000, false},       // a second without movement
      {true, 500, 0xFFFF'FF00u, true},     // the tick counter wrapped 756 ms ago
      {true, 2'000, 0xFFFF'FF00u, false},  // and 2256 ms ago
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::internal::CursorShows(c.fullscreen, c.now, c.lastMovement), c.shows)
        << "fullscreen " << c.fullscreen << " now " << c.now << " moved " << c.lastMovement;
  }
}

TEST(CursorAutohide, MovementShowsTheCursorAgain) {
  SDL_Window* window = GameWindow();
  SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_ShowCursor(SDL_DISABLE);
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.windowID = SDL_GetWindowID(window);
  SDL_PushEvent(&motion);
  platform::ProcessMessages();
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  SDL_SetWindowFullscreen(window, 0);
  SDL_SetWindowSize(window, 1280, 720);
  platform::ProcessMessages();
  platform::Flip();
}

TEST(OpeningWindowScale, LargestWholeMultipleThatFitsWithItsFrame) {
  struct Case {
    int width;
    int height;
    int scale;
  };
  const Case cases[] = {
      {1024, 768, 1},   // smaller than the window: never below 1x
      {1280, 720, 1},   {1366, 768, 1}, {1920, 1080, 1}, {1920, 1200, 1},
      {2560, 1440, 1},  // 2x would leave no room for the title bar
      {2576, 1504, 2},  {2575, 1504, 1}, {2576, 1503, 1}, {2600, 1600, 2}, {3440, 1440, 1}, {3840, 2160, 2},  {3840, 2120, 2},
      {5120, 2880, 3},  {7680, 4320, 5}, {0, 0, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::internal::OpeningWindowScale(c.width, c.height), c.scale) << c.width << "x" << c.height;
  }
}

}  // namespace
