// Hit circles: shots against enemies and, during a time stop, against enemy bullets.
#include <gtest/gtest.h>

#include <numbers>

#include "stage_fixture.h"

using namespace stage_test;

TEST(Collision, ShotsDestroyEnemyBulletsOnlyDuringATimeStop) {
  for (bool stopTime : {false, true}) {
    SCOPED_TRACE(stopTime);
    StageGame run(Phase({}));
    run.EnterStage();
    STAGE& stage = run.stage();
    // Standing still in the first shot's path; the shot reaches touching distance (10) at y 430.
    AddBullet("bullet_red", 1, 400, 420, 5, 0, 0, 0, 0, 0, 0);
    if (stopTime) {
      run.Tap(kX);
    } else {
      run.Frame();
    }
    run.Frames(6);
    EXPECT_NEAR(stage.shot[0].y, 430, 1e-9);
    EXPECT_EQ(stage.shot[0].hit, stopTime ? 1 : 0) << "touching counts";
    EXPECT_EQ(stage.enemyBullet[0].hit, stopTime ? 1 : 0);
    run.Frames(5);
    EXPECT_EQ(stage.enemyBullet[0].active, 1) << "still there, or still exploding";
    EXPECT_EQ(stage.enemyBullet[0].image, stopTime ? "effect" : "bullet_red");
  }
}

TEST(Collision, LowestShotSlotWinsASharedHit) {
  StageGame run(Phase({Record(0, 200, 200, 5)}));
  run.EnterStage();
  STAGE& stage = run.stage();
  // Two standing shots both touching the enemy's circle (10 + 5).
  AddBullet("bullet", 0, 200, 214, 5, 0, 0, 0, 0, 0, 0);
  AddBullet("bullet", 0, 200, 215, 5, 0, 0, 0, 0, 0, 0);
  run.Frame();
  EXPECT_EQ(stage.shot[0].hit, 1);
  EXPECT_EQ(stage.shot[1].hit, 0) << "the second flies on";
  EXPECT_EQ(stage.enemy[0].hit, 1);
  run.Frame();
  EXPECT_EQ(stage.enemy[0].hp, 4) << "one hit taken, then the second shot hits on its own";
  EXPECT_EQ(stage.shot[1].hit, 1);
}

TEST(Collision, EnemyBulletBurstsOnTheShipWhichTakesNoHarm) {
  StageGame run(Phase({}));
  run.EnterStage();
  STAGE& stage = run.stage();
  stage.me.energy = 30;
  // Falling onto the ship from above: circles 5 + 10 touch at 15.
  AddBullet("bullet_red", 1, 400, 470, 5, 5, std::numbers::pi / 2, 0, 0, 0, 0);
  run.Frames(2);
  EXPECT_EQ(stage.enemyBullet[0].hit, 0) << "y 480: 20 away";
  run.Frame();
  EXPECT_EQ(stage.enemyBullet[0].hit, 1) << "y 485: touching";
  run.Frames(40);
  EXPECT_EQ(stage.enemyBullet[0].active, 0);
  EXPECT_EQ(stage.me.x, 400);
  EXPECT_EQ(stage.me.y, 500);
  EXPECT_EQ(stage.me.active, 1);
  EXPECT_EQ(stage.me.energy, 30);
  EXPECT_EQ(stage.players, 2);
}
