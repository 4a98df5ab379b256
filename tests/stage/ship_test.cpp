// The player's ship: steering, the field's edges and automatic fire.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "stage_fixture.h"

using namespace stage_test;

namespace {

// Share of each axis when two directions are held: 4.5 / 1.414 is about 3.18, so a diagonal step
// is still 4.5 long.
constexpr double kDiagonal = 4.5 / std::numbers::sqrt2;

// dx and dy are the expected movement of one frame, with y growing downwards; tilt is the value
// the ship must show afterwards.
struct Steering {
  const char* what;
  std::vector<int> keys;
  double dx;
  double dy;
  int tilt;
};

}  // namespace

TEST(Ship, SteersOnePlayedFrameAtATime) {
  const Steering cases[] = {
      {"none", {}, 0, 0, 0},
      {"right", {kRight}, 4.5, 0, 2},
      {"left", {kLeft}, -4.5, 0, 1},
      {"up", {kUp}, 0, -4.5, 0},
      {"down", {kDown}, 0, 4.5, 0},
      {"right and up", {kRight, kUp}, kDiagonal, -kDiagonal, 2},
      {"left and down", {kLeft, kDown}, -kDiagonal, kDiagonal, 1},
      {"left and right: right wins", {kLeft, kRight}, 4.5, 0, 2},
      {"up and down: up wins", {kUp, kDown}, 0, -4.5, 0},
  };
  StageGame run(Phase({}));
  for (const Steering& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts the ship back to (400, 500) at age 0, where the sums below start; it does not lift
    // keys, so each case releases its own.
    run.EnterStage();
    for (int key : c.keys) run.Hold(key);
    run.Frames(2);
    for (int key : c.keys) run.Release(key);
    EXPECT_NEAR(run.stage().me.x, 400 + 2 * c.dx, 1e-9);
    EXPECT_NEAR(run.stage().me.y, 500 + 2 * c.dy, 1e-9);
    EXPECT_EQ(run.stage().me.tilt, c.tilt);
    EXPECT_EQ(run.stage().me.age, 2);
  }
}

TEST(Ship, StaysInsideThePlayField) {
  struct Edge {
    int key;
    double x;
    double y;
  };
  const Edge edges[] = {{kRight, 800, 500}, {kLeft, 0, 500}, {kUp, 400, 0}, {kDown, 400, 720}};
  StageGame run(Phase({}));
  for (const Edge& edge : edges) {
    run.EnterStage();
    run.Hold(edge.key);
    // 200 steps of 4.5 make 900, more than the 500 to the farthest edge, so the ship has been
    // pushing against the edge for many frames.
    run.Frames(200);
    run.Release(edge.key);
    EXPECT_EQ(run.stage().me.x, edge.x);
    EXPECT_EQ(run.stage().me.y, edge.y);
  }

  run.EnterStage();
  // Only 2 short of the edge, less than a step: 798 + 4.5 would be 802.5, so the last step has to
  // be cut.
  run.stage().me.x = 798;
  run.Hold(kRight);
  run.Frame();
  EXPECT_EQ(run.stage().me.x, 800.0) << "stops at exactly 800";
}

TEST(Ship, FiresOneBulletEveryFifthUpdateBelowHalfAGauge) {
  StageGame run(Phase({}));
  run.EnterStage();
  STAGE& stage = run.stage();
  stage.me.energy = 49;

  run.Frame();
  EXPECT_EQ(run.Plays("shot2"), 1);
  ASSERT_EQ(stage.shot[0].active, 1);
  EXPECT_EQ(stage.shot[0].image, "bullet");
  EXPECT_DOUBLE_EQ(stage.shot[0].angle, -std::numbers::pi / 2);
  EXPECT_DOUBLE_EQ(stage.shot[0].imageAngle, -std::numbers::pi / 2);
  EXPECT_DOUBLE_EQ(stage.shot[0].radius, 5);
  // Left from the ship's centre and took its first step in the same frame.
  EXPECT_NEAR(stage.shot[0].x, 400, 1e-9);
  EXPECT_NEAR(stage.shot[0].y, 490, 1e-9);
  EXPECT_EQ(stage.shot[1].active, 0);

  // The first volley left at age 0; these four frames cover ages 1 to 4 and must stay silent.
  run.Frames(4);
  EXPECT_EQ(run.Plays("shot2"), 1);
  EXPECT_EQ(stage.shot[1].active, 0);
  run.Frame();
  EXPECT_EQ(run.Plays("shot2"), 2) << "the next volley leaves at age 5";
  EXPECT_EQ(stage.shot[1].active, 1);
}

TEST(Ship, FiresThreeLasersFromHalfAGauge) {
  StageGame run(Phase({}));
  run.EnterStage();
  STAGE& stage = run.stage();
  stage.me.energy = 50;
  run.Frame();

  EXPECT_EQ(run.Plays("shot2"), 1);
  const double pi = std::numbers::pi;
  // Up is negative, as y grows downwards: 120, 90 and 60 degrees above the x axis, so slot 0 leans
  // left and slot 2 right.
  const double directions[] = {-2 * pi / 3, -pi / 2, -pi / 3};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const BULLET& laser = stage.shot[i];
    ASSERT_EQ(laser.active, 1);
    EXPECT_EQ(laser.image, "lazer");
    EXPECT_DOUBLE_EQ(laser.angle, directions[i]);
    EXPECT_DOUBLE_EQ(laser.imageAngle, directions[i]);
    EXPECT_NEAR(laser.x, 400 + 10 * std::cos(directions[i]), 1e-9);
    EXPECT_NEAR(laser.y, 500 + 10 * std::sin(directions[i]), 1e-9);
  }
  EXPECT_EQ(stage.shot[3].active, 0);
}

TEST(Ship, FullShotPoolLosesTheVolleyButStillSoundsIt) {
  StageGame run(Phase({}));
  run.EnterStage();
  STAGE& stage = run.stage();
  for (int i = 0; i < STAGE::kShots; ++i) {
    // Parked, standing still, out of everyone's way.
    AddBullet("parked", 0, 10, 10, 1, 0, 0, 0, 0, 0, 0);
  }
  // Makes sure the bullets went into the shot pool; with free slots left the volley would find
  // room and the test would prove nothing.
  ASSERT_EQ(stage.shot[349].image, "parked");
  run.Frame();
  EXPECT_EQ(run.Plays("shot2"), 1);
  for (const BULLET& shot : stage.shot) {
    ASSERT_EQ(shot.image, "parked");
  }
}
