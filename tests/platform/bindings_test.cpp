// The swap rule: a key or button that another game key has changes places
// with the one it replaces, and no game key is ever left without its last key
// or its button; F1, F11 and the pad's Back belong to the settings and to
// fullscreen.
#include <gtest/gtest.h>

#include <string>

#include "platform/settings/bindings.h"
#include "platform/settings/key_names.h"

namespace {

using platform::internal::BindButton;
using platform::internal::BindKey;
using platform::internal::BindResult;
using platform::internal::Bindings;

enum GameKey { kUp, kDown, kLeft, kRight, kZ, kX, kLShift, kLControl, kEscape, kP };

// A game key's keys as "Z, Space".
std::string KeysOf(const Bindings& bindings, int gameKey) {
  std::string text;
  for (SDL_Scancode key : bindings.keys[gameKey]) {
    if (key != SDL_SCANCODE_UNKNOWN) text += (text.empty() ? "" : ", ") + platform::internal::KeyName(key);
  }
  return text;
}

struct KeyCase {
  const char* what;
  int gameKey;
  int slot;
  SDL_Scancode key;
  BindResult result;
  std::string keysAfter;        // of gameKey
  int other;                    // a second game key to look at
  std::string otherKeysAfter;
};

class KeySwap : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeySwap, LeavesEveryGameKeyAKey) {
  const KeyCase& c = GetParam();
  Bindings bindings = Bindings::Defaults();
  // Z has a second key to give away: Space.
  ASSERT_EQ(BindKey(bindings, kZ, 1, SDL_SCANCODE_SPACE), BindResult::kBound);
  EXPECT_EQ(BindKey(bindings, c.gameKey, c.slot, c.key), c.result);
  EXPECT_EQ(KeysOf(bindings, c.gameKey), c.keysAfter);
  EXPECT_EQ(KeysOf(bindings, c.other), c.otherKeysAfter);
  for (int gameKey = 0; gameKey < platform::internal::kGameKeyCount; ++gameKey) {
    EXPECT_NE(bindings.keys[gameKey][0], SDL_SCANCODE_UNKNOWN) << "game key " << gameKey << " has no key";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeySwap,
    ::testing::Values(
        KeyCase{"AFreeKeyReplacesTheFirst", kX, 0, SDL_SCANCODE_Q, BindResult::kBound, "Q", kZ, "Z, Space"},
        KeyCase{"AFreeKeyFillsTheSecond", kX, 1, SDL_SCANCODE_Q, BindResult::kBound, "X, Q", kZ, "Z, Space"},
        KeyCase{"ATakenKeySwapsPlaces", kX, 0, SDL_SCANCODE_Z, BindResult::kBound, "Z", kZ, "X, Space"},
        KeyCase{"ASecondKeyMovesIntoAnEmptyPlace", kX, 1, SDL_SCANCODE_SPACE, BindResult::kBound, "X, Space", kZ,
                "Z"},
        KeyCase{"ATakenKeyIntoAFilledSecondPlaceSwaps", kZ, 1, SDL_SCANCODE_X, BindResult::kBound, "Z, X", kX, "Space"},
        KeyCase{"TheOnlyKeyOfAnotherIntoAnEmptyPlaceIsRefused", kX, 1, SDL_SCANCODE_UP, BindResult::kRefused, "X",
                kUp, "Up"},
        KeyCase{"ItsOwnSecondKeyChangesPlaces", kZ, 0, SDL_SCANCODE_SPACE, BindResult::kBound, "Space, Z", kX, "X"},
        KeyCase{"ItsOwnOnlyKeyStaysFirst", kX, 1, SDL_SCANCODE_X, BindResult::kBound, "X", kZ,
                "Z, Space"},
        KeyCase{"F1BelongsToTheSettings", kZ, 0, SDL_SCANCODE_F1, BindResult::kReserved, "Z, Space", kX, "X"},
        KeyCase{"F11BelongsToFullscreen", kX, 1, SDL_SCANCODE_F11, BindResult::kReserved, "X", kZ, "Z, Space"}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.what); });

TEST(ButtonSwap, ATakenButtonSwapsAndAnOnlyButtonIsNotGivenAway) {
  Bindings bindings = Bindings::Defaults();
  EXPECT_EQ(BindButton(bindings, kX, SDL_CONTROLLER_BUTTON_A), BindResult::kBound);
  EXPECT_EQ(bindings.buttons[kX], SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(bindings.buttons[kZ], SDL_CONTROLLER_BUTTON_B) << "Z takes X's old button";

  // P has no button out of the box: it may take a free one, but not Z's only one.
  EXPECT_EQ(bindings.buttons[kP], SDL_CONTROLLER_BUTTON_INVALID);
  EXPECT_EQ(BindButton(bindings, kP, SDL_CONTROLLER_BUTTON_B), BindResult::kRefused);
  EXPECT_EQ(bindings.buttons[kZ], SDL_CONTROLLER_BUTTON_B);
  EXPECT_EQ(BindButton(bindings, kP, SDL_CONTROLLER_BUTTON_Y), BindResult::kBound);
  EXPECT_EQ(bindings.buttons[kP], SDL_CONTROLLER_BUTTON_Y);

  EXPECT_EQ(BindButton(bindings, kEscape, SDL_CONTROLLER_BUTTON_BACK), BindResult::kReserved)
      << "Back opens the settings";
  EXPECT_EQ(bindings.buttons[kEscape], SDL_CONTROLLER_BUTTON_START);
}

}  // namespace
