#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <array>
#include <climits>
#include <limits>

#include "game/game.h"
#include "game/stage/stage.h"

namespace {

constexpr int kFreezeEnds = 300;  // the stop holds its first frame and the 298 after it
constexpr int kGaugeFull = 100;

// Touching counts as overlapping; no square root needed.
bool Overlap(const CHARA& a, const CHARA& b) {
  const double dx = a.x - b.x;
  const double dy = a.y - b.y;
  const double reach = a.radius + b.radius;
  return dx * dx + dy * dy <= reach * reach;
}

void MarkHit(CHARA& character) {
  character.hit = 1;
  character.timer = 0;
}

template <class Character, int N>
void SetFrozen(Character (&pool)[N], int frozen) {
  for (Character& slot : pool) {
    if (slot.active != 0) slot.frozen = frozen;
  }
}

void FreezeOpponents(STAGE& stage, int frozen) {
  SetFrozen(stage.enemy, frozen);
  SetFrozen(stage.enemyBullet, frozen);
}

// The first active, untouched target (lowest slot) that the shot meets takes the hit.
template <class Character, int N>
void HitFirst(BULLET& shot, Character (&targets)[N]) {
  for (Character& target : targets) {
    if (shot.hit != 0) return;
    if (target.active == 0 || target.hit != 0) continue;
    if (Overlap(shot, target)) {
      MarkHit(target);
      MarkHit(shot);
    }
  }
}

void PlaceDueEnemies(STAGE& stage) {
  const auto& list = stage.schedule[stage.phase]->list;
  while (stage.row < static_cast<int>(list.size())) {
    const ENEMY_CSVDATA& record = *list[stage.row];
    // Records enter in file order: a later one waits behind this one even if its time has come.
    if (record.time > stage.time) return;
    auto slot = std::find_if(std::begin(stage.enemy), std::end(stage.enemy),
                             [](const ENEMY& e) { return e.active == 0; });
    if (slot == std::end(stage.enemy)) return;  // full: try again next played frame
    slot->Place(record);
    stage.row += 1;
  }
}

// The enemy bullets that shots can still hit this frame, in slot order, laid
// out so that a block of them is tested without a branch: a time stop tests
// every shot against every bullet, 350 x 1000 circles a frame. Only shots
// touch bullets while the shots move, so the list stays true all through it.
class BulletTargets {
 public:
  void Gather(BULLET (&pool)[STAGE::kEnemyBullets]) {
    count = 0;
    for (BULLET& bullet : pool) {
      if (bullet.active == 0 || bullet.hit != 0) continue;
      x[count] = bullet.x;
      y[count] = bullet.y;
      radius[count] = bullet.radius;
      slot[count] = &bullet;
      ++count;
    }
    // Padding to a whole block: a NaN never overlaps anything.
    for (int i = count; i % kBlock != 0; ++i) x[i] = kNever;
  }

  // Same test and order as HitFirst: the lowest untouched slot the shot meets takes the hit.
  void HitFirst(BULLET& shot) {
    if (shot.hit != 0) return;
    for (int block = FirstBlockMet(shot, 0); block < count; block = FirstBlockMet(shot, block + kBlock)) {
      for (int i = block; i < std::min(block + kBlock, count); ++i) {
        if (Met(shot, i)) {
          x[i] = kNever;  // touched: no later shot takes it
          MarkHit(*slot[i]);
          MarkHit(shot);
          return;
        }
      }
    }
  }

 private:
  static constexpr int kBlock = 8;
  static constexpr int kSlots = (STAGE::kEnemyBullets + kBlock - 1) / kBlock * kBlock;
  static constexpr double kNever = std::numeric_limits<double>::quiet_NaN();

  // Overlap(shot, bullet) on the copies.
  bool Met(const BULLET& shot, int i) const {
    const double dx = shot.x - x[i];
    const double dy = shot.y - y[i];
    const double reach = shot.radius + radius[i];
    return dx * dx + dy * dy <= reach * reach;
  }

  // The first block from `from` on holding a bullet the shot meets, or count when none does.
  // Four or two bullets at a time where the processor can (AVX, else SSE2 on
  // every x86-64), with the same subtractions, products and comparison as
  // Met, so the same answers. No fused multiply-add: it would round differently.
  int FirstBlockMet(const BULLET& shot, int from) const {
#if defined(__x86_64__)
    static const bool hasAvx = __builtin_cpu_supports("avx");
    return hasAvx ? FirstBlockMetAvx(shot, from) : FirstBlockMetSse2(shot, from);
#else
    for (int i = from; i < count; ++i) {
      if (Met(shot, i)) return i / kBlock * kBlock;
    }
    return count;
#endif
  }

#if defined(__x86_64__)
  __attribute__((target("avx"))) int FirstBlockMetAvx(const BULLET& shot, int from) const {
    const __m256d sx = _mm256_set1_pd(shot.x);
    const __m256d sy = _mm256_set1_pd(shot.y);
    const __m256d sr = _mm256_set1_pd(shot.radius);
    for (int block = from; block < count; block += kBlock) {
      __m256d met = _mm256_setzero_pd();
      for (int i = block; i < block + kBlock; i += 4) {
        const __m256d dx = _mm256_sub_pd(sx, _mm256_loadu_pd(&x[i]));
        const __m256d dy = _mm256_sub_pd(sy, _mm256_loadu_pd(&y[i]));
        const __m256d reach = _mm256_add_pd(sr, _mm256_loadu_pd(&radius[i]));
        const __m256d distance = _mm256_add_pd(_mm256_mul_pd(dx, dx), _mm256_mul_pd(dy, dy));
        met = _mm256_or_pd(met, _mm256_cmp_pd(distance, _mm256_mul_pd(reach, reach), _CMP_LE_OQ));
      }
      if (_mm256_movemask_pd(met) != 0) return block;
    }
    return count;
  }

  int FirstBlockMetSse2(const BULLET& shot, int from) const {
    const __m128d sx = _mm_set1_pd(shot.x);
    const __m128d sy = _mm_set1_pd(shot.y);
    const __m128d sr = _mm_set1_pd(shot.radius);
    for (int block = from; block < count; block += kBlock) {
      __m128d met = _mm_setzero_pd();
      for (int i = block; i < block + kBlock; i += 2) {
        const __m128d dx = _mm_sub_pd(sx, _mm_loadu_pd(&x[i]));
        const __m128d dy = _mm_sub_pd(sy, _mm_loadu_pd(&y[i]));
        const __m128d reach = _mm_add_pd(sr, _mm_loadu_pd(&radius[i]));
        const __m128d distance = _mm_add_pd(_mm_mul_pd(dx, dx), _mm_mul_pd(dy, dy));
        met = _mm_or_pd(met, _mm_cmple_pd(distance, _mm_mul_pd(reach, reach)));
      }
      if (_mm_movemask_pd(met) != 0) return block;
    }
    return count;
  }
#endif

  std::array<double, kSlots> x{};
  std::array<double, kSlots> y{};
  std::array<double, kSlots> radius{};
  std::array<BULLET*, kSlots> slot{};
  int count = 0;
};

void MoveShots(STAGE& stage) {
  // Kept between frames: gathering refills it, and frames allocate nothing.
  static BulletTargets bullets;
  const bool timeStop = stage.freeze != 0;
  if (timeStop) bullets.Gather(stage.enemyBullet);
  for (BULLET& shot : stage.shot) {
    if (shot.active == 0) continue;
    shot.Update();
    // A shot freed by its own update is still tested this frame.
    HitFirst(shot, stage.enemy);
    // Only during a time stop do the ship's shots destroy enemy bullets.
    if (timeStop) bullets.HitFirst(shot);
  }
}

void MoveEnemyBullets(STAGE& stage) {
  for (BULLET& bullet : stage.enemyBullet) {
    if (bullet.active == 0) continue;
    bullet.Update();
    // The ship takes no harm; the bullet just bursts on it.
    if (bullet.hit == 0 && Overlap(bullet, stage.me)) MarkHit(bullet);
  }
}

void UpdatePaused(STAGE& stage) {
  GAME& game = *stage.game;
  stage.pauseCount += 1;
  if (game.GetKey("ESCAPE") == 1) {
    stage.paused = 0;
    stage.pauseCursor = 0;
    stage.pauseCount = 0;
    return;
  }
  // Two items: either key moves to the other one.
  if (game.GetKey("UP") == 1 || game.GetKey("DOWN") == 1) {
    game.PlaySound("cursor", 1, 1);
    stage.pauseCursor = 1 - stage.pauseCursor;
  }
  if (game.GetKey("Z") == 1) {
    game.PlaySound("decide", 1, 1);
    stage.paused = 0;
    if (stage.pauseCursor == 1) {  // give up
      game.StopSound("main1-1");
      game.RequestScene(kSceneTitle);
    }
  }
}

// Returns false when slow motion skips the rest of this frame.
bool ReadTimeControls(STAGE& stage) {
  GAME& game = *stage.game;
  int& gauge = stage.me.energy;
  if (stage.freeze == 0 && game.GetKey("X") == 1) {
    stage.freezeCount = 0;
    stage.freeze = 1;
    game.PlaySound("freeze08", 1, 1);
    FreezeOpponents(stage, 1);
  }
  if (stage.freeze != 0) {
    stage.freezeCount += 1;
    if (stage.freezeCount >= kFreezeEnds) {
      stage.freeze = 0;
      stage.freezeCount = 0;
      FreezeOpponents(stage, 0);
    }
  }
  if (stage.freeze == 0 && gauge > 0 && game.GetKey("LSHIFT") > 0) {
    stage.slow = 1;
    gauge -= 1;
  } else {
    stage.slow = 0;
  }
  if (stage.freeze == 0 && game.GetKey("LCONTROL") > 0) {
    stage.fast = 1;
    if (gauge < kGaugeFull) gauge += 1;
  } else {
    stage.fast = 0;
  }
  // Slow motion advances the stage on odd frames only, though the gauge drains every frame.
  return !(stage.fast == 0 && stage.slow == 1 && game.GetCnt() % 2 == 0);
}

void UpdatePlaying(STAGE& stage) {
  if (!ReadTimeControls(stage)) return;
  PlaceDueEnemies(stage);
  // The menu takes over from the next frame; this one still plays to its end.
  if (stage.game->GetKey("ESCAPE") == 1) {
    stage.paused = 1;
    stage.pauseCount = 0;
  }
  stage.me.Update();
  for (ENEMY& e : stage.enemy) {
    if (e.active != 0) e.Update();
  }
  MoveShots(stage);
  MoveEnemyBullets(stage);
  // The clock stops at the int range (after 414 days of play) rather than wrap.
  if (stage.freeze == 0 && stage.time < INT_MAX) stage.time += 1;
}

}  // namespace

void STAGE::Update() {
  if (paused != 0) {
    UpdatePaused(*this);
  } else {
    UpdatePlaying(*this);
  }
}
