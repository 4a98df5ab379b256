#pragma once

class GAME;

// Scene 3: shows one number, the stage's score as it was when the game was built.
class RESULT {
 public:
  RESULT(GAME* game, int number);
  void Update();
  void Draw();

  GAME* game = nullptr;
  int number = 0;
};
