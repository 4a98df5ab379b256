// The settings overlay, driven through SDL's event queue: everything the
// player does in it happens inside one ProcessMessages, no key of it reaches
// the game, keys held when it opens are let go, and what is changed is in the
// file when it closes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/settings/settings.h"
#include "platform_test_support.h"

namespace {

constexpr int kX = 0x2D, kRight = 0xCD;

void PushKey(SDL_Scancode key, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = key;
  SDL_PushEvent(&event);
}

void TapKeys(const std::vector<SDL_Scancode>& keys) {
  for (SDL_Scancode key : keys) {
    PushKey(key, true);
    PushKey(key, false);
  }
}

void TapButtons(const std::vector<SDL_GameControllerButton>& buttons) {
  for (SDL_GameControllerButton button : buttons) {
    SDL_Event event{};
    event.cbutton.which = platform::test::VirtualPadId();
    event.cbutton.button = static_cast<Uint8>(button);
    event.type = SDL_CONTROLLERBUTTONDOWN;
    event.cbutton.state = SDL_PRESSED;
    SDL_PushEvent(&event);
    event.type = SDL_CONTROLLERBUTTONUP;
    event.cbutton.state = SDL_RELEASED;
    SDL_PushEvent(&event);
  }
}

std::vector<int> DownCodes() {
  unsigned char keys[256] = {};
  platform::GetKeyboardState(keys);
  std::vector<int> down;
  for (int code = 0; code < 256; ++code) {
    if (keys[code] != 0) down.push_back(code);
  }
  return down;
}

class SettingsOverlay : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::test::ReleaseAllInput();
    platform::test::UseSettingsFolder(folder.File("config"));
  }
  void TearDown() override {
    platform::test::ReleaseAllInput();
    platform::test::UseSettingsFolder("");
    platform::internal::LoadSettings();   // the defaults again
  }
  std::string SettingsFile() const {
    std::stringstream text;
    text << std::ifstream(folder.File("config/settings.ini")).rdbuf();
    return text.str();
  }
  platform_test::TempFolder folder;
};

TEST_F(SettingsOverlay, RunsWithinOneMessagePassAndNoKeyOfItReachesTheGame) {
  PushKey(SDL_SCANCODE_RIGHT, true);
  ASSERT_EQ(platform::ProcessMessages(), 0);
  ASSERT_EQ(DownCodes(), std::vector<int>{kRight});

  // F1, the music down by three steps, down to X's row, Q for its key, then Esc.
  TapKeys({SDL_SCANCODE_F1, SDL_SCANCODE_LEFT, SDL_SCANCODE_LEFT, SDL_SCANCODE_LEFT});
  TapKeys(std::vector<SDL_Scancode>(10, SDL_SCANCODE_DOWN));
  TapKeys({SDL_SCANCODE_Z, SDL_SCANCODE_Q, SDL_SCANCODE_ESCAPE});
  ASSERT_EQ(platform::ProcessMessages(), 0);
  EXPECT_EQ(DownCodes(), std::vector<int>{}) << "Right, held when it opened, is let go; nothing pressed in it shows";

  PushKey(SDL_SCANCODE_RIGHT, false);
  PushKey(SDL_SCANCODE_Q, true);
  ASSERT_EQ(platform::ProcessMessages(), 0);
  EXPECT_EQ(DownCodes(), std::vector<int>{kX}) << "Q now stands for X";
  PushKey(SDL_SCANCODE_Q, false);
  ASSERT_EQ(platform::ProcessMessages(), 0);

  const std::string file = SettingsFile();
  EXPECT_NE(file.find("music_volume = 70"), std::string::npos) << file;
  EXPECT_NE(file.find("X = Q"), std::string::npos) << file;
}

TEST_F(SettingsOverlay, APadsBackOpensItAndAPadButtonIsBoundInIt) {
  ASSERT_TRUE(platform::test::AttachVirtualPad());
  ASSERT_EQ(platform::ProcessMessages(), 0);
  // Back, down to P's row, right to its pad button, A, then Y for it, and B to close.
  TapButtons({SDL_CONTROLLER_BUTTON_BACK});
  TapButtons(std::vector<SDL_GameControllerButton>(14, SDL_CONTROLLER_BUTTON_DPAD_DOWN));
  TapButtons({SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_A,
              SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_B});
  ASSERT_EQ(platform::ProcessMessages(), 0);
  EXPECT_EQ(DownCodes(), std::vector<int>{});
  EXPECT_NE(SettingsFile().find("P = y"), std::string::npos) << SettingsFile();
  platform::test::DetachVirtualPad();
  ASSERT_EQ(platform::ProcessMessages(), 0);
}

}  // namespace
