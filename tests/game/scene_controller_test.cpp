// The fades between scenes, the frame-rate line and the screenshot key.
#include <filesystem>
#include <set>

#include <SDL.h>
#include <SDL_image.h>

#include "game/ending.h"
#include "game/stage/stage.h"
#include "game/ranking.h"
#include "game/title.h"
#include "game_fixture.h"
#include "platform/test_hooks.h"

namespace game_test {
namespace {

// The veil's alpha for fadeCount 0 to 21.
constexpr int kVeilAlpha[22] = {0,  0,  2,  5,   10,  15,  22,  31,  40,  51,  63,
                                77, 91, 107, 124, 143, 163, 184, 206, 230, 255, 255};

using SceneControllerTest = GameTest;
using Screen = std::vector<std::uint32_t>;

TEST_F(SceneControllerTest, OpensOnTheLogoFadingInFromCount20) {
  EXPECT_EQ(game->scene, kSceneLogo);
  for (int pass = 1; pass <= 20; ++pass) {
    Pass();
    const int count = 20 - pass;
    EXPECT_TRUE(Near(Probe(), Veiled(kBackColor, kVeilAlpha[count]), 2))
        << "pass " << pass << " pixel " << std::hex << Probe();
  }
  EXPECT_EQ(game->fadeState, 0);
  EXPECT_EQ(Probe(), kBackColor);
}

// From the title, DOWN then Z asks for the ranking: frame 0 is the request.
TEST_F(SceneControllerTest, SwitchFadesOutOver21FramesAndInOver21) {
  EnterTitle();
  Tap(kKeyDown);
  Pass();
  Tap(kKeyZ);
  ASSERT_TRUE(Requested(kSceneRanking));
  EXPECT_EQ(Probe(), kBackColor) << "frame 0 is drawn under a veil of alpha 0";
  for (int frame = 1; frame <= 42; ++frame) {
    Pass();
    const int count = frame <= 21 ? frame : 42 - frame;
    EXPECT_EQ(game->fadeCount, count) << "frame " << frame;
    EXPECT_EQ(game->scene, frame < 21 ? kSceneTitle : kSceneRanking) << "frame " << frame;
    EXPECT_EQ(game->fadeState, frame < 21 ? 1 : frame < 42 ? 2 : 0) << "frame " << frame;
    EXPECT_TRUE(Near(Probe(), Veiled(kBackColor, kVeilAlpha[count]), 2))
        << "frame " << frame << " pixel " << std::hex << Probe();
  }
}

struct FirstUpdateCase {
  int pressFrame;       // frame after the request in which X goes down for one frame
  bool seen;
};

class SceneControllerFirstUpdate : public GameTest, public ::testing::WithParamInterface<FirstUpdateCase> {};

TEST_P(SceneControllerFirstUpdate, NewSceneRunsFirstInFrame43) {
  EnterTitle();
  Tap(kKeyDown);
  Pass();
  Tap(kKeyZ);   // frame 0: the ranking is asked for
  ASSERT_TRUE(Requested(kSceneRanking));
  Passes(GetParam().pressFrame - 1);
  ClearSounds();
  Tap(kKeyX);   // the ranking leaves on X with "cansel"
  EXPECT_EQ(Requested(kSceneTitle), GetParam().seen);
  EXPECT_EQ(SoundLog(), GetParam().seen ? std::vector<std::string>{"play cansel 1 1"} : std::vector<std::string>{});
  Passes(10);
  EXPECT_EQ(game->scene, kSceneRanking);
}

INSTANTIATE_TEST_SUITE_P(Frames, SceneControllerFirstUpdate,
                         ::testing::Values(FirstUpdateCase{20, false}, FirstUpdateCase{21, false},
                                           FirstUpdateCase{22, false}, FirstUpdateCase{42, false},
                                           FirstUpdateCase{43, true}),
                         [](const auto& info) { return "XInFrame" + std::to_string(info.param.pressFrame); });

TEST_F(SceneControllerTest, FrameRateLineStaysVisibleOverTheBlackVeil) {
  EnterTitle();
  Tap(kKeyUp);
  Pass();
  Tap(kKeyZ);
  Passes(21);   // the switch frame, under a fully black veil
  ASSERT_EQ(game->fadeCount, 21);
  EXPECT_EQ(Probe(), 0u);
  int bluePixels = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 200; ++x) {
      const std::uint32_t pixel = platform::test::ReadPixel(x, y);
      if ((pixel & 0xFF) > 200 && (pixel >> 8) < 0x3030) {
        ++bluePixels;
      }
    }
  }
  EXPECT_GT(bluePixels, 20);
}

// In fast motion the stage skips every even frame: no veil, no rate line, nothing drawn.
TEST_F(SceneControllerTest, SkippedStageFrameDrawsNothingMoreButTheFadeGoesOn) {
  Passes(21);
  game->scene = kSceneStage;
  game->stage->Reset();
  game->stage->fast = 1;
  game->stage->slow = 0;
  game->RequestScene(kSceneTitle);   // leaving the stage, as after giving up
  for (int frame = 1; frame <= 14; ++frame) {
    const Screen before = platform::test::ReadBackScreen();
    Pass();
    EXPECT_EQ(game->fadeCount, frame);
    if (frame < 5) continue;   // from count 5 on the veil darkens every shown frame
    const bool skipped = game->GetCnt() % 2 == 0;
    EXPECT_EQ(platform::test::ReadBackScreen() == before, skipped) << "frame " << frame;
  }
}

class ScreenshotTest : public GameTest {
 protected:
  // Each pass gets its own second, so every screenshot gets its own name.
  void TimedPass() {
    platform::DateTime when{2030, 1, 2, 3, 4, passes % 60};
    platform::test::FixDateTime(&when);
    Pass();
  }
  static std::set<std::string> Shots() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("SS_", 0) == 0) {
        names.insert(name);
      }
    }
    return names;
  }
  void TearDown() override {
    for (const std::string& name : Shots()) {
      std::filesystem::remove(name);
    }
    GameTest::TearDown();
  }
};

TEST_F(ScreenshotTest, OneShotPerPressDuringTheFadeShowingThePreviousFrame) {
  TimedPass();
  TimedPass();
  TimedPass();
  TimedPass();   // pass 4: fadeCount 16 is on the screen
  Hold(kKeyP);
  TimedPass();   // pass 5 takes the shot before drawing fadeCount 15
  TimedPass();
  TimedPass();
  Release(kKeyP);
  TimedPass();
  ASSERT_EQ(Shots(), std::set<std::string>{"SS_2030_01_02_03_04_04.png"});

  SDL_Surface* shot = IMG_Load("SS_2030_01_02_03_04_04.png");
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 1280);
  EXPECT_EQ(shot->h, 720);
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGB888, 0);
  const auto* row = static_cast<const std::uint8_t*>(rgb->pixels) + kProbeY * rgb->pitch;
  const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[kProbeX] & 0xFFFFFF;
  EXPECT_TRUE(Near(pixel, Veiled(kBackColor, kVeilAlpha[16]), 2)) << std::hex << pixel;
  SDL_FreeSurface(rgb);
  SDL_FreeSurface(shot);

  Passes(30);   // the logo runs now; a new press takes a new shot
  Hold(kKeyP);
  TimedPass();
  Release(kKeyP);
  EXPECT_EQ(Shots().size(), 2u);
}

}  // namespace
}  // namespace game_test
