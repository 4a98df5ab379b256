// A pad's Start as players hold it: it pauses the stage and confirms
// everywhere else. It skips the logo, chooses on the title (so Start twice
// there never reaches END), and leaves the ranking and the result.
#include <SDL.h>

#include <functional>
#include <string>

#include "game/stage/stage.h"
#include "game/title.h"
#include "game_fixture.h"
#include "platform/test_hooks.h"

namespace game_test {
namespace {

struct StartCase {
  const char* scene;
  int id;
  // What the press must have done.
  std::function<bool(const GAME&)> did;
};

class PadStartTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_TRUE(platform::test::AttachVirtualPad());
  }
  void TearDown() override {
    platform::test::DetachVirtualPad();
    Pass();
    GameTest::TearDown();
  }

  // Until the scene's first update is next: the logo after the opening fade,
  // any other scene after a requested switch.
  void Reach(int id) {
    Passes(20);
    if (id != kSceneLogo) {
      game->RequestScene(id);
      Passes(43);
    }
    ASSERT_EQ(game->scene, id);
    ASSERT_EQ(game->fadeState, 0);
  }

  void PressStart() {
    platform::test::SetPadButton(SDL_CONTROLLER_BUTTON_START, true);
    Pass();
    platform::test::SetPadButton(SDL_CONTROLLER_BUTTON_START, false);
  }
};

class PadStart : public PadStartTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(PadStart, PausesTheStageAndConfirmsElsewhere) {
  Reach(GetParam().id);
  PressStart();
  EXPECT_TRUE(GetParam().did(*game)) << "Start in the " << GetParam().scene;
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, PadStart,
    ::testing::Values(
        StartCase{"logo", kSceneLogo, [](const GAME& g) { return g.fadeState == 1 && g.nextScene == kSceneTitle; }},
        StartCase{"title", kSceneTitle,
                  [](const GAME& g) { return g.fadeState == 1 && g.nextScene == kSceneStage && g.title->cursor == 0; }},
        StartCase{"stage", kSceneStage, [](const GAME& g) { return g.fadeState == 0 && g.stage->paused == 1; }},
        StartCase{"result", kSceneResult, [](const GAME& g) { return g.fadeState == 1 && g.nextScene == kSceneTitle; }},
        StartCase{"ranking", kSceneRanking,
                  [](const GAME& g) { return g.fadeState == 1 && g.nextScene == kSceneTitle; }}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.scene); });

// Start on the title starts the stage; held through the switch, it must not
// pause the stage as soon as the stage begins.
TEST_F(PadStartTest, HeldFromTheTitleIntoTheStageItDoesNotPause) {
  Reach(kSceneTitle);
  platform::test::SetPadButton(SDL_CONTROLLER_BUTTON_START, true);
  Passes(50);
  platform::test::SetPadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 1000);   // any later pad event
  Passes(2);
  ASSERT_EQ(game->scene, kSceneStage);
  EXPECT_EQ(game->stage->paused, 0);
  platform::test::SetPadButton(SDL_CONTROLLER_BUTTON_START, false);
  Passes(2);
  PressStart();
  EXPECT_EQ(game->stage->paused, 1) << "once let go, Start pauses";
}

}  // namespace
}  // namespace game_test
