#pragma once

#include <string>

class GAME;

// Scene 1: the title menu, "GAMESTART", "RANKING", "END".
class TITLE {
 public:
  explicit TITLE(GAME* game);
  void Update();
  void Draw();

  GAME* game = nullptr;
  std::string items[3];
  int cursor = 0;
};
