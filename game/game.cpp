#include "game/game.h"

#include <utility>

#include "game/ending.h"
#include "game/logo.h"
#include "game/ranking.h"
#include "game/result.h"
#include "game/stage/stage.h"
#include "game/title.h"

namespace {

// A fade runs 21 frames each way: out while fadeCount climbs past 20, in while it falls to 0.
constexpr int kFadeFrames = 20;
constexpr int kFadeNone = 0;
constexpr int kFadeOut = 1;
constexpr int kFadeIn = 2;

// The veil darkens with the square of the fade's progress, so the change is gentle at first.
int VeilAlpha(int fadeCount) {
  const double t = fadeCount / static_cast<double>(kFadeFrames);
  return static_cast<int>((t * 255.0) * t);
}

void DrawVeil(GAME& game) {
  game.SetBlendMode(SYSTEM::kBlendAlpha, VeilAlpha(game.fadeCount));
  game.PutBox(0, 0, 1280, 720, "black", 1);
  game.SetBlendMode(SYSTEM::kBlendNone, 0);
}

// A pad's Start pauses the stage and confirms everywhere else: it skips the
// logo, chooses on the title and leaves the ranking and the result.
const char* PadStartKeyOf(int scene) {
  switch (scene) {
    case kSceneStage: return "ESCAPE";
    case kSceneResult:
    case kSceneRanking: return "X";
    default: return "Z";
  }
}

void EnterScene(GAME& game) {
  switch (game.scene) {
    case kSceneLogo:
      game.logo->count = 0;
      break;
    case kSceneTitle:
      // The title music starts over on every visit, and the marker on the first item.
      game.PlaySound("opening", 3, 1);
      game.title->cursor = 0;
      break;
    case kSceneStage:
      game.stage->Reset();
      break;
    case kSceneEnding:
      game.ending->count = 0;
      break;
    default:
      break;
  }
}

void AdvanceFadeOut(GAME& game) {
  ++game.fadeCount;
  if (game.fadeCount > kFadeFrames) {
    game.fadeState = kFadeIn;
    game.scene = game.nextScene;
    EnterScene(game);
  }
}

void AdvanceFadeIn(GAME& game) {
  --game.fadeCount;
  if (game.fadeCount <= 0) {
    game.fadeState = kFadeNone;
  }
}

void UpdateScene(GAME& game) {
  switch (game.scene) {
    case kSceneLogo: game.logo->Update(); break;
    case kSceneTitle: game.title->Update(); break;
    case kSceneStage: game.stage->Update(); break;
    case kSceneResult: game.result->Update(); break;
    case kSceneRanking: game.ranking->Update(); break;
    case kSceneEnding: game.ending->Update(); break;
    default: break;
  }
}

// Non-zero when the stage skips this frame (fast motion).
int DrawScene(GAME& game) {
  switch (game.scene) {
    case kSceneLogo: game.logo->Draw(); break;
    case kSceneTitle: game.title->Draw(); break;
    case kSceneStage: return game.stage->Draw();
    case kSceneResult: game.result->Draw(); break;
    case kSceneRanking: game.ranking->Draw(); break;
    case kSceneEnding: game.ending->Draw(); break;
    default: break;
  }
  return 0;
}

}  // namespace

GAME::GAME(std::string imageFolder, std::string musicFolder, std::string configFolder)
    : SYSTEM(std::move(imageFolder), std::move(musicFolder), std::move(configFolder)) {
  scene = kSceneLogo;
  title = std::make_unique<TITLE>(this);
  stage = std::make_unique<STAGE>(this);
  ranking = std::make_unique<RANKING>(this);
  // The result screen keeps the score as it stands now; it is not renewed later.
  result = std::make_unique<RESULT>(this, stage->score);
  ending = std::make_unique<ENDING>(this);
  logo = std::make_unique<LOGO>(this, 0);
  // The program opens on the logo, fading in.
  fadeCount = kFadeFrames;
  fadeState = kFadeIn;
  MakeFont("fps", "メイリオ", 25, 10, 3, 0, -1, -1, 0, "");
}

GAME::~GAME() = default;

void GAME::RequestScene(int id) {
  nextScene = id;
  fadeCount = 0;
  fadeState = kFadeOut;
}

void GAME::Update() {
  if (GetKey("P") == 1) {
    ScreenShot("SS");
  }
  // No scene runs while a fade is in progress, not even in the frame that ends it.
  if (fadeState == kFadeOut) {
    AdvanceFadeOut(*this);
  } else if (fadeState == kFadeIn) {
    AdvanceFadeIn(*this);
  } else if (fadeState == kFadeNone) {
    UpdateScene(*this);
  }
  // Set after a switch, so the next frame's pad already follows the new scene.
  SetPadStartKey(PadStartKeyOf(scene));
}

void GAME::Draw() {
  // In fast motion the stage skips whole frames: nothing more is drawn or shown then.
  if (DrawScene(*this) != 0) {
    return;
  }
  if (fadeState != kFadeNone) {
    DrawVeil(*this);
  }
  // Drawn over the veil, so the rate stays readable during fades.
  PutFontTextF(0, 0, "blue", "fps", "FPS : %.2f ", GetFps());
  Flip();
}
