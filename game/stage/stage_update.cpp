#include <algorithm>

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

void MoveShots(STAGE& stage) {
  for (BULLET& shot : stage.shot) {
    if (shot.active == 0) continue;
    shot.Update();
    // A shot freed by its own update is still tested this frame.
    HitFirst(shot, stage.enemy);
    // Only during a time stop do the ship's shots destroy enemy bullets.
    if (stage.freeze != 0) HitFirst(shot, stage.enemyBullet);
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
  if (stage.freeze == 0) stage.time += 1;
}

}  // namespace

void STAGE::Update() {
  if (paused != 0) {
    UpdatePaused(*this);
  } else {
    UpdatePlaying(*this);
  }
}
