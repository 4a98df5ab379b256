// Any bytes as a phase file, played on a headless stage for a few frames:
// after every frame each active character stands at a finite place that an
// int can hold, so that it can be drawn.
//
// A few frames must still see the rows enter, whatever their times. So when
// the next row is not yet due, the stage's clock is moved on to its time:
// the clock is read by the schedule alone, and the quiet frames skipped so
// would only have let the characters already on the field fire and fly on.
// After the last entry the stage plays kFramesAfterLastEntry more frames, in
// which every enemy fires twice and its bullets fly. kMostFrames bounds the
// play of a long schedule (a frame for each later time) and of a full pool of
// enemies that never leave, which holds the rest back for good.
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "fuzz/scratch_file.h"
#include "game/game.h"
#include "game/stage/enemy_csv.h"
#include "game/stage/stage.h"
#include "platform/platform.h"
#include "platform/test_hooks.h"

namespace {

constexpr int kFramesAfterLastEntry = 11;   // fires at ages 0 and 10
constexpr int kMostFrames = 30;

// One game for the whole run, built headless from empty folders: the stage
// needs no pictures or sounds to play. It lives until the process ends.
STAGE& Stage() {
  static STAGE* stage = [] {
    platform::test::UseHeadless();
    platform::test::SetPacing(false);
    if (platform::Start() != 0) std::abort();
    // The fonts go back before the platform's own tables are torn down at exit.
    std::atexit(platform::Shutdown);
    const std::string root = fuzz::ScratchFolder();
    for (const char* folder : {"image", "music", "config"}) std::filesystem::create_directories(root + folder);
    GAME* game = new GAME(root + "image", root + "music", root + "config");
    return game->stage.get();
  }();
  return *stage;
}

bool CanBeDrawn(double coordinate) { return std::isfinite(coordinate) && std::fabs(coordinate) < INT_MAX; }

bool IsPlaced(const CHARA& character) {
  return character.active == 0 || (CanBeDrawn(character.x) && CanBeDrawn(character.y));
}

template <class Character, int N>
bool AllPlaced(const Character (&pool)[N]) {
  for (const Character& character : pool) {
    if (!IsPlaced(character)) return false;
  }
  return true;
}

bool AllEntered(const STAGE& stage) {
  return stage.row >= static_cast<int>(stage.schedule[0]->list.size());
}

void SkipToNextEntry(STAGE& stage) {
  if (AllEntered(stage)) return;
  const int due = stage.schedule[0]->list[static_cast<std::size_t>(stage.row)]->time;
  if (due > stage.time) stage.time = due;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  STAGE& stage = Stage();
  stage.schedule[0] = std::make_unique<ENEMY_CSV>(fuzz::WriteScratch("phase1.csv", data, size));
  stage.Reset();
  int framesLeft = kFramesAfterLastEntry;
  for (int frame = 0; frame < kMostFrames && framesLeft > 0; ++frame) {
    SkipToNextEntry(stage);
    stage.Update();
    fuzz::Require(AllPlaced(stage.enemy) && AllPlaced(stage.enemyBullet) && AllPlaced(stage.shot) &&
                      IsPlaced(stage.me),
                  "every character keeps a finite position an int can hold");
    if (AllEntered(stage)) --framesLeft;
  }
  return 0;
}
