#include "game/ending.h"

#include "game/game.h"

namespace {
// The closing line stays up for 122 updates; that last frame is still drawn.
constexpr int kShowUpdates = 120;
}  // namespace

ENDING::ENDING(GAME* game) : count(0), game(game) {
  game->MakeFont("end", "メイリオ", 60, 10, 3, 0, -1, -1, 0, "");
}

void ENDING::Update() {
  if (count > kShowUpdates) {
    game->Exit();
  }
  ++count;
}

void ENDING::Draw() {
  game->DrawImage(0, 0, "main_back", 0, 0, 0);
  game->PutFontTextF(200, 400, "white", "end", "THANK YOU FOR PLAYING !!");
}
