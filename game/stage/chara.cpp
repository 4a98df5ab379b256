#include "game/stage/chara.h"

#include "frame/portable_math.h"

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
    // The frame's routines, not the C library's: the same paths on every system.
    vx = Cos(angle) * speed;
    vy = Sin(angle) * speed;
  }
  age += 1;
  x += vx;
  y += vy;
}
