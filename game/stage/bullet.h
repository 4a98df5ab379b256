#pragma once

#include <string>

#include "game/stage/chara.h"

// A shot of the ship or a bullet of an enemy; turns into an explosion when it hits.
class BULLET : public CHARA {
 public:
  void Update() override;
  void Draw();
};

// Into the first free slot of the enemy-bullet pool (enemySide non-zero) or of
// the ship-shot pool; a full pool loses the bullet.
void AddBullet(const std::string& image, int enemySide, double x, double y, double radius, double speed,
               double angle, double imageAngle, double accel, double turn, double spin);
