// A GAME on a small resource folder of its own, driven pass by pass with
// injected keys, and the means to observe it: sounds asked for, requests,
// pixels of the back screen.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "support/scan_codes.h"
#include "support/temp_folder.h"

namespace game_test {

// The keys the scenes read.
constexpr int kKeyZ = scan_code::kZ;
constexpr int kKeyX = scan_code::kX;
constexpr int kKeyUp = scan_code::kUp;
constexpr int kKeyDown = scan_code::kDown;
constexpr int kKeyEscape = scan_code::kEscape;
constexpr int kKeyP = scan_code::kP;

// The backdrop "main_back" is one flat colour, so a veil over it is easy to measure.
constexpr int kBackRed = 200;
constexpr int kBackGreen = 160;
constexpr int kBackBlue = 120;
constexpr std::uint32_t kBackColor = (kBackRed << 16) | (kBackGreen << 8) | kBackBlue;
// "logo" is a flat green picture, 32 by 16, drawn four times enlarged in the middle.
constexpr std::uint32_t kLogoColor = 0x10C810;
// A point of the backdrop that no scene writes on.
constexpr int kProbeX = 1200;
constexpr int kProbeY = 700;

class GameTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // One pass of the main loop; false once the loop has ended.
  bool Pass();
  void Passes(int count);
  // The key is down in the next pass only.
  void Tap(int scanCode);
  void Hold(int scanCode);
  void Release(int scanCode);

  // From the start, skips the logo at its first update and runs until the
  // next pass is the title's first update.
  void EnterTitle();

  // Every play and stop since the last clear, as "play opening 3 1" or "stop opening".
  std::vector<std::string> SoundLog() const;
  void ClearSounds();

  bool Requested(int id) const { return game->fadeState == 1 && game->nextScene == id && game->fadeCount == 0; }

  static std::uint32_t Probe();

  // A temporary folder holding resource/{image,music,config,stage}; the suite works inside it.
  static std::unique_ptr<test_support::TempFolder> folder;
  std::unique_ptr<GAME> game;
  int passes = 0;
};

// The backdrop under a black veil of the given alpha, channel by channel.
std::uint32_t Veiled(std::uint32_t color, int alpha);
// True when each channel of a and b differs by at most tolerance.
bool Near(std::uint32_t a, std::uint32_t b, int tolerance);

}  // namespace game_test
