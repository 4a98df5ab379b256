#include "game/stage/bullet.h"

#include "game/game.h"
#include "game/stage/stage.h"

namespace {

constexpr int kExplosionFrames = 30;
constexpr double kExplosionSlowdown = 5.0;
constexpr double kExplosionScale = 3.0;
constexpr int kExplosionAlpha = 200;
constexpr int kFramesPerExplosionPiece = 5;
constexpr int kExplosionPieces = 6;

// Bullets leave 50 pixels above and left of the field, 30 below it and 20 right of it.
constexpr double kLeaveAboveY = -50.0;
constexpr double kLeaveBelowY = 750.0;
constexpr double kLeaveLeftX = -50.0;
constexpr double kLeaveRightX = 820.0;

template <int N>
BULLET* FirstFreeSlot(BULLET (&pool)[N]) {
  for (BULLET& slot : pool) {
    if (slot.active == 0) return &slot;
  }
  return nullptr;
}

}  // namespace

void AddBullet(const std::string& image, int enemySide, double x, double y, double radius, double speed,
               double angle, double imageAngle, double accel, double turn, double spin) {
  BULLET* slot = enemySide != 0 ? FirstFreeSlot(CHARA::stage->enemyBullet) : FirstFreeSlot(CHARA::stage->shot);
  if (slot == nullptr) return;  // a full pool loses the bullet
  slot->x = x;
  slot->y = y;
  slot->radius = radius;
  slot->speed = speed;
  slot->angle = angle;
  slot->imageAngle = imageAngle;
  slot->accel = accel;
  slot->turn = turn;
  slot->spin = spin;
  slot->image = image;
  slot->active = 1;
  slot->frozen = 0;
  slot->velocityMode = 0;
  slot->hit = 0;
  slot->timer = 0;
}

void BULLET::Update() {
  if (hit == 1 && timer == 0) {
    // The explosion drifts on at a fifth of the speed and no longer spins.
    vx /= kExplosionSlowdown;
    vy /= kExplosionSlowdown;
    speed /= kExplosionSlowdown;
    ax = ay = 0;
    imageAngle = 0;
    spin = 0;
    age = 0;
    timer = kExplosionFrames;
    image = "effect";
  }
  if (timer > 0) {
    timer -= 1;
    if (timer <= 0) active = 0;
  }
  // Frozen bullets hold still, but a running explosion still burns out.
  if (frozen != 0) return;
  Move();
  if (y > kLeaveBelowY || y < kLeaveAboveY || x < kLeaveLeftX || x > kLeaveRightX) active = 0;
}

void BULLET::Draw() {
  if (timer == 0) {
    game->DrawImageRotate(static_cast<int>(x), static_cast<int>(y), 1.0, imageAngle, image, frozen, 1, 0, 0);
    return;
  }
  const int piece = (age / kFramesPerExplosionPiece) % kExplosionPieces;
  game->SetBlendMode(SYSTEM::kBlendAlpha, kExplosionAlpha);
  game->DrawImageRotate(static_cast<int>(x), static_cast<int>(y), kExplosionScale, imageAngle, image, piece, 1, 0,
                        0);
  game->SetBlendMode(SYSTEM::kBlendNone, 0);
}
