// STAGE: the playing field. Fixed pools of characters inside the object, the
// three schedules, the time controls and the pause menu.
#pragma once

#include <memory>

#include "game/stage/bullet.h"
#include "game/stage/enemy.h"
#include "game/stage/enemy_csv.h"
#include "game/stage/me.h"

class GAME;

class STAGE {
 public:
  static constexpr int kEnemies = 50;
  static constexpr int kEnemyBullets = 1000;
  static constexpr int kShots = 350;

  explicit STAGE(GAME* game);
  void Reset();
  void Update();
  int Draw();   // 1 when the frame is skipped in fast motion, else 0

  GAME* game = nullptr;
  int time = 0;
  int pauseCount = 0;
  int paused = 0;
  int slow = 0;
  int fast = 0;
  int freeze = 0;
  int freezeCount = 0;
  int phase = 0;
  int row = 0;
  std::unique_ptr<ENEMY_CSV> schedule[3];
  int pauseCursor = 0;
  ME me;
  ENEMY enemy[kEnemies];
  BULLET enemyBullet[kEnemyBullets];
  BULLET shot[kShots];
  int score = 0;
  int hiscore[10] = {};
  int bombs = 0;
  int players = 0;
};
