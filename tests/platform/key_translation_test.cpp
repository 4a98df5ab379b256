// Every named key of the game's key table arrives under its DirectInput code
// when SDL reports it, and injected input merges in.
#include <string>

#include "platform_test_support.h"

namespace {

// Feeds SDL key and mouse events into the queue, lets the platform layer process them and compares
// the resulting input state with the expected codes. A table pairs each SDL scancode with its
// code; the name serves just to label failures. The state of 256 keys is turned into a string of
// the codes that are down, so one comparison catches missing and surplus keys alike. Events take
// effect after messages are processed, whereas injected input shows at once. Input state is shared
// between tests, so the fixture releases it before and after each one.
struct NamedKey {
  const char* name;
  int code;
  SDL_Scancode scancode;
};

// The names and codes the game's key table uses, with the key SDL reports.
const NamedKey kKeys[] = {
    {"BACK", 0x0E, SDL_SCANCODE_BACKSPACE}, {"TAB", 0x0F, SDL_SCANCODE_TAB},
    {"RETURN", 0x1C, SDL_SCANCODE_RETURN}, {"LSHIFT", 0x2A, SDL_SCANCODE_LSHIFT},
    {"RSHIFT", 0x36, SDL_SCANCODE_RSHIFT}, {"LCONTROL", 0x1D, SDL_SCANCODE_LCTRL},
    {"RCONTROL", 0x9D, SDL_SCANCODE_RCTRL}, {"ESCAPE", 0x01, SDL_SCANCODE_ESCAPE},
    {"SPACE", 0x39, SDL_SCANCODE_SPACE}, {"PGUP", 0xC9, SDL_SCANCODE_PAGEUP},
    {"PGDN", 0xD1, SDL_SCANCODE_PAGEDOWN}, {"END", 0xCF, SDL_SCANCODE_END},
    {"HOME", 0xC7, SDL_SCANCODE_HOME}, {"LEFT", 0xCB, SDL_SCANCODE_LEFT},
    {"UP", 0xC8, SDL_SCANCODE_UP}, {"RIGHT", 0xCD, SDL_SCANCODE_RIGHT},
    {"DOWN", 0xD0, SDL_SCANCODE_DOWN}, {"INSERT", 0xD2, SDL_SCANCODE_INSERT},
    {"DELETE", 0xD3, SDL_SCANCODE_DELETE}, {"MINUS", 0x0C, SDL_SCANCODE_MINUS},
    {"YEN", 0x7D, SDL_SCANCODE_INTERNATIONAL3}, {"PREVTRACK", 0x90, SDL_SCANCODE_AUDIOPREV},
    {"PERIOD", 0x34, SDL_SCANCODE_PERIOD}, {"SLASH", 0x35, SDL_SCANCODE_SLASH},
    {"LALT", 0x38, SDL_SCANCODE_LALT}, {"RALT", 0xB8, SDL_SCANCODE_RALT},
    {"SCROLL", 0x46, SDL_SCANCODE_SCROLLLOCK}, {"SEMICOLON", 0x27, SDL_SCANCODE_SEMICOLON},
    {"LBRACKET", 0x1A, SDL_SCANCODE_LEFTBRACKET}, {"RBRACKET", 0x1B, SDL_SCANCODE_RIGHTBRACKET},
    {"BACKSLASH", 0x2B, SDL_SCANCODE_BACKSLASH}, {"COMMA", 0x33, SDL_SCANCODE_COMMA},
    {"KANJI", 0x94, SDL_SCANCODE_LANG5}, {"CONVERT", 0x79, SDL_SCANCODE_INTERNATIONAL4},
    {"NOCONVERT", 0x7B, SDL_SCANCODE_INTERNATIONAL5}, {"KANA", 0x70, SDL_SCANCODE_INTERNATIONAL2},
    {"APPS", 0xDD, SDL_SCANCODE_APPLICATION}, {"CAPSLOCK", 0x3A, SDL_SCANCODE_CAPSLOCK},
    {"SYSRQ", 0xB7, SDL_SCANCODE_PRINTSCREEN}, {"PAUSE", 0xC5, SDL_SCANCODE_PAUSE},
    {"LWIN", 0xDB, SDL_SCANCODE_LGUI}, {"RWIN", 0xDC, SDL_SCANCODE_RGUI},
    {"NUMLOCK", 0x45, SDL_SCANCODE_NUMLOCKCLEAR}, {"NUMPAD0", 0x52, SDL_SCANCODE_KP_0},
    {"NUMPAD1", 0x4F, SDL_SCANCODE_KP_1}, {"NUMPAD2", 0x50, SDL_SCANCODE_KP_2},
    {"NUMPAD3", 0x51, SDL_SCANCODE_KP_3}, {"NUMPAD4", 0x4B, SDL_SCANCODE_KP_4},
    {"NUMPAD5", 0x4C, SDL_SCANCODE_KP_5}, {"NUMPAD6", 0x4D, SDL_SCANCODE_KP_6},
    {"NUMPAD7", 0x47, SDL_SCANCODE_KP_7}, {"NUMPAD8", 0x48, SDL_SCANCODE_KP_8},
    {"NUMPAD9", 0x49, SDL_SCANCODE_KP_9}, {"MULTIPLY", 0x37, SDL_SCANCODE_KP_MULTIPLY},
    {"ADD", 0x4E, SDL_SCANCODE_KP_PLUS}, {"SUBTRACT", 0x4A, SDL_SCANCODE_KP_MINUS},
    {"DECIMAL", 0x53, SDL_SCANCODE_KP_PERIOD}, {"DIVIDE", 0xB5, SDL_SCANCODE_KP_DIVIDE},
    {"NUMPADENTER", 0x9C, SDL_SCANCODE_KP_ENTER}, {"F2", 0x3C, SDL_SCANCODE_F2}, {"F3", 0x3D, SDL_SCANCODE_F3},
    {"F4", 0x3E, SDL_SCANCODE_F4}, {"F5", 0x3F, SDL_SCANCODE_F5},
    {"F6", 0x40, SDL_SCANCODE_F6}, {"F7", 0x41, SDL_SCANCODE_F7},
    {"F8", 0x42, SDL_SCANCODE_F8}, {"F9", 0x43, SDL_SCANCODE_F9},
    {"F10", 0x44, SDL_SCANCODE_F10}, {"F12", 0x58, SDL_SCANCODE_F12}, {"A", 0x1E, SDL_SCANCODE_A},
    {"B", 0x30, SDL_SCANCODE_B}, {"C", 0x2E, SDL_SCANCODE_C},
    {"D", 0x20, SDL_SCANCODE_D}, {"E", 0x12, SDL_SCANCODE_E},
    {"F", 0x21, SDL_SCANCODE_F}, {"G", 0x22, SDL_SCANCODE_G},
    {"H", 0x23, SDL_SCANCODE_H}, {"I", 0x17, SDL_SCANCODE_I},
    {"J", 0x24, SDL_SCANCODE_J}, {"K", 0x25, SDL_SCANCODE_K},
    {"L", 0x26, SDL_SCANCODE_L}, {"M", 0x32, SDL_SCANCODE_M},
    {"N", 0x31, SDL_SCANCODE_N}, {"O", 0x18, SDL_SCANCODE_O},
    {"P", 0x19, SDL_SCANCODE_P}, {"Q", 0x10, SDL_SCANCODE_Q},
    {"R", 0x13, SDL_SCANCODE_R}, {"S", 0x1F, SDL_SCANCODE_S},
    {"T", 0x14, SDL_SCANCODE_T}, {"U", 0x16, SDL_SCANCODE_U},
    {"V", 0x2F, SDL_SCANCODE_V}, {"W", 0x11, SDL_SCANCODE_W},
    {"X", 0x2D, SDL_SCANCODE_X}, {"Y", 0x15, SDL_SCANCODE_Y},
    {"Z", 0x2C, SDL_SCANCODE_Z}, {"0", 0x0B, SDL_SCANCODE_0},
    {"1", 0x02, SDL_SCANCODE_1}, {"2", 0x03, SDL_SCANCODE_2},
    {"3", 0x04, SDL_SCANCODE_3}, {"4", 0x05, SDL_SCANCODE_4},
    {"5", 0x06, SDL_SCANCODE_5}, {"6", 0x07, SDL_SCANCODE_6},
    {"7", 0x08, SDL_SCANCODE_7}, {"8", 0x09, SDL_SCANCODE_8},
    {"9", 0x0A, SDL_SCANCODE_9},
};
// "F11" (0x57) toggles fullscreen and never reaches the key state (fullscreen_test.cpp);
// "F1" (0x3B) opens the settings and never does either (settings_overlay_test.cpp).
// "AT" (0x91) and "COLON" (0x92) are keys of a Japanese layout that SDL
// reports by position as "[" and "'"; SDL has no scancode of their own.

void PushKey(SDL_Scancode scancode, bool down) {
  // Zeroed first, so the fields not set below, such as the repeat count and the key symbol, hold
  // no leftovers.
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  // The symbol stays zero, so the translation has to work from the key's position alone.
  event.key.keysym.scancode = scancode;
  // SDL returns 1 when the event was queued and 0 when a filter dropped it. A failure here leaves
  // this helper but not the test that called it.
  ASSERT_EQ(SDL_PushEvent(&event), 1);
}

// Lists the codes that are down, in decimal and ascending, each followed by a space: 0x2C and 0x2D
// give "44 45 ", and no keys give an empty string.
std::string DownCodes() {
  // One byte for each possible code; non-zero means down.
  unsigned char keys[256] = {};
  EXPECT_EQ(platform::GetKeyboardState(keys), 0);
  std::string down;
  for (int code = 0; code < 256; ++code) {
    if (keys[code] != 0) {
      down += std::to_string(code) + " ";
    }
  }
  return down;
}

class Keys : public ::testing::Test {
 protected:
  // Released on both sides because some tests end with keys or a button still down, which would
  // show up in the next test's list.
  void SetUp() override { platform::test::ReleaseAllInput(); }
  void TearDown() override { platform::test::ReleaseAllInput(); }
};

TEST_F(Keys, EveryNamedKeyArrivesUnderItsCodeAndGoesUpAgain) {
  for (const NamedKey& key : kKeys) {
    PushKey(key.scancode, true);
    // The queued event changes the key state here, so it must run between the push and the check.
    EXPECT_EQ(platform::ProcessMessages(), 0);
    // Compares the whole list, so a key that also set a second code, or a previous key still down,
    // would fail.
    EXPECT_EQ(DownCodes(), std::to_string(key.code) + " ") << key.name;
    PushKey(key.scancode, false);
    platform::ProcessMessages();
    // An empty list also gives the next key of the loop a clean start.
    EXPECT_EQ(DownCodes(), "") << key.name;
  }
}

TEST_F(Keys, ReturnAndNumpadEnterAreDistinct) {
  PushKey(SDL_SCANCODE_KP_ENTER, true);
  platform::ProcessMessages();
  // 156 is 0x9C, the keypad's own code; the main Return key would be listed as 28 (0x1C).
  EXPECT_EQ(DownCodes(), "156 ");
}

TEST_F(Keys, InjectedKeysAndMouseMergeWithEvents) {
  // 0x2C is the code of Z (44 in decimal). It is set directly, while X (45) comes through the
  // event queue.
  platform::test::SetKey(0x2C, true);
  PushKey(SDL_SCANCODE_X, true);
  platform::ProcessMessages();
  EXPECT_EQ(DownCodes(), "44 45 ");
  platform::test::SetKey(0x2C, false);
  // No messages are processed in between: dropping the injected key takes effect at once and
  // leaves the key held by the event down.
  EXPECT_EQ(DownCodes(), "45 ");

  // Shows the button was up beforehand, so the change below is due to the injection. The mask
  // leaves other buttons out of the comparison.
  EXPECT_EQ(platform::GetMouseButtons() & platform::kMouseLeft, 0);
  platform::test::SetMouseButtons(platform::kMouseLeft);
  EXPECT_EQ(platform::GetMouseButtons() & platform::kMouseLeft, platform::kMouseLeft);
}

TEST_F(Keys, LeftMouseButtonFromEvents) {
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = SDL_PRESSED;
  SDL_PushEvent(&event);
  platform::ProcessMessages();
  // Compared without a mask, so no other button may be reported with it.
  EXPECT_EQ(platform::GetMouseButtons(), platform::kMouseLeft);
  // The same event is reused for the release: type and state change, while the button stays the
  // left one.
  event.type = SDL_MOUSEBUTTONUP;
  event.button.state = SDL_RELEASED;
  SDL_PushEvent(&event);
  platform::ProcessMessages();
  EXPECT_EQ(platform::GetMouseButtons(), 0);
}

}  // namespace
