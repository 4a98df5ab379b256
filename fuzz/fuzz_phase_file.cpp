// Any bytes as a phase file: the schedule holds one record for each data row
// of eight or more fields whose numbers lie within the bound and none for any
// other row, the header never counts, and every record's image name is a
// non-empty field without a comma. The schedule is then played for a
// second on a headless stage, and every character on it must keep a finite
// position that an int can hold, so that it can be drawn.
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "frame/csv.h"
#include "fuzz/scratch_file.h"
#include "game/game.h"
#include "game/stage/enemy_csv.h"
#include "game/stage/stage.h"
#include "platform/platform.h"
#include "platform/test_hooks.h"

namespace {

constexpr int kFramesPlayed = 60;   // a second of play: every enemy fires six times

bool Within(double value) { return std::isfinite(value) && std::fabs(value) <= kPhaseValueBound; }

bool HasUsableNumbers(const CSV& table, int row) {
  return Within(table.GetInt(row, 0)) && Within(table.GetDouble(row, 1)) && Within(table.GetDouble(row, 2)) &&
         Within(table.GetInt(row, 4)) && Within(table.GetInt(row, 5)) && Within(table.GetDouble(row, 6));
}

std::size_t UsableRows(const std::string& path) {
  CSV table;
  table.Load(path.c_str(), ",");
  std::size_t usable = 0;
  for (int row = 1; row < table.GetRowCount(); ++row) {
    if (table.rows[static_cast<std::size_t>(row)].size() >= 8 && HasUsableNumbers(table, row)) ++usable;
  }
  return usable;
}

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  STAGE& stage = Stage();
  const std::string path = fuzz::WriteScratch("phase1.csv", data, size);
  auto schedule = std::make_unique<ENEMY_CSV>(path);

  fuzz::Require(schedule->list.size() == UsableRows(path), "one record per full data row of usable numbers");
  for (const auto& record : schedule->list) {
    fuzz::Require(record != nullptr, "no empty record");
    fuzz::Require(!record->name.empty(), "an image name");
    fuzz::Require(record->name.find(',') == std::string::npos, "no comma in a name");
  }

  stage.schedule[0] = std::move(schedule);
  stage.Reset();
  for (int frame = 0; frame < kFramesPlayed; ++frame) {
    stage.Update();
    fuzz::Require(AllPlaced(stage.enemy) && AllPlaced(stage.enemyBullet) && AllPlaced(stage.shot) &&
                      IsPlaced(stage.me),
                  "every character keeps a finite position an int can hold");
  }
  return 0;
}
