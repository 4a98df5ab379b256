/*
 * Prepares a stage and returns it to the start of a game. The constructor reads the three
 * schedules once; Reset rewinds the clock, phase and row so they play again, empties the pools and
 * puts the ship back. The high scores survive a reset.
 */
#include "game/stage/stage.h"

#include <string>

#include "frame/image_catalogue.h"
#include "game/game.h"

namespace {

constexpr int kPhases = 3;

template <class Character, int N>
void Deactivate(Character (&pool)[N]) {
  for (Character& slot : pool) slot.active = 0;
}

void PutShipAtStart(ME& ship) {
  ship.x = 400;
  ship.y = 500;
  ship.vx = ship.vy = 0;
  ship.ax = ship.ay = 0;
  ship.angle = 0;
  ship.speed = 4.5;
  ship.radius = 10;
  ship.image = "player";
  ship.active = 1;
  ship.frozen = 0;
  // Age 0 makes the first update fire, since 0 % 5 is 0.
  ship.age = 0;
  ship.timer = 0;
  ship.energy = 0;
  ship.tilt = 0;
}

}  // namespace

STAGE::STAGE(GAME* game) : game(game) {
  bombs = 3;
  players = 2;
  // The pictures are catalogued before the stage is built, so a name that
  // would draw nothing can be pointed out once, here.
  const auto& images = game->Images().Entries();
  const ENEMY_CSV::ImageKnown imageKnown = [&images](const std::string& name) { return images.count(name) > 0; };
  for (int n = 1; n <= kPhases; ++n) {
    // phase1.csv lands in schedule[0], which phase 0 selects after Reset.
    schedule[n - 1] =
        std::make_unique<ENEMY_CSV>("resource/stage/phase" + std::to_string(n) + ".csv", imageKnown);
  }
  pauseCursor = 0;
  me.active = 0;
  me.speed = 4;
  CHARA::stage = this;
  CHARA::game = game;
  game->MakeFont("stg", "メイリオ", 35, 10, 3, 0, -1, -1, 0, "");
}

void STAGE::Reset() {
  score = 0;
  time = 0;
  pauseCount = 0;
  phase = 0;
  row = 0;
  slow = 0;
  fast = 0;
  freeze = 0;
  pauseCursor = 0;
  bombs = 3;
  players = 2;
  // Characters reach the game and stage through these shared pointers, so both must be set before
  // one updates.
  CHARA::game = game;
  CHARA::stage = this;
  PutShipAtStart(me);
  Deactivate(enemy);
  Deactivate(enemyBullet);
  Deactivate(shot);
  game->PlaySound("main1-1", 3, 1);
}
