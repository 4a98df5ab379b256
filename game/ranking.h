#pragma once

class GAME;

// Scene 4: the ten rows of the stage's high-score table.
class RANKING {
 public:
  explicit RANKING(GAME* game);
  void Update();
  void Draw();

  GAME* game = nullptr;
};
