// CHARA: the common state of every moving thing on the stage and the motion
// step that enemies and bullets share.
#pragma once

#include <string>

class STAGE;
class GAME;

class CHARA {
 public:
  virtual void Update() {}
  // No character has a use for a second per-frame hook yet; kept empty.
  virtual void Idle() {}

  // One frame of motion: by velocity and acceleration, or by speed and direction.
  void Move();

  int hit = 0;
  int timer = 0;
  int active = 0;
  int frozen = 0;
  int velocityMode = 1;
  int hp = 0;
  double x = 0, y = 0;
  double vx = 0, vy = 0;
  double ax = 0, ay = 0;
  double radius = 0;
  double speed = 0;
  double angle = 0;
  double accel = 0;
  double turn = 0;
  double imageAngle = 0;
  double spin = 0;
  int age = 0;
  std::string image;

  static STAGE* stage;
  static GAME* game;

 protected:
  ~CHARA() = default;
};
