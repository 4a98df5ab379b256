#include "game/stage/me.h"

#include <cmath>
#include <numbers>

#include "game/game.h"
#include "game/stage/bullet.h"

namespace {

constexpr double kFieldWidth = 800.0;
constexpr double kFieldHeight = 720.0;
constexpr int kFireInterval = 5;
constexpr int kLaserEnergy = 50;
constexpr double kShotRadius = 5.0;
constexpr double kShotSpeed = 10.0;

void AddShot(const char* image, double x, double y, double direction) {
  AddBullet(image, 0, x, y, kShotRadius, kShotSpeed, direction, direction, 0.0, 0.0, 0.0);
}

double Clamp(double value, double low, double high) {
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

}  // namespace

void ME::Update() {
  // The volley leaves from where the ship stood before this frame's move.
  Fire();

  // Right wins over left and up over down when both are held.
  if (game->GetKey("RIGHT") > 0) {
    vx = speed;
    tilt = 2;
  } else if (game->GetKey("LEFT") > 0) {
    vx = -speed;
    tilt = 1;
  } else {
    vx = 0;
    tilt = 0;
  }
  if (game->GetKey("UP") > 0) {
    vy = -speed;
  } else if (game->GetKey("DOWN") > 0) {
    vy = speed;
  } else {
    vy = 0;
  }
  // A diagonal is as fast as a straight move.
  if (vx != 0 && vy != 0) {
    vx /= std::numbers::sqrt2;
    vy /= std::numbers::sqrt2;
  }
  x = Clamp(x + vx, 0.0, kFieldWidth);
  y = Clamp(y + vy, 0.0, kFieldHeight);
  age += 1;
}

void ME::Fire() {
  if (age % kFireInterval != 0) return;
  game->PlaySound("shot2", 1, 1);
  constexpr double pi = std::numbers::pi;
  if (energy < kLaserEnergy) {
    AddShot("bullet", x, y, -pi / 2);
  } else {
    AddShot("lazer", x, y, -2 * pi / 3);
    AddShot("lazer", x, y, -pi / 2);
    AddShot("lazer", x, y, -pi / 3);
  }
}
