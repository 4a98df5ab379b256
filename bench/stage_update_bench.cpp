// One stage update at the worst load, on our real resources: 50 enemies,
// the 1000-slot enemy-bullet pool full and all 350 shots in flight.
//   TimeStop: the time stop holds enemies and bullets, and every shot is
//     tested against every enemy bullet (350 x 1000 circle tests).
//   AllFiring: no stop; all 50 enemies fire in the same frame into the full
//     pool (each searches all 1000 slots) and every bullet moves.
// The pools are restored before each timed update, outside the timing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "bench_game.h"
#include "platform/platform.h"
#include "platform/test_hooks.h"

namespace {

struct StageOnStage {
  bench::ResourceFolder folder;
  std::unique_ptr<GAME> game = std::make_unique<GAME>("resource/image", "resource/music", "resource/config");
  StageOnStage() {
    game->scene = kSceneStage;
    game->fadeState = 0;
    game->stage->Reset();
    bench::FillWorstLoad(*game->stage);
  }
};

// Shots fly 10 pixels a frame; put them back so every frame tests the same.
void RestoreShots(STAGE& stage) {
  for (int i = 0; i < STAGE::kShots; ++i) {
    stage.shot[i].y = 560 + (i / 70) * 35;
    stage.shot[i].x = 5 + (i % 70) * 11.4;
  }
}

int CountHits(const STAGE& stage) {
  int hits = 0;
  for (const BULLET& b : stage.enemyBullet) hits += b.hit != 0 || b.active == 0;
  for (const BULLET& s : stage.shot) hits += s.hit != 0 || s.active == 0;
  return hits;
}

void RunUpdates(benchmark::State& state, STAGE& stage, bool timeStop) {
  for (auto _ : state) {
    RestoreShots(stage);
    if (timeStop) {
      stage.freeze = 1;
      stage.freezeCount = 1;
    } else {
      for (ENEMY& e : stage.enemy) e.age = 0;  // every enemy fires this frame
    }
    auto start = std::chrono::steady_clock::now();
    stage.Update();
    state.SetIterationTime(bench::MillisecondsSince(start) / 1000.0);
  }
  if (int hits = CountHits(stage); hits != 0) {
    state.SkipWithError("something was hit or left: the load was not the worst");
  }
  platform::test::ClearSoundCalls();
}

void BM_StageUpdate_TimeStop(benchmark::State& state) {
  StageOnStage setup;
  STAGE& stage = *setup.game->stage;
  for (ENEMY& e : stage.enemy) e.frozen = 1;
  for (BULLET& b : stage.enemyBullet) b.frozen = 1;
  RunUpdates(state, stage, true);
}
BENCHMARK(BM_StageUpdate_TimeStop)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(1.0);

void BM_StageUpdate_AllFiring(benchmark::State& state) {
  StageOnStage setup;
  RunUpdates(state, *setup.game->stage, false);
}
BENCHMARK(BM_StageUpdate_AllFiring)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(1.0);

}  // namespace
