#pragma once

class GAME;

// Scene 0: the backdrop with our emblem; on to the title after 121 updates, or on Z or a click.
class LOGO {
 public:
  LOGO(GAME* game, int count);
  void Update();
  void Draw();

  int count = 0;
  GAME* game = nullptr;
};
