/*
 * Lists the stage's high scores over the backdrop and asks for the title on X. Draw finds its font
 * by the name the constructor filed.
 */
#include "game/ranking.h"

#include "game/game.h"
#include "game/stage/stage.h"

namespace {
constexpr int kRows = 10;
constexpr int kRowHeight = 45;
}  // namespace

RANKING::RANKING(GAME* game) : game(game) {
  game->MakeFont("hiscore", "メイリオ", 45, 10, 3, 0, -1, -1, 0, "");
}

void RANKING::Update() {
  if (game->GetKey("X") == 1) {
    game->PlaySound("cansel", 1, 1);
    game->RequestScene(kSceneTitle);
  }
}

void RANKING::Draw() {
  game->DrawImage(0, 0, "main_back", 0, 0, 0);
  game->PutFontText(400, 150, "SCORE RANKING", "white", "hiscore", "black", 0);
  // The table is read afresh every frame: the stage owns it.
  for (int rank = 1; rank <= kRows; ++rank) {
    // Ranks count from 1, the table from 0: rank 10 reads hiscore[9] and stands at y 200 + 45 * 9
    // = 605.
    game->PutFontTextF(400, 200 + kRowHeight * (rank - 1), "white", "hiscore", "%02d : %010d", rank,
                       game->stage->hiscore[rank - 1]);
  }
}
