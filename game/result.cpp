/*
 * Draws the number copied in at construction and asks for the title on X.
 */
#include "game/result.h"

#include "game/game.h"

RESULT::RESULT(GAME* game, int number) : game(game), number(number) {}

void RESULT::Update() {
  if (game->GetKey("X") == 1) {
    game->RequestScene(kSceneTitle);
  }
}

void RESULT::Draw() { game->PutTextF(100, 30, "black", "%d", number); }
