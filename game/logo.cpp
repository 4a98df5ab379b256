#include "game/logo.h"

#include "game/game.h"

namespace {
// The logo stays up for 121 updates unless the player skips it.
constexpr int kShowUpdates = 120;
}  // namespace

LOGO::LOGO(GAME* game, int count) : count(count), game(game) {}

void LOGO::Update() {
  if (count <= kShowUpdates) {
    if (game->GetKey("Z") == 1 || game->GetMouseLeft() == 1) {
      game->RequestScene(kSceneTitle);
    }
  }
  if (count > kShowUpdates) {
    game->RequestScene(kSceneTitle);
  }
  ++count;
}

void LOGO::Draw() {
  game->DrawImage(0, 0, "main_back", 0, 0, 0);
  game->DrawImageRotate(640, 360, 4.0, 0.0, "logo", 0, 1, 0, 0);
}
