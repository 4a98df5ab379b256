// Everything that makes up a game in the stage, walked in a fixed order: the
// game's scene and fade, the frame counter, the stage's counters and flags,
// the ship, and every active slot of the three pools with its index. Two runs
// that walk the same values have played the same game.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class GAME;

// Receives the walked values; names are for people reading a dump.
class StateSink {
 public:
  virtual ~StateSink() = default;
  // The values that follow, up to the next call, belong to this slot.
  virtual void Slot(std::string_view pool, int index) = 0;
  virtual void Int(std::string_view name, std::int64_t value) = 0;
  virtual void Real(std::string_view name, double value) = 0;
  virtual void Text(std::string_view name, std::string_view value) = 0;
};

void WalkStageState(GAME& game, StateSink& sink);

// FNV-1a 64 of the walk.
std::uint64_t StageStateHash(GAME& game);
// The walk as text, one value a line, doubles as their bits in hexadecimal
// (and in decimal): for comparing two systems line by line.
std::string StageStateText(GAME& game);
