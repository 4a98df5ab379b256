// The three time controls: the stop on X, slow motion on LSHIFT, fast motion on LCONTROL.
#include <gtest/gtest.h>

#include <algorithm>

#include "stage_fixture.h"

using namespace stage_test;

TEST(TimeStop, Holds299FramesStoppingTimeEnemiesAndBulletsButNotTheShip) {
  // The second record is due at time 10, but time halts at 5, so it shows whether the stop also
  // holds back new enemies.
  StageGame run(Phase({Record(0, 100, 100), Record(10, 150, 100)}));
  run.EnterStage();
  STAGE& stage = run.stage();
  // References follow the slots as frames run; the values to compare with are copied further down,
  // after the stop's first frame.
  const ENEMY& enemy = stage.enemy[0];
  const BULLET& bullet = stage.enemyBullet[0];
  run.Frames(5);
  ASSERT_EQ(bullet.active, 1);
  run.ClearSounds();

  run.Tap(kX);
  EXPECT_EQ(stage.freeze, 1);
  EXPECT_EQ(run.Plays("freeze08"), 1);
  EXPECT_EQ(enemy.frozen, 1);
  EXPECT_EQ(bullet.frozen, 1);
  EXPECT_EQ(stage.me.frozen, 0);
  const int enemyAge = enemy.age;
  const double bulletX = bullet.x;
  const double bulletY = bullet.y;
  const int shipAge = stage.me.age;
  // Neither empty nor full, so that a drain by LSHIFT or a gain by LCONTROL would show.
  stage.me.energy = 50;

  // Tap above already ran the first stopped frame, so the loop covers frames 2 to 299.
  int stoppedFrames = 1;
  for (int frame = 2; frame <= 299; ++frame) {
    // LSHIFT is down for frames 150 to 169, LCONTROL for 170 to 189 and right from 190 on, so each
    // is tried alone during the stop.
    if (frame == 150) run.Hold(kLShift);
    if (frame == 170) {
      run.Release(kLShift);
      run.Hold(kLControl);
    }
    if (frame == 190) {
      run.Release(kLControl);
      run.Hold(kRight);
    }
    if (frame == 100) {
      run.Tap(kX);  // a second X changes nothing
    } else {
      run.Frame();
    }
    if (stage.freeze != 0) ++stoppedFrames;
    ASSERT_EQ(stage.time, 5) << frame;
    ASSERT_EQ(stage.slow + stage.fast, 0) << frame;
  }
  run.Release(kRight);
  EXPECT_EQ(stoppedFrames, 299);
  EXPECT_EQ(run.Plays("freeze08"), 1);
  EXPECT_EQ(run.Plays("shi"), 0) << "frozen enemies do not fire";
  EXPECT_EQ(stage.row, 1) << "the record of time 10 never fell due";
  EXPECT_EQ(enemy.age, enemyAge);
  EXPECT_DOUBLE_EQ(bullet.x, bulletX);
  EXPECT_DOUBLE_EQ(bullet.y, bulletY);
  EXPECT_EQ(stage.me.energy, 50) << "the gauge neither drains nor fills";
  // shipAge was taken after frame 1, which leaves 298 of the 299 frames.
  EXPECT_EQ(stage.me.age, shipAge + 298) << "the ship moves on";
  EXPECT_GT(stage.me.x, 400);
  // One volley in five frames makes about 60 in 299.
  EXPECT_GT(run.Plays("shot2"), 50) << "and fires";

  // The 300th frame ends the stop before anything moves.
  run.Frame();
  EXPECT_EQ(stage.freeze, 0);
  EXPECT_EQ(enemy.frozen, 0);
  EXPECT_EQ(bullet.frozen, 0);
  EXPECT_EQ(stage.time, 6);
  EXPECT_EQ(enemy.age, enemyAge + 1);

  // X has been up since frame 100, so this counts as a new press.
  run.Tap(kX);
  EXPECT_EQ(stage.freeze, 1) << "X on the frame after a stop starts a new one";
  EXPECT_EQ(run.Plays("freeze08"), 2);
}

TEST(SlowMotion, DrainsTheGaugeEveryFrameAndPlaysOddFramesOnly) {
  StageGame run(Phase({}));
  run.EnterStage();
  STAGE& stage = run.stage();
  stage.me.energy = 100;
  run.Hold(kLShift);
  int played = 0;
  for (int frame = 1; frame <= 100; ++frame) {
    const int ageBefore = stage.me.age;
    run.Frame();
    ASSERT_EQ(stage.slow, 1);
    ASSERT_EQ(stage.me.energy, 100 - frame);
    // The parity comes from the game's own counter, since the loop may start on either; any 100
    // frames in a row hold 50 odd ones, hence the 50 steps below.
    const bool odd = run.game().GetCnt() % 2 != 0;
    ASSERT_EQ(stage.me.age - ageBefore, odd ? 1 : 0) << frame;
    played += stage.me.age - ageBefore;
    ASSERT_EQ(stage.Draw(), 0) << "slow motion draws every frame";
  }
  EXPECT_EQ(played, 50);
  EXPECT_EQ(stage.time, 50);

  // The gauge is empty: slow motion ends by itself.
  for (int frame = 0; frame < 4; ++frame) {
    // LSHIFT is still held. Four frames in a row include two even ones, so ageing on each proves
    // that skipping has ended.
    const int ageBefore = stage.me.age;
    run.Frame();
    EXPECT_EQ(stage.slow, 0);
    EXPECT_EQ(stage.me.age, ageBefore + 1);
  }
  EXPECT_EQ(stage.me.energy, 0);
}

TEST(FastMotion, FillsTheGaugeUpTo100AndSkipsDrawingEvenFrames) {
  StageGame run(Phase({}));
  run.EnterStage();
  STAGE& stage = run.stage();
  run.Hold(kLControl);
  for (int frame = 1; frame <= 120; ++frame) {
    const int ageBefore = stage.me.age;
    run.Frame();
    ASSERT_EQ(stage.fast, 1);
    // One point a frame from an empty gauge: 100 after frame 100 and still 100 after frame 120.
    ASSERT_EQ(stage.me.energy, std::min(frame, 100));
    ASSERT_EQ(stage.me.age, ageBefore + 1) << "every frame plays";
    const bool even = run.game().GetCnt() % 2 == 0;
    // Draw returns 1 for a frame that is left undrawn and 0 for a drawn one.
    ASSERT_EQ(stage.Draw(), even ? 1 : 0) << frame;
  }
  run.Release(kLControl);
  run.Frame();
  EXPECT_EQ(stage.fast, 0);
  EXPECT_EQ(stage.Draw(), 0);
}

TEST(TimeControls, BothKeysTogetherRunAtNormalSpeed) {
  struct Case {
    int start;
    int afterFirst;
    int afterTen;
  };
  // Full: dips to 99 and back within each frame. Empty: the first frame is
  // fast only (slow needs a gauge above 0), then the gauge stays at 1.
  const Case cases[] = {{100, 100, 100}, {0, 1, 1}, {40, 40, 40}};
  StageGame run(Phase({}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    run.EnterStage();
    STAGE& stage = run.stage();
    stage.me.energy = c.start;
    run.Hold(kLShift);
    run.Hold(kLControl);
    run.Frame();
    EXPECT_EQ(stage.me.energy, c.afterFirst);
    const int ageBefore = stage.me.age;
    for (int frame = 0; frame < 10; ++frame) {
      run.Frame();
      EXPECT_EQ(stage.Draw(), 0) << "neither skipped by slow motion nor by fast";
    }
    // No frame follows the release, so slow and fast below still show the last frame with both
    // keys down.
    run.Release(kLShift);
    run.Release(kLControl);
    EXPECT_EQ(stage.me.energy, c.afterTen);
    EXPECT_EQ(stage.me.age, ageBefore + 10);
    EXPECT_EQ(stage.slow, 1);
    EXPECT_EQ(stage.fast, 1);
  }
}

TEST(SlowMotion, EscapeOnASkippedFrameIsNotSeenButXIs) {
  StageGame run(Phase({}));
  run.EnterStage();
  STAGE& stage = run.stage();
  stage.me.energy = 100;
  run.Hold(kLShift);
  // Line the next frame up to be an even, skipped one.
  if ((run.game().GetCnt() + 1) % 2 != 0) run.Frame();
  run.Tap(kEscape);
  EXPECT_EQ(stage.paused, 0);
  // The tap used up an even frame, so one odd frame goes by here and X again meets a skipped one.
  if ((run.game().GetCnt() + 1) % 2 != 0) run.Frame();
  run.Tap(kX);
  EXPECT_EQ(stage.freeze, 1);
}

TEST(FastMotion, PauseOpenedInFastMotionIsDrawnOnOddFramesOnly) {
  StageGame run(Phase({}));
  run.EnterStage();
  STAGE& stage = run.stage();
  run.Hold(kLControl);
  run.Frame();
  run.Tap(kEscape);
  // With the key up, only a flag kept by the pause can leave fast at 1 in the loop.
  run.Release(kLControl);
  ASSERT_EQ(stage.paused, 1);
  for (int frame = 0; frame < 6; ++frame) {
    run.Frame();
    EXPECT_EQ(stage.fast, 1) << "kept while the menu is open";
    EXPECT_EQ(stage.Draw(), run.game().GetCnt() % 2 == 0 ? 1 : 0);
  }
}
