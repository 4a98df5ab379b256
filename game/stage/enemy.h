#pragma once

#include "game/stage/chara.h"

struct ENEMY_CSVDATA;

// An enemy: stands where it entered and fires an aimed bullet every tenth update.
class ENEMY : public CHARA {
 public:
  void Update() override;
  void Fire();
  // Place this enemy from a schedule record.
  void Place(const ENEMY_CSVDATA& record);

  int extra1 = 0;
  int extra2 = 0;
};
