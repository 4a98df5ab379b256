#include "game/stage/chara.h"

#include <cmath>

STAGE* CHARA::stage = nullptr;
GAME* CHARA::game = nullptr;

void CHARA::Move() {
  if (velocityMode != 0) {
    vx += ax;
    vy += ay;
  } else {
    speed += accel;
    imageAngle += spin;
    angle += turn;
    vx = std::cos(angle) * speed;
    vy = std::sin(angle) * speed;
  }
  age += 1;
  x += vx;
  y += vy;
}
