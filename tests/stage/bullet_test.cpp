// Bullets: where they leave the field and how they explode.
#include <gtest/gtest.h>

#include <numbers>

#include "stage_fixture.h"

using namespace stage_test;

namespace {

constexpr double kPi = std::numbers::pi;

// AddBullet is called for its effect on the stage, so the new bullet is found again by its exact
// starting place. That works only before an Update has moved it, and two live bullets on one spot
// would give the lower slot. The picture starts turned the same way as the flight, as angle is
// passed for both.
BULLET& AddEnemyBullet(STAGE& stage, double x, double y, double speed, double angle, double spin = 0) {
  AddBullet("bullet_red", 1, x, y, 5, speed, angle, angle, 0, 0, spin);
  for (BULLET& bullet : stage.enemyBullet) {
    if (bullet.active != 0 && bullet.x == x && bullet.y == y) return bullet;
  }
  // ADD_FAILURE marks the test failed without leaving it, so a reference still has to be returned;
  // slot 0 stands in.
  ADD_FAILURE() << "bullet not added";
  return stage.enemyBullet[0];
}

}  // namespace

// The bullet going right starts at 819 and reaches 819.5, 820 and 820.5 in three updates: 820 is
// still inside, 820.5 is out. Halves are exact in a double, so the margin itself can be tested. y
// grows downwards, which makes kPi / 2 the way down.
TEST(Bullet, LeavesPastUnevenMarginsAroundTheField) {
  struct Margin {
    const char* what;
    double x;
    double y;
    double angle;
  };
  // Each starts one pixel inside a margin and moves half a pixel a step:
  // still there on the margin itself, gone half a pixel past it.
  const Margin margins[] = {
      {"right, 20 past the field", 819, 300, 0},
      {"left, 50 before it", -49, 300, kPi},
      {"top, 50 above it", 300, -49, -kPi / 2},
      {"bottom, 30 below it", 300, 749, kPi / 2},
  };
  StageGame run(Phase({}));
  run.EnterStage();
  for (const Margin& m : margins) {
    SCOPED_TRACE(m.what);
    BULLET& bullet = AddEnemyBullet(run.stage(), m.x, m.y, 0.5, m.angle);
    bullet.Update();
    EXPECT_EQ(bullet.active, 1);
    bullet.Update();
    EXPECT_EQ(bullet.active, 1) << "on the margin";
    bullet.Update();
    EXPECT_EQ(bullet.active, 0);
  }
}

TEST(Bullet, SpinsInFlightThenExplodesAtAFifthOfItsSpeedFor30Updates) {
  StageGame run(Phase({}));
  run.EnterStage();
  BULLET& bullet = AddEnemyBullet(run.stage(), 300, 300, 5, kPi / 2, 0.5);
  bullet.Update();
  EXPECT_DOUBLE_EQ(bullet.imageAngle, kPi / 2 + 0.5);
  EXPECT_NEAR(bullet.y, 305, 1e-9);

  // From here the bullet moves at 5 / 5 = 1 a step, already in the update that starts the
  // explosion: y goes from 305 to 306, not 310.
  bullet.hit = 1;  // as the stage marks a collision
  bullet.timer = 0;
  bullet.Update();
  EXPECT_EQ(bullet.image, "effect");
  EXPECT_EQ(bullet.timer, 29);
  EXPECT_EQ(bullet.age, 1);
  EXPECT_DOUBLE_EQ(bullet.speed, 1);
  EXPECT_DOUBLE_EQ(bullet.imageAngle, 0) << "no more spin";
  EXPECT_NEAR(bullet.y, 306, 1e-9);

  // Updates 2 to 29 after the hit are 28 steps of one pixel, so y ends at 306 + 28 = 334.
  for (int update = 2; update < 30; ++update) {
    bullet.Update();
    ASSERT_EQ(bullet.active, 1) << update;
  }
  EXPECT_NEAR(bullet.y, 334, 1e-9);
  EXPECT_DOUBLE_EQ(bullet.imageAngle, 0);
  bullet.Update();
  EXPECT_EQ(bullet.active, 0) << "ends on the 30th update after the hit";
}

TEST(Bullet, FrozenBulletHoldsStillButItsExplosionStillEnds) {
  StageGame run(Phase({}));
  run.EnterStage();
  BULLET& flying = AddEnemyBullet(run.stage(), 300, 300, 5, 0, 0.5);
  flying.frozen = 1;
  // More updates than an explosion lasts: being frozen holds place, spin and age, and does not use
  // up the bullet's life.
  for (int i = 0; i < 40; ++i) flying.Update();
  EXPECT_EQ(flying.active, 1);
  EXPECT_DOUBLE_EQ(flying.x, 300);
  EXPECT_DOUBLE_EQ(flying.imageAngle, 0);
  EXPECT_EQ(flying.age, 0);

  flying.hit = 1;
  // The freeze still holds the place during the explosion, but the countdown runs: alive after 29
  // updates, gone on the 30th.
  for (int i = 0; i < 29; ++i) flying.Update();
  EXPECT_EQ(flying.active, 1);
  EXPECT_DOUBLE_EQ(flying.x, 300);
  flying.Update();
  EXPECT_EQ(flying.active, 0);
}

TEST(Bullet, FullPoolLosesTheNewBulletSilently) {
  StageGame run(Phase({}));
  run.EnterStage();
  STAGE& stage = run.stage();
  // Kind 0 goes to the stage's shots, kind 1 to its enemy bullets.
  for (int i = 0; i < STAGE::kShots; ++i) AddBullet("bullet", 0, i, 0, 5, 10, 0, 0, 0, 0, 0);
  AddBullet("lazer", 0, 1, 1, 5, 10, 0, 0, 0, 0, 0);
  for (const BULLET& shot : stage.shot) ASSERT_EQ(shot.image, "bullet");
  // The lowest free slot is taken first.
  stage.shot[7].active = 0;
  // Clearing active is all it takes to free a slot; slot 7 keeps its old image until it is used
  // again.
  stage.shot[3].active = 0;
  AddBullet("lazer", 0, 1, 1, 5, 10, 0, 0, 0, 0, 0);
  EXPECT_EQ(stage.shot[3].image, "lazer");
  EXPECT_EQ(stage.shot[7].image, "bullet");
}
