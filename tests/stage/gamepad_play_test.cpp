// A game played with a gamepad alone, through SDL's own event path: the
// stick and the d-pad steer, the right trigger runs fast motion, B stops
// time, Start pauses, and the d-pad and A give the game up.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/test_hooks.h"
#include "stage_fixture.h"

using namespace stage_test;

namespace {

class PadGame : public ::testing::Test {
 protected:
  void SetUp() override {
    run.EnterStage();
    ASSERT_TRUE(platform::test::AttachVirtualPad());
  }
  void TearDown() override {
    platform::test::DetachVirtualPad();
    run.Frame();
  }

  // Pressed for one frame, and seen let go in the next.
  void Press(SDL_GameControllerButton button) {
    platform::test::SetPadButton(button, true);
    run.Frame();
    platform::test::SetPadButton(button, false);
    run.Frame();
  }

  StageGame run{Phase({Record(0, 100, 100), Record(1, 200, 100)})};
};

TEST_F(PadGame, SteerStopTimePauseAndGiveUp) {
  STAGE& stage = run.stage();
  run.Frame();   // the pad is plugged in
  const double startX = stage.me.x;
  const double startY = stage.me.y;

  platform::test::SetPadAxis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
  run.Frames(4);
  platform::test::SetPadAxis(SDL_CONTROLLER_AXIS_LEFTX, 1000);   // resting just off centre
  run.Frames(4);
  const double steeredX = stage.me.x;
  EXPECT_GT(steeredX, startX) << "the stick steers right";
  EXPECT_DOUBLE_EQ(stage.me.y, startY);
  platform::test::SetPadButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  run.Frames(4);
  platform::test::SetPadButton(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
  run.Frame();
  EXPECT_LT(stage.me.y, startY) << "the d-pad steers up";
  EXPECT_DOUBLE_EQ(stage.me.x, steeredX) << "the stick inside its dead zone does not";

  const int energyBefore = stage.me.energy;
  platform::test::SetPadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  run.Frames(10);
  EXPECT_EQ(stage.fast, 1);
  EXPECT_GT(stage.me.energy, energyBefore) << "fast motion fills the gauge";
  platform::test::SetPadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
  run.Frame();
  EXPECT_EQ(stage.fast, 0);

  run.ClearSounds();
  Press(SDL_CONTROLLER_BUTTON_B);
  EXPECT_EQ(stage.freeze, 1) << "B stops time";
  EXPECT_EQ(run.Plays("freeze08"), 1);

  Press(SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(stage.paused, 1) << "Start pauses";
  Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(stage.pauseCursor, 1);
  platform::test::SetPadButton(SDL_CONTROLLER_BUTTON_A, true);
  run.Frame();
  EXPECT_EQ(run.Stops("main1-1"), 1) << "A on the second item gives up";
  EXPECT_EQ(run.game().nextScene, kSceneTitle);
  EXPECT_EQ(run.game().fadeState, 1);
  platform::test::SetPadButton(SDL_CONTROLLER_BUTTON_A, false);
}

}  // namespace
