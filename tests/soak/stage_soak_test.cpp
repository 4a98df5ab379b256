// 200,000 frames of the stage at its worst: fifty enemies firing, the enemy
// bullet pool kept full, 350 shots in the air, time stops, slow and fast
// motion, and a game given up and begun again every 20,000 frames. Every
// frame the pools must stay sound; resident memory must stay flat.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "platform/test_hooks.h"
#include "stage/stage_fixture.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LDZ_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define LDZ_UNDER_ASAN 1
#endif
#ifdef LDZ_UNDER_ASAN
#include <sanitizer/allocator_interface.h>
#endif

namespace {

using namespace stage_test;

constexpr int kFrames = 200'000;
constexpr int kDrawEvery = 100;          // a full frame with drawing and flip now and then
constexpr int kGameLength = 20'000;      // then the game is given up and a new one begun
constexpr int kSampleEvery = 10'000;     // resident memory
constexpr long kMemoryMarginKb = 2048;

// Resident memory of this process in KiB.
long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// What is judged for flatness: resident memory, except under AddressSanitizer,
// whose quarantine and stack records fill resident memory by design; there
// the bytes the program holds allocated right now are what must stay flat.
const char* const kMemoryMeasure =
#ifdef LDZ_UNDER_ASAN
    "KiB allocated (AddressSanitizer)";
#else
    "resident KiB";
#endif

long MeasuredKb() {
#ifdef LDZ_UNDER_ASAN
  return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
  return ResidentKb();
#endif
}

// Enough records that a freed enemy slot is always taken again at once.
std::string SoakPhase() {
  std::vector<std::string> records;
  for (int i = 0; i < 3000; ++i) {
    const double x = 40 + (i * 37) % 720;
    const double y = 60 + (i * 53) % 240;
    records.push_back(Record(i / 4, x, y, /*hp=*/6 + i % 20, /*radius=*/14.0));
  }
  return Phase(records);
}

// What the soak saw: the paths it meant to take, counted.
struct Tally {
  long frozenFrames = 0;
  long slowFrames = 0;
  long fastFrames = 0;
  long fullEnemyFrames = 0;
  long playedFrames = 0;
  long bulletsAfterUpdate = 0;   // summed over the frames
  long shotsAfterUpdate = 0;
  long kills = 0;
  long gamesBegun = 0;
};

class StageSoak : public testing::Test {
 protected:
  StageSoak() : play(SoakPhase()) {}

  GAME& game() { return play.game(); }
  STAGE& stage() { return play.stage(); }
  bool Playing() { return game().scene == kSceneStage && game().fadeState == 0 && stage().paused == 0; }

  // The keys of frame f: a time stop every 1000 frames, slow, fast and both
  // in turn, the ship sweeping the field.
  void SetKeysFor(int f) {
    const int inCycle = f % 1000;
    const bool slow = (inCycle >= 100 && inCycle < 300) || (inCycle >= 650 && inCycle < 700);
    const bool fast = inCycle >= 400 && inCycle < 700;
    platform::test::SetKey(kX, f % 1000 == 700);
    platform::test::SetKey(kLShift, slow);
    platform::test::SetKey(kLControl, fast);
    platform::test::SetKey(kRight, (f / 180) % 2 == 0);
    platform::test::SetKey(kLeft, (f / 180) % 2 == 1);
    platform::test::SetKey(kUp, (f / 500) % 3 == 0);
    platform::test::SetKey(kDown, (f / 500) % 3 == 1);
  }

  // Giving up through the pause menu and starting anew from the title, as a
  // player does; `step` counts frames since the end of the game began.
  void SetGiveUpKeys(int step) {
    platform::test::ReleaseAllInput();
    if (step == 2) platform::test::SetKey(kEscape, true);
    if (step == 6) platform::test::SetKey(kDown, true);
    if (step == 10) platform::test::SetKey(kZ, true);
    if (step == 80) platform::test::SetKey(kZ, true);   // GAMESTART on the title
  }

  // Keeps the enemy bullets at 1000 and the shots at 350 with slow, scattered ones.
  void FillPools() {
    while (FreeSlots(stage().enemyBullet) > 0) {
      AddBullet("bullet_red", 1, Uniform(0, 800), Uniform(0, 400), 5, Uniform(1, 3), Uniform(0.2, 2.9), 0, 0, 0,
                0.5);
    }
    while (FreeSlots(stage().shot) > 0) {
      const double angle = Uniform(-2.9, -0.2);
      AddBullet("bullet", 0, Uniform(0, 800), Uniform(300, 720), 5, Uniform(1.5, 4), angle, angle, 0, 0, 0);
    }
  }

  template <int N>
  static int FreeSlots(const BULLET (&pool)[N]) {
    return static_cast<int>(std::count_if(pool, pool + N, [](const BULLET& b) { return b.active == 0; }));
  }

  double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); }

  // Everything that must hold after every frame; the first broken rule, or empty.
  std::string BrokenRule() {
    STAGE& s = stage();
    const ME& ship = s.me;
    if (!(ship.x >= 0 && ship.x <= 800 && ship.y >= 0 && ship.y <= 720)) return "the ship left the field";
    if (ship.energy < 0 || ship.energy > 100) return "the gauge left 0..100";
    for (const ENEMY& e : s.enemy) {
      if (e.active == 0) continue;
      if (!std::isfinite(e.x) || !std::isfinite(e.y) || e.y > 750) return "an enemy out of bounds";
      if (s.freeze == 0 && e.frozen != 0) return "an enemy frozen outside a time stop";
    }
    for (const BULLET* pool : {static_cast<const BULLET*>(s.enemyBullet), static_cast<const BULLET*>(s.shot)}) {
      const int size = pool == s.shot ? STAGE::kShots : STAGE::kEnemyBullets;
      for (int i = 0; i < size; ++i) {
        const BULLET& b = pool[i];
        if (b.active == 0) continue;
        if (!(b.x >= -50 && b.x <= 820 && b.y >= -50 && b.y <= 750)) return "a bullet out of bounds";
        if (b.timer < 0 || b.timer > 30) return "an explosion timer out of 0..30";
        if (b.timer > 0 && (b.hit != 1 || b.image != "effect")) return "an explosion that is not one";
        if (s.freeze == 0 && b.frozen != 0) return "a bullet frozen outside a time stop";
      }
    }
    return "";
  }

  // A bullet marked hit starts its explosion on its next update; one that
  // stays marked without exploding is stuck in its slot.
  bool AnyStuckHit() {
    bool stuck = false;
    auto watch = [&](const BULLET* pool, int size, std::vector<int>& streak) {
      streak.resize(static_cast<std::size_t>(size));
      for (int i = 0; i < size; ++i) {
        const BULLET& b = pool[i];
        int& count = streak[static_cast<std::size_t>(i)];
        count = (b.active != 0 && b.hit == 1 && b.timer == 0) ? count + 1 : 0;
        if (count > 4) stuck = true;
      }
    };
    watch(stage().enemyBullet, STAGE::kEnemyBullets, bulletStreak);
    watch(stage().shot, STAGE::kShots, shotStreak);
    return stuck;
  }

  void Count(Tally& tally, const std::vector<int>& enemyWasActive) {
    STAGE& s = stage();
    tally.playedFrames += 1;
    tally.frozenFrames += s.freeze;
    tally.slowFrames += s.slow;
    tally.fastFrames += s.fast;
    int enemies = 0;
    for (int i = 0; i < STAGE::kEnemies; ++i) {
      enemies += s.enemy[i].active;
      if (enemyWasActive[static_cast<std::size_t>(i)] != 0 && s.enemy[i].active == 0 && s.enemy[i].hp <= 0) {
        ++tally.kills;
      }
    }
    tally.fullEnemyFrames += enemies == STAGE::kEnemies;
    tally.bulletsAfterUpdate += STAGE::kEnemyBullets - FreeSlots(s.enemyBullet);
    tally.shotsAfterUpdate += STAGE::kShots - FreeSlots(s.shot);
  }

  StageGame play;
  std::mt19937 random{20261213};
  std::vector<int> bulletStreak;
  std::vector<int> shotStreak;
};

TEST_F(StageSoak, TwoHundredThousandFramesAtTheWorstLoad) {
  play.EnterStage();
  Tally tally;
  std::vector<long> residentKb;
  std::vector<long> measuredKb;
  std::vector<int> enemyWasActive(STAGE::kEnemies);

  for (int f = 1; f <= kFrames; ++f) {
    const int sinceGameStart = f % kGameLength;
    const int endingStep = sinceGameStart - (kGameLength - 200);
    if (endingStep >= 0) {
      SetGiveUpKeys(endingStep);
    } else {
      SetKeysFor(f);
    }
    if (Playing()) FillPools();
    for (int i = 0; i < STAGE::kEnemies; ++i) enemyWasActive[static_cast<std::size_t>(i)] = stage().enemy[i].active;

    const int sceneBefore = game().scene;
    if (f % kDrawEvery == 0) {
      game().RunPass();
    } else {
      game().Step();
      game().Update();
    }
    if (sceneBefore != kSceneStage && game().scene == kSceneStage) ++tally.gamesBegun;
    // The hook keeps every play and stop; only the soak's own record would grow.
    platform::test::ClearSoundCalls();

    const std::string broken = BrokenRule();
    ASSERT_EQ(broken, "") << "frame " << f;
    // Nothing on the stage moves while paused or fading, so nothing is counted then.
    if (Playing()) {
      ASSERT_FALSE(AnyStuckHit()) << "a bullet slot stuck after a hit, frame " << f;
      Count(tally, enemyWasActive);
    }
    if (f % kSampleEvery == 0) {
      residentKb.push_back(ResidentKb());
      measuredKb.push_back(MeasuredKb());
    }
  }
  platform::test::ReleaseAllInput();

  // Each game was given up and a new one begun; the schedule never ran dry.
  EXPECT_EQ(tally.gamesBegun, kFrames / kGameLength);
  EXPECT_LT(stage().row, static_cast<int>(stage().schedule[0]->list.size()));
  // The load was what the soak is for.
  EXPECT_GT(tally.frozenFrames, 40'000);
  EXPECT_GT(tally.slowFrames, 20'000);
  EXPECT_GT(tally.fastFrames, 20'000);
  EXPECT_GT(tally.fullEnemyFrames, kFrames / 2);
  // The pools go into each update full; what an update frees is taken again before the next.
  const double meanBullets = static_cast<double>(tally.bulletsAfterUpdate) / tally.playedFrames;
  const double meanShots = static_cast<double>(tally.shotsAfterUpdate) / tally.playedFrames;
  EXPECT_GT(meanBullets, 950);
  EXPECT_GT(meanShots, 330);
  EXPECT_GT(tally.kills, 1000);

  // Memory: after warming up it stays where it was.
  ASSERT_EQ(measuredKb.size(), static_cast<std::size_t>(kFrames / kSampleEvery));
  const long early = *std::max_element(measuredKb.begin() + 1, measuredKb.begin() + 5);
  const long late = *std::max_element(measuredKb.end() - 5, measuredKb.end());
  auto join = [](const std::vector<long>& values) {
    std::string text;
    for (long value : values) text += std::to_string(value) + " ";
    return text;
  };
  const std::string samples = join(measuredKb);
  std::printf("played %ld: frozen %ld, slow %ld, fast %ld, all 50 enemies %ld, mean enemy bullets %.1f, mean shots "
              "%.1f after each update, kills %ld\n",
              tally.playedFrames, tally.frozenFrames, tally.slowFrames, tally.fastFrames, tally.fullEnemyFrames,
              meanBullets, meanShots, tally.kills);
  std::printf("every %d frames, resident KiB: %s\n", kSampleEvery, join(residentKb).c_str());
#ifdef LDZ_UNDER_ASAN
  std::printf("every %d frames, %s: %s\n", kSampleEvery, kMemoryMeasure, samples.c_str());
#endif
  EXPECT_LE(late, early + kMemoryMarginKb) << kMemoryMeasure << ": " << samples;
}

}  // namespace
