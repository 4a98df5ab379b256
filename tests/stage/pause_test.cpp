// The pause menu, giving up, and the fresh game that follows.
#include <gtest/gtest.h>

#include "stage_fixture.h"

using namespace stage_test;

// Right stays held from the start until after the paused frames, so the unmoved x shows that the
// stage ignores the key while paused. Before that, three frames and the one that takes Escape make
// four moves of 4.5, from 400 to 418.
TEST(Pause, EscapeOpensTheMenuAfterThatFramePlaysAndFreezesEverything) {
  StageGame run(Phase({Record(0, 100, 100)}));
  run.EnterStage();
  STAGE& stage = run.stage();
  run.Hold(kRight);
  run.Frames(3);
  run.Tap(kEscape);
  EXPECT_EQ(stage.paused, 1);
  EXPECT_EQ(stage.pauseCount, 0);
  EXPECT_DOUBLE_EQ(stage.me.x, 400 + 4 * 4.5) << "the frame that opens the menu still plays";
  EXPECT_EQ(stage.time, 4);

  run.ClearSounds();
  run.Frames(5);
  EXPECT_DOUBLE_EQ(stage.me.x, 418);
  EXPECT_EQ(stage.time, 4);
  EXPECT_EQ(stage.enemy[0].age, 4);
  EXPECT_EQ(stage.pauseCount, 5);
  EXPECT_EQ(run.Plays("shot2") + run.Plays("shi"), 0);
  run.Release(kRight);

  // The menu has two items and wraps at both ends: up from 0 gives 1, down from 1 gives 0. The
  // later pair moves without wrapping.
  run.Tap(kUp);
  EXPECT_EQ(stage.pauseCursor, 1);
  run.Tap(kDown);
  EXPECT_EQ(stage.pauseCursor, 0);
  run.Frame();  // let DOWN be seen up before its next press
  run.Tap(kDown);
  EXPECT_EQ(stage.pauseCursor, 1);
  run.Tap(kUp);
  EXPECT_EQ(stage.pauseCursor, 0);
  EXPECT_EQ(run.Plays("cursor"), 4);
  EXPECT_TRUE(run.PlayedWith("cursor", 1, 1));

  run.Tap(kZ);  // on "continue"
  EXPECT_EQ(stage.paused, 0);
  // 5 frames before the cursor keys, then six more: four cursor taps, the empty frame and the tap
  // of Z itself.
  EXPECT_EQ(stage.pauseCount, 11) << "left as it was";
  EXPECT_EQ(run.Plays("decide"), 1);
  EXPECT_EQ(run.game().fadeState, 0);
  // The frame that closes the menu does not play; time goes from 4 to 5 only in this one.
  run.Frame();
  EXPECT_EQ(stage.time, 5);

  run.Tap(kEscape);
  run.Tap(kDown);
  run.Frame();
  run.Tap(kEscape);  // closes the menu and puts the cursor back on "continue"
  EXPECT_EQ(stage.paused, 0);
  EXPECT_EQ(stage.pauseCursor, 0);
  EXPECT_EQ(stage.pauseCount, 0);
}

// The first game is left with a moved ship, a part-filled gauge and enemies entered, so that each
// value checked afterwards had something to be reset from. The record at 5000 never comes due
// here, which keeps row at 2.
TEST(Pause, GivingUpStopsTheMusicAndANewGameStartsFresh) {
  StageGame run(Phase({Record(0, 100, 100), Record(1, 200, 100), Record(5000, 300, 100)}));
  run.EnterStage();
  STAGE& stage = run.stage();
  run.Hold(kLControl);
  run.Hold(kLeft);
  run.Frames(60);
  run.Release(kLControl);
  run.Release(kLeft);
  // Asserted, as the checks for a fresh game would prove little if these had never left 0.
  ASSERT_EQ(stage.row, 2);
  ASSERT_GT(stage.me.energy, 0);

  run.Tap(kEscape);
  run.Tap(kDown);
  run.ClearSounds();
  run.Tap(kZ);
  EXPECT_EQ(run.Plays("decide"), 1);
  EXPECT_EQ(run.Stops("main1-1"), 1);
  EXPECT_EQ(stage.paused, 0);
  EXPECT_EQ(run.game().nextScene, kSceneTitle);
  EXPECT_EQ(run.game().fadeState, 1);
  EXPECT_EQ(run.game().fadeCount, 0);
  const int timeAtGiveUp = stage.time;
  run.Frames(21);
  EXPECT_EQ(stage.time, timeAtGiveUp) << "not updated while fading out";
  EXPECT_EQ(run.game().scene, kSceneTitle);

  run.Frames(21);  // the title fades in
  // Forgets the earlier sounds, so the music found below was started by the new game.
  run.ClearSounds();
  run.Tap(kZ);     // "GAMESTART"
  run.Frames(21);
  ASSERT_EQ(run.game().scene, kSceneStage);
  EXPECT_TRUE(run.PlayedWith("main1-1", 3, 1));
  // The reset is complete as soon as the scene changes, before the new game has played a frame.
  EXPECT_EQ(stage.time, 0);
  EXPECT_EQ(stage.row, 0);
  EXPECT_EQ(stage.freeze, 0);
  EXPECT_EQ(stage.slow, 0);
  EXPECT_EQ(stage.fast, 0);
  EXPECT_EQ(stage.pauseCursor, 0);
  EXPECT_DOUBLE_EQ(stage.me.x, 400);
  EXPECT_DOUBLE_EQ(stage.me.y, 500);
  EXPECT_EQ(stage.me.energy, 0);
  EXPECT_EQ(stage.me.age, 0);
  for (const ENEMY& e : stage.enemy) ASSERT_EQ(e.active, 0);
  for (const BULLET& b : stage.enemyBullet) ASSERT_EQ(b.active, 0);
  for (const BULLET& s : stage.shot) ASSERT_EQ(s.active, 0);

  run.Frames(21);  // fade in, then the first played frame
  run.Frame();
  EXPECT_EQ(stage.time, 1);
  // Only the record of time 0 is due in the first played frame; the one of time 1 waits for the
  // next.
  EXPECT_EQ(stage.row, 1) << "the schedule starts again from its first record";
  EXPECT_DOUBLE_EQ(stage.enemy[0].x, 100);
}
