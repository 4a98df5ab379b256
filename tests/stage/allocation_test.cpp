// Play allocates nothing per frame: every character lives in the stage's
// fixed pools and every image name fits a string's own buffer.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "stage_fixture.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace stage_test;

TEST(Allocation, PlayedFramesAllocateNothing) {
  std::vector<std::string> records;
  for (int i = 0; i < 20; ++i) records.push_back(Record(i * 5, 300 + i * 10, 100 + (i % 3) * 40, 2));
  StageGame run(Phase(records));
  run.EnterStage();
  STAGE& stage = run.stage();
  GAME& game = run.game();

  // The test hook that records sound calls grows its list as plays arrive;
  // give it room first so that only the game's own allocations are counted.
  for (int i = 0; i < 20000; ++i) game.PlaySound("shi", 1, 1);
  run.ClearSounds();

  long during = 0;
  auto updates = [&](int count) {
    for (int i = 0; i < count; ++i) {
      game.Step();  // keys and the frame counter, as the main loop does
      const long before = allocations.load();
      stage.Update();
      during += allocations.load() - before;
    }
  };
  updates(150);  // enemies enter, fire, take hits and die
  run.Hold(kX);
  updates(1);
  run.Release(kX);
  updates(100);  // a time stop: shots against frozen bullets
  run.Hold(kLControl);
  updates(50);
  run.Release(kLControl);
  run.Hold(kLShift);
  updates(60);
  run.Release(kLShift);
  EXPECT_GT(stage.row, 10);
  EXPECT_GT(run.Plays("enemy_dead"), 0);
  EXPECT_EQ(during, 0);
}
