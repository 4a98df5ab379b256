#include "game/stage/enemy.h"

#include <algorithm>
#include <climits>
#include <string>

#include "frame/portable_math.h"
#include "frame/random.h"
#include "game/game.h"
#include "game/stage/bullet.h"
#include "game/stage/enemy_csv.h"
#include "game/stage/stage.h"

namespace {

constexpr int kFireInterval = 10;
constexpr double kLeaveBelowY = 750.0;
constexpr int kGaugePerKill = 10;
constexpr int kGaugeFull = 100;
constexpr double kBulletRadius = 5.0;
constexpr double kBulletSpeed = 5.0;
constexpr double kBulletSpin = 0.5;

// Built once, so that choosing a colour copies a short string and never allocates.
const std::string& BulletImage(int colour) {
  static const std::string images[3] = {"bullet_blue", "bullet_green", "bullet_red"};
  return images[colour];
}

}  // namespace

void ENEMY::Place(const ENEMY_CSVDATA& record) {
  x = record.x;
  y = record.y;
  image = record.name;
  radius = record.radius;
  hp = record.hp;
  extra1 = record.extra1;
  extra2 = record.extra2;
  active = 1;
  frozen = 0;
  timer = 0;
  age = 0;
  // A hit found just before the last game was given up must not carry over to a new enemy.
  hit = 0;
  vx = vy = 0;
  ax = ay = 0;
  speed = 0;
  angle = 0;
}

void ENEMY::Update() {
  if (hit != 0) {
    // Saturating: the lowest hp is already 0 or less and must not wrap round.
    if (hp > INT_MIN) hp -= 1;
    if (hp <= 0) {
      active = 0;
      game->PlaySound("enemy_dead", 1, 1);
      int& gauge = stage->me.energy;
      gauge = std::min(gauge + kGaugePerKill, kGaugeFull);
    }
    hit = 0;
  }
  // A frozen enemy neither fires nor ages, but it still takes hits.
  if (frozen != 0) return;
  if (age % kFireInterval == 0) Fire();
  Move();
  if (y > kLeaveBelowY) active = 0;
}

void ENEMY::Fire() {
  const ME& ship = stage->me;
  // The frame's arc tangent, not the C library's: the same aim on every system.
  const double direction = Atan2(ship.y - y, ship.x - x);
  // The frame's generator, not the C library's: the same colours on every system.
  const std::string& bulletImage = BulletImage(Rand() % 3);
  game->PlaySound("shi", 1, 1);
  AddBullet(bulletImage, 1, x, y, kBulletRadius, kBulletSpeed, direction, direction, 0.0, 0.0, kBulletSpin);
}
