#include <algorithm>

#include "game/game.h"
#include "game/stage/stage.h"

namespace {

constexpr int kSlowMotionBackAlpha = 25;
constexpr int kPauseVeilMaxAlpha = 200;
constexpr int kMarkSpacing = 50;

// The veil deepens as the square of the frames paused: 0, 1, 4, ... 196, then 200.
// The count is capped first so that a long pause cannot overflow the square.
int PauseVeilAlpha(int pauseCount) {
  const int n = std::min(pauseCount, 15);
  return std::min(n * n, kPauseVeilMaxAlpha);
}

void DrawBackground(STAGE& stage) {
  GAME& game = *stage.game;
  // In slow motion the faint background lets earlier frames show through as trails.
  const bool faint = stage.slow == 1 && stage.fast == 0;
  if (faint) game.SetBlendMode(SYSTEM::kBlendAlpha, kSlowMotionBackAlpha);
  game.DrawImage(0, 0, "back", stage.freeze, 0, 0);
  if (faint) game.SetBlendMode(SYSTEM::kBlendNone, 0);
}

void DrawCharacters(STAGE& stage) {
  GAME& game = *stage.game;
  const ME& ship = stage.me;
  game.DrawImageCenter(static_cast<int>(ship.x), static_cast<int>(ship.y), ship.image, ship.tilt, 1, 0);
  for (const ENEMY& e : stage.enemy) {
    if (e.active != 0) game.DrawImageCenter(static_cast<int>(e.x), static_cast<int>(e.y), e.image, e.frozen, 1, 0);
  }
  // Enemy bullets lie over the ship's shots.
  for (BULLET& shot : stage.shot) {
    if (shot.active != 0) shot.Draw();
  }
  for (BULLET& bullet : stage.enemyBullet) {
    if (bullet.active != 0) bullet.Draw();
  }
}

void DrawPauseMenu(STAGE& stage) {
  GAME& game = *stage.game;
  game.SetBlendMode(SYSTEM::kBlendAlpha, PauseVeilAlpha(stage.pauseCount));
  game.PutBox(0, 0, 800, 720, "black", 1);
  game.SetBlendMode(SYSTEM::kBlendNone, 0);
  game.PutFontText(400, 300, "ポーズ中", "white", "stg", "black", 0);
  game.PutFontText(400, 350, "つづける", "white", "stg", "black", 0);
  game.PutFontText(400, 400, "あきらめる", "white", "stg", "black", 0);
  game.PutFontText(350, (stage.pauseCursor + 7) * 50, "■", "white", "stg", "black", 0);
}

void DrawMarks(GAME& game, int count, int y) {
  for (int i = 0; i < count; ++i) game.PutFontText(950 + kMarkSpacing * i, y, "★", "white", "stg", "black", 0);
}

void DrawPanel(STAGE& stage) {
  GAME& game = *stage.game;
  // Drawn last over the field, so it covers anything reaching past x 800.
  game.PutBox(800, 0, 1280, 720, "black", 1);
  game.PutFontText(850, 100, "HIGHSCORE", "white", "stg", "black", 0);
  game.PutFontTextF(950, 150, "white", "stg", "%010d", stage.hiscore[0]);
  game.PutFontText(850, 200, "SCORE", "white", "stg", "black", 0);
  game.PutFontTextF(950, 250, "white", "stg", "%010d", stage.score);
  game.PutFontText(850, 300, "PLAYER", "white", "stg", "black", 0);
  DrawMarks(game, stage.players, 350);
  game.PutFontText(850, 400, "BOMB", "white", "stg", "black", 0);
  DrawMarks(game, stage.bombs, 450);
  game.PutFontText(850, 500, "TIME", "white", "stg", "black", 0);
  game.PutBox(950, 550, 1250, 600, "white", 0);
  // Ends at 949 when empty (the box then runs backwards and goes to the platform as it is), 1099 at half, 1249 when full.
  const int barEnd = static_cast<int>(stage.me.energy * 300.0 / 100.0 + 951.0 - 2.0);
  game.PutBox(951, 551, barEnd, 599, "blue", 1);
}

}  // namespace

int STAGE::Draw() {
  // In fast motion every even frame is neither drawn nor shown: two updates per shown frame.
  if (slow == 0 && fast == 1 && game->GetCnt() % 2 == 0) return 1;
  DrawBackground(*this);
  DrawCharacters(*this);
  if (paused != 0) DrawPauseMenu(*this);
  DrawPanel(*this);
  return 0;
}
