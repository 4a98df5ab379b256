/*
 * Runs the title menu. Update turns key presses into cursor moves, sounds and scene requests; Draw
 * lists the items and puts a mark beside the chosen one. The two share only the cursor, which
 * stays between 0 and 2.
 */
#include "game/title.h"

#include "game/game.h"

namespace {
constexpr int kGameStart = 0;
constexpr int kRanking = 1;
constexpr int kEnd = 2;
constexpr int kItems = 3;

// Only the value 1 counts, while the ship's steering accepts anything above 0.
bool Pressed(GAME& game, const char* key) { return game.GetKey(key) == 1; }
}  // namespace

TITLE::TITLE(GAME* game) : game(game), items{"GAMESTART", "RANKING", "END"}, cursor(0) {
  game->MakeFont("title", "メイリオ", 80, 10, 3, 0, -1, -1, 0, "");
  game->MakeFont("title2", "メイリオ", 35, 10, 3, 0, -1, -1, 0, "");
}

void TITLE::Update() {
  if (Pressed(*game, "UP")) {
    game->PlaySound("cursor", 1, 1);
    // Adding 5 equals stepping back 1 modulo 3 without going negative: 1 gives 6 % 3 = 0.
    cursor = (cursor + 5) % kItems;   // one item up; from the first item round to the last
  }
  if (Pressed(*game, "DOWN")) {
    game->PlaySound("cursor", 1, 1);
    cursor = (cursor + 1) % kItems;
  }
  // Read after the cursor keys, so Z acts on the item just moved to.
  if (Pressed(*game, "Z")) {
    game->PlaySound("decide", 1, 1);
    switch (cursor) {
      case kGameStart:
        game->RequestScene(kSceneStage);
        game->StopSound("opening");
        break;
      case kRanking:
        game->RequestScene(kSceneRanking);
        break;
      case kEnd:
        game->RequestScene(kSceneEnding);
        break;
      default:
        break;
    }
  }
  if (Pressed(*game, "X") || Pressed(*game, "ESCAPE")) {
    game->PlaySound("cansel", 1, 1);
    // A first cancel moves to "END", a second one ends the game.
    if (cursor == kEnd) {
      game->RequestScene(kSceneEnding);
      return;
    }
    cursor = kEnd;
  }
}

void TITLE::Draw() {
  game->DrawImage(0, 0, "main_back", 0, 0, 0);
  game->PutFontTextF(20, 150, "white", "title", "Lumen Drift Zero");
  for (int i = 0; i < kItems; ++i) {
    game->PutFontTextF(500, 500 + 40 * i, "white", "title2", "%s", items[i].c_str());
  }
  // Shares the items' 40-pixel step: cursor 2 gives y 580, level with "END".
  game->PutFontText(450, 500 + 40 * cursor, "■", "white", "title2", "black", 0);
}
