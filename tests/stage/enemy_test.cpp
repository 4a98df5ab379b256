// Enemies: hits, death, the gauge they pay into, aimed fire and its colours.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "frame/random.h"
#include "stage_fixture.h"

using namespace stage_test;

TEST(Enemy, DiesOnTheUpdateAfterItsLastHitAndFillsTheGaugeUpTo100) {
  struct Case {
    const char* hp;   // as written in the phase file
    int hitsToDie;
  };
  // Below the int range the hp saturates at its lowest value, which must not wrap round on a hit.
  const Case cases[] = {{"3", 3}, {"1", 1}, {"0", 1}, {"-2", 1}, {"-99999999999", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hp);
    // Straight above the ship, in the line of fire.
    StageGame run(Phase({std::string("0,400,300,enemy,7,8,10,") + c.hp}));
    run.EnterStage();
    STAGE& stage = run.stage();
    stage.me.energy = 95;
    const ENEMY& enemy = stage.enemy[0];

    int hits = 0;
    int lastHitFrame = -1;
    int frame = 0;
    for (; frame < 300; ++frame) {
      run.Frame();
      if (enemy.active == 0) break;
      if (enemy.hit != 0 && ++hits == c.hitsToDie) lastHitFrame = frame;
    }
    EXPECT_EQ(hits, c.hitsToDie);
    EXPECT_EQ(enemy.active, 0);
    EXPECT_EQ(frame, lastHitFrame + 1) << "gone on the update right after the last hit";
    EXPECT_EQ(run.Plays("enemy_dead"), 1);
    EXPECT_TRUE(run.PlayedWith("enemy_dead", 1, 1));
    EXPECT_EQ(stage.me.energy, 100) << "95 + 10 is capped";
  }
}

TEST(Enemy, FiresAtTheShipWhereItStandsAfterItsMoveEveryTenthUpdate) {
  StageGame run(Phase({Record(0, 100, 100)}));
  run.EnterStage();
  STAGE& stage = run.stage();
  run.Hold(kRight);
  run.Frame();  // the enemy enters and fires in this frame, after the ship has moved
  run.Release(kRight);

  EXPECT_EQ(run.Plays("shi"), 1);
  const BULLET& bullet = stage.enemyBullet[0];
  ASSERT_EQ(bullet.active, 1);
  const double aim = std::atan2(500.0 - 100.0, 404.5 - 100.0);
  EXPECT_DOUBLE_EQ(bullet.angle, aim);
  EXPECT_DOUBLE_EQ(bullet.imageAngle, aim + 0.5) << "spins half a radian a frame from its first step";
  EXPECT_DOUBLE_EQ(bullet.speed, 5);
  EXPECT_DOUBLE_EQ(bullet.radius, 5);
  EXPECT_NEAR(bullet.x, 100 + 5 * std::cos(aim), 1e-9);
  EXPECT_NEAR(bullet.y, 100 + 5 * std::sin(aim), 1e-9);
  EXPECT_EQ(bullet.image.rfind("bullet_", 0), 0u) << bullet.image;

  run.Frames(29);
  EXPECT_EQ(run.Plays("shi"), 3) << "ages 0, 10 and 20";
  EXPECT_EQ(stage.enemy[0].age, 30);
  EXPECT_DOUBLE_EQ(stage.enemy[0].x, 100) << "enemies hold their place";
  EXPECT_DOUBLE_EQ(stage.enemy[0].y, 100);
}

TEST(Enemy, BulletColoursFollowTheFrameGenerator) {
  StageGame run(Phase({Record(0, 100, 100)}));
  const char* colours[] = {"bullet_blue", "bullet_green", "bullet_red"};
  SeedRand(4242);
  std::string expected[6];
  for (std::string& image : expected) image = colours[Rand() % 3];
  SeedRand(4242);

  run.EnterStage();
  run.Frames(51);  // six volleys, none of them near the ship yet
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(run.stage().enemyBullet[i].image, expected[i]);
  }
}

TEST(Enemy, FullBulletPoolStillSoundsTheShot) {
  StageGame run(Phase({Record(0, 100, 100)}));
  run.EnterStage();
  for (int i = 0; i < STAGE::kEnemyBullets; ++i) AddBullet("parked", 1, 700, 10, 1, 0, 0, 0, 0, 0, 0);
  run.Frame();
  EXPECT_EQ(run.Plays("shi"), 1);
  for (const BULLET& bullet : run.stage().enemyBullet) ASSERT_EQ(bullet.image, "parked");
}

TEST(Enemy, HitLeftOverFromAGivenUpGameDoesNotCarryIntoANewEnemy) {
  StageGame run(Phase({Record(0, 100, 100, 1)}));
  run.EnterStage();
  // A shot found this slot's enemy in the frame the game was paused and given up.
  run.stage().enemy[0].hit = 1;
  run.Frames(2);
  EXPECT_EQ(run.stage().enemy[0].active, 1);
  EXPECT_EQ(run.stage().enemy[0].hp, 1);
  EXPECT_EQ(run.Plays("enemy_dead"), 0);
}
