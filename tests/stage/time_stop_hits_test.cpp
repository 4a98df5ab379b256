// A time stop's shots against a crowded field of enemy bullets: every hit
// must be the one the plain rule gives (each shot in slot order takes the
// lowest untouched bullet it touches), wherever in the pool it lies.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "stage_fixture.h"

using namespace stage_test;

namespace {

struct Circle {
  double x = 0, y = 0, radius = 0;
  bool active = false;
  bool hit = false;
};

// Whole-number places and radii, so that many pairs touch exactly.
Circle RandomCircle(std::mt19937& random) {
  std::uniform_int_distribution<int> place(0, 240);
  std::uniform_int_distribution<int> radius(1, 6);
  std::uniform_int_distribution<int> percent(0, 99);
  Circle c{double(place(random)), double(place(random)), double(radius(random)), percent(random) >= 10,
           percent(random) < 5};
  return c;
}

void Put(BULLET& slot, const Circle& c) {
  slot.x = c.x;
  slot.y = c.y;
  slot.radius = c.radius;
  slot.active = c.active ? 1 : 0;
  slot.hit = c.hit ? 1 : 0;
  slot.timer = c.hit ? 5 : 0;   // a burst under way
  slot.speed = 0;               // standing: places do not change within the frame
  slot.velocityMode = 0;
  slot.image = "bullet";
}

bool Touch(const Circle& a, const Circle& b) {
  const double dx = a.x - b.x;
  const double dy = a.y - b.y;
  const double reach = a.radius + b.radius;
  return dx * dx + dy * dy <= reach * reach;
}

}  // namespace

TEST(TimeStopHits, EveryShotTakesTheLowestUntouchedBulletItTouches) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    StageGame run(Phase({}));
    run.EnterStage();
    STAGE& stage = run.stage();
    std::mt19937 random(seed);
    std::vector<Circle> bullets(STAGE::kEnemyBullets);
    std::vector<Circle> shots(STAGE::kShots);
    for (int i = 0; i < STAGE::kEnemyBullets; ++i) Put(stage.enemyBullet[i], bullets[i] = RandomCircle(random));
    // Every shot slot taken, so the ship's own volley is lost and adds nothing.
    for (int i = 0; i < STAGE::kShots; ++i) {
      shots[i] = RandomCircle(random);
      shots[i].active = true;
      Put(stage.shot[i], shots[i]);
    }
    int hits = 0;
    for (Circle& shot : shots) {
      if (shot.hit) continue;
      for (Circle& bullet : bullets) {
        if (bullet.active && !bullet.hit && Touch(shot, bullet)) {
          bullet.hit = shot.hit = true;
          ++hits;
          break;
        }
      }
    }
    stage.freeze = 1;
    stage.freezeCount = 1;
    run.Frame();
    for (int i = 0; i < STAGE::kEnemyBullets; ++i) {
      EXPECT_EQ(stage.enemyBullet[i].hit != 0, bullets[i].hit) << "bullet " << i;
    }
    for (int i = 0; i < STAGE::kShots; ++i) EXPECT_EQ(stage.shot[i].hit != 0, shots[i].hit) << "shot " << i;
    EXPECT_GT(hits, 200) << "a crowded field: most shots find a bullet";
  }
}
