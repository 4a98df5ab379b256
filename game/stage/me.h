#pragma once

#include "game/stage/chara.h"

// The player's ship: steered by the arrow keys, fires on its own every fifth update.
class ME : public CHARA {
 public:
  void Update() override;
  void Fire();

  int tilt = 0;     // image piece: 0 straight, 1 left, 2 right
  int energy = 0;   // the time gauge, 0 to 100
};
