// A GAME in a scratch folder with small generated pictures and sounds and a
// phase file of the test's own, moved straight into the stage.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/stage/stage.h"
#include "support/scan_codes.h"

namespace stage_test {

// The keys the stage reads.
using scan_code::kDown;
using scan_code::kEscape;
using scan_code::kLControl;
using scan_code::kLeft;
using scan_code::kLShift;
using scan_code::kRight;
using scan_code::kUp;
using scan_code::kX;
using scan_code::kZ;

// Colours of the generated pictures, one per piece.
constexpr std::uint32_t kBackColour = 0x203040;
constexpr std::uint32_t kBackFrozenColour = 0x604020;
constexpr std::uint32_t kPlayerColour[3] = {0x10C010, 0xC01010, 0x1010C0};
constexpr std::uint32_t kEnemyColour[2] = {0xA0A000, 0x00A0A0};
constexpr std::uint32_t kBulletColour[2] = {0x808000, 0x008080};
constexpr std::uint32_t kEffectColour[6] = {0xC00000, 0x00C000, 0x0000C0, 0xC0C000, 0xC000C0, 0x00C0C0};
constexpr int kPlayerSize = 20;
constexpr int kEnemySize = 30;
constexpr int kBulletSize = 10;

// The header line every fixture phase file starts with.
inline const std::string kHeader = "time,x,y,name,extra1,extra2,radius,hp";

// A data line of a phase file.
std::string Record(int time, double x, double y, int hp = 1, double radius = 10.0, const char* name = "enemy");

class StageGame {
 public:
  // phase1 is the whole first phase file; lines are joined with CR LF.
  explicit StageGame(const std::string& phase1);
  ~StageGame();

  GAME& game() { return *game_; }
  STAGE& stage() { return *game_->stage; }

  // As the scene controller does at the end of a fade into the stage.
  void EnterStage();
  void Frame();
  void Frames(int count);
  void Hold(int scanCode);
  void Release(int scanCode);
  // Down for exactly one frame. The key must have been seen up before, or the
  // press reads as held (two taps of one key need a frame between them).
  void Tap(int scanCode);

  // Plays and stops of a sound by name since the last ClearSounds.
  int Plays(const std::string& name) const;
  int Stops(const std::string& name) const;
  bool PlayedWith(const std::string& name, int playType, int fromStart) const;
  void ClearSounds();

 private:
  std::unique_ptr<GAME> game_;
};

// A phase file: the header, then the records, each line ended by CR LF.
std::string Phase(const std::vector<std::string>& records);

// Each channel within tolerance.
bool Near(std::uint32_t actual, std::uint32_t expected, int tolerance = 3);
// Expected colour of `top` laid over `under` with alpha.
std::uint32_t Blend(std::uint32_t top, std::uint32_t under, int alpha);

}  // namespace stage_test
