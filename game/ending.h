#pragma once

class GAME;

// Scene 5: the closing screen; ends the program in the update that sees 121.
class ENDING {
 public:
  explicit ENDING(GAME* game);
  void Update();
  void Draw();

  int count = 0;
  GAME* game = nullptr;
};
