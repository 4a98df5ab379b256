/*
 * Walks the stage's state in one fixed order and hands each value to a sink, which either hashes
 * it or writes it as a line of text. Both results come from the same walk, so a dump shows the
 * very values that went into the hash. Adding, removing or reordering a value in the walk changes
 * the hashes, and the golden lists made from them no longer match.
 */
#include "stage_state.h"

#include <cstdio>
#include <string>
#include <type_traits>

#include "fnv_hash.h"
#include "game/game.h"
#include "game/stage/stage.h"

namespace {

// The fields that the ship, enemies and bullets share. The active flag is left to the callers: the
// pools skip free slots by it, while the ship's is walked as a value.
void WalkCharacter(const CHARA& c, StateSink& sink) {
  sink.Int("hit", c.hit);
  sink.Int("timer", c.timer);
  sink.Int("frozen", c.frozen);
  sink.Int("velocityMode", c.velocityMode);
  sink.Int("hp", c.hp);
  sink.Int("age", c.age);
  sink.Real("x", c.x);
  sink.Real("y", c.y);
  sink.Real("vx", c.vx);
  sink.Real("vy", c.vy);
  sink.Real("ax", c.ax);
  sink.Real("ay", c.ay);
  sink.Real("radius", c.radius);
  sink.Real("speed", c.speed);
  sink.Real("angle", c.angle);
  sink.Real("accel", c.accel);
  sink.Real("turn", c.turn);
  sink.Real("imageAngle", c.imageAngle);
  sink.Real("spin", c.spin);
  sink.Text("image", c.image);
}

template <class Character, int N>
void WalkPool(std::string_view pool, const Character (&slots)[N], StateSink& sink) {
  for (int i = 0; i < N; ++i) {
    // What a finished character left in a free slot does not count as state.
    if (slots[i].active == 0) continue;
    // The index is walked too, so the same enemy in slot 3 and in slot 4 gives different hashes.
    sink.Slot(pool, i);
    WalkCharacter(slots[i], sink);
    // Decided at compile time, so the other pools' types need not have these fields.
    if constexpr (std::is_same_v<Character, ENEMY>) {
      sink.Int("extra1", slots[i].extra1);
      sink.Int("extra2", slots[i].extra2);
    }
  }
}

// Value names are dropped, so renaming one keeps the hash; pool names go in.
class HashSink : public StateSink {
 public:
  void Slot(std::string_view pool, int index) override {
    hash.Text(pool);
    hash.Int(index);
  }
  void Int(std::string_view, std::int64_t value) override { hash.Int(value); }
  void Real(std::string_view, double value) override { hash.Real(value); }
  void Text(std::string_view, std::string_view value) override { hash.Text(value); }

  FnvHash hash;
};

class TextSink : public StateSink {
 public:
  void Slot(std::string_view pool, int index) override {
    // Kept until the next Slot call: after Slot("enemy", 3), Int("hp", 6) writes the line
    // enemy[3].hp 6.
    prefix = std::string(pool) + "[" + std::to_string(index) + "].";
  }
  void Int(std::string_view name, std::int64_t value) override {
    Line(name, std::to_string(value));
  }
  // The exact bits, then the value in decimal for people.
  void Real(std::string_view name, double value) override {
    // Room enough: 16 hexadecimal digits, a space, at most 24 characters of decimal and the
    // closing zero. 1.0 gives 3ff0000000000000 1.
    char number[64];
    std::snprintf(number, sizeof number, "%016llx %.17g",
                  static_cast<unsigned long long>(BitCast<std::uint64_t>(value)), value);
    Line(name, number);
  }
  void Text(std::string_view name, std::string_view value) override {
    Line(name, "\"" + std::string(value) + "\"");
  }

  std::string text;

 private:
  void Line(std::string_view name, const std::string& value) {
    text += prefix;
    text += name;
    text += " ";
    text += value;
    text += "\n";
  }
  std::string prefix;
};

}  // namespace

// The game must already have its stage, as the pointer is followed unchecked.
void WalkStageState(GAME& game, StateSink& sink) {
  const STAGE& stage = *game.stage;
  sink.Slot("game", 0);
  sink.Int("scene", game.scene);
  sink.Int("nextScene", game.nextScene);
  sink.Int("fadeState", game.fadeState);
  sink.Int("fadeCount", game.fadeCount);
  sink.Int("cnt", game.GetCnt());
  sink.Slot("stage", 0);
  sink.Int("time", stage.time);
  sink.Int("pauseCount", stage.pauseCount);
  sink.Int("paused", stage.paused);
  sink.Int("pauseCursor", stage.pauseCursor);
  sink.Int("slow", stage.slow);
  sink.Int("fast", stage.fast);
  sink.Int("freeze", stage.freeze);
  sink.Int("freezeCount", stage.freezeCount);
  sink.Int("phase", stage.phase);
  sink.Int("row", stage.row);
  sink.Int("score", stage.score);
  sink.Int("bombs", stage.bombs);
  sink.Int("players", stage.players);
  sink.Slot("me", 0);
  // Only a value here: the ship is walked in full even when it is not active.
  sink.Int("active", stage.me.active);
  sink.Int("tilt", stage.me.tilt);
  sink.Int("energy", stage.me.energy);
  WalkCharacter(stage.me, sink);
  WalkPool("enemy", stage.enemy, sink);
  WalkPool("shot", stage.shot, sink);
  WalkPool("enemyBullet", stage.enemyBullet, sink);
}

std::uint64_t StageStateHash(GAME& game) {
  HashSink sink;
  WalkStageState(game, sink);
  return sink.hash.Value();
}

std::string StageStateText(GAME& game) {
  TextSink sink;
  WalkStageState(game, sink);
  return sink.text;
}
