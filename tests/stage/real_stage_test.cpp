// A whole play of our own first phase file, headless, with the ship sweeping
// the field and firing: how full the pools get.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "stage_fixture.h"
#include "support/temp_folder.h"

using namespace stage_test;

namespace {

struct PoolPeaks {
  int enemies = 0;
  int enemyBullets = 0;
  int shots = 0;
  int framesWithFullEnemyPool = 0;
  int framesWithFullBulletPool = 0;
  int kills = 0;
  int entered = 0;
  int frames = 0;
};

template <class Character, int N>
int Alive(const Character (&pool)[N]) {
  return static_cast<int>(std::count_if(std::begin(pool), std::end(pool), [](const auto& c) { return c.active != 0; }));
}

// Plays the stage until every record has entered and a further minute has
// passed. sweep: the ship flies from side to side along y 600; else it stays put.
PoolPeaks PlayWholeStage(StageGame& run, bool sweep) {
  run.EnterStage();
  STAGE& stage = run.stage();
  const auto& list = stage.schedule[0]->list;
  const int lastTime = list.empty() ? 0 : std::max_element(list.begin(), list.end(), [](const auto& a, const auto& b) {
                                             return a->time < b->time;
                                           })->get()->time;
  PoolPeaks peaks;
  int heading = kRight;
  if (sweep) {
    run.Hold(kDown);
    run.Hold(heading);
  }
  for (int frame = 0; frame < 20000 && (stage.row < static_cast<int>(list.size()) || stage.time < lastTime + 3600);
       ++frame) {
    peaks.frames = frame + 1;
    if (sweep) {
      if (stage.me.y >= 600) run.Release(kDown);
      const int next = stage.me.x >= 780 ? kLeft : stage.me.x <= 20 ? kRight : heading;
      if (next != heading) {
        run.Release(heading);
        run.Hold(next);
        heading = next;
      }
    }
    run.game().Step();
    stage.Update();
    peaks.enemies = std::max(peaks.enemies, Alive(stage.enemy));
    peaks.enemyBullets = std::max(peaks.enemyBullets, Alive(stage.enemyBullet));
    peaks.shots = std::max(peaks.shots, Alive(stage.shot));
    peaks.framesWithFullEnemyPool += Alive(stage.enemy) == STAGE::kEnemies ? 1 : 0;
    peaks.framesWithFullBulletPool += Alive(stage.enemyBullet) == STAGE::kEnemyBullets ? 1 : 0;
  }
  peaks.kills = run.Plays("enemy_dead");
  peaks.entered = stage.row;
  run.Release(kLeft);
  run.Release(kRight);
  run.Release(kDown);
  return peaks;
}

}  // namespace

TEST(RealStage, WholePlayOfPhaseOneStaysInsideThePools) {
  // Under CTest the checkout is named in the environment; run by hand, it is found from this file.
  const char* source = std::getenv("LDZ_SOURCE_DIR");
  const std::filesystem::path root = source != nullptr
                                         ? std::filesystem::path(source)
                                         : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
  const std::filesystem::path phase = root / "resource/stage/phase1.csv";
  if (!std::filesystem::exists(phase)) GTEST_SKIP() << "no " << phase;
  StageGame run(test_support::TempFolder::ReadFile(phase));
  ASSERT_FALSE(run.stage().schedule[0]->list.empty());

  for (bool sweep : {true, false}) {
    SCOPED_TRACE(sweep);
    const PoolPeaks peaks = PlayWholeStage(run, sweep);
    std::printf("phase1 (%s): %d frames, %d of %zu records entered, %d killed; at most %d enemies, %d enemy "
                "bullets, %d shots alive; %d frames with the enemy pool full, %d with the bullet pool full\n",
                sweep ? "ship sweeping" : "ship standing", peaks.frames, peaks.entered,
                run.stage().schedule[0]->list.size(), peaks.kills,
                peaks.enemies, peaks.enemyBullets, peaks.shots, peaks.framesWithFullEnemyPool,
                peaks.framesWithFullBulletPool);
    EXPECT_EQ(peaks.framesWithFullBulletPool, 0) << "enemy bullets would be lost";
    EXPECT_LT(peaks.shots, STAGE::kShots);
  }
}
