// The stage's picture, read back from the back screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "platform/test_hooks.h"
#include "stage_fixture.h"

using namespace stage_test;
using platform::test::ReadPixel;

namespace {

// Pixels read back carry no alpha bits, so whole values can be compared with ==.
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlue = 0x0000FF;

// A spot of the field that nothing but the background covers in these tests.
constexpr int kOpenX = 100;
constexpr int kOpenY = 650;

// Counts the pixels that pass the test in a box whose right and bottom edges, x2 and y2, are left
// out. The test is a plain function pointer, so a lambda given here must not capture anything.
int CountIn(int x1, int y1, int x2, int y2, bool (*test)(std::uint32_t)) {
  int count = 0;
  for (int y = y1; y < y2; ++y) {
    for (int x = x1; x < x2; ++x) count += test(ReadPixel(x, y)) ? 1 : 0;
  }
  return count;
}

// The stage's texts are white: count the near-white pixels in a box.
int InkIn(int x1, int y1, int x2, int y2) {
  // All three channels must pass 200, so the faint edges of smoothed letters and the blue of the
  // gauge do not count as ink.
  return CountIn(x1, y1, x2, y2, [](std::uint32_t c) {
    return ((c >> 16) & 0xFF) > 200 && ((c >> 8) & 0xFF) > 200 && (c & 0xFF) > 200;
  });
}

int NotBlackIn(int x1, int y1, int x2, int y2) {
  return CountIn(x1, y1, x2, y2, [](std::uint32_t c) { return c != kBlack; });
}

}  // namespace

// The bar grows three pixels for each point and its last column is 948 + 3 * energy: 951 for 1,
// 1098 for 50, 1248 for 100. It starts at 951, just inside the frame's left side.
TEST(Display, GaugeBarEndsWhereTheGaugeSays) {
  struct Case {
    int energy;
    int lastBlue;  // -1: no bar at all
  };
  const Case cases[] = {{0, -1}, {1, 951}, {50, 1098}, {100, 1248}};
  StageGame run(Phase({}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.energy);
    run.EnterStage();
    // Set before the frame is run, as the pixels below are read from the picture that frame draws.
    run.stage().me.energy = c.energy;
    run.Frame();
    if (c.energy > 0) {
      EXPECT_EQ(ReadPixel(950, 575), kWhite) << "the frame's left side";
    }
    EXPECT_EQ(ReadPixel(1249, 575), kWhite) << "the frame's right side";
    EXPECT_EQ(ReadPixel(1000, 550), kWhite) << "the frame's top";
    EXPECT_EQ(ReadPixel(1000, 599), kWhite) << "the frame's bottom";
    if (c.lastBlue < 0) {
      EXPECT_EQ(ReadPixel(951, 575), kBlack);
      EXPECT_EQ(ReadPixel(1000, 575), kBlack);
    } else {
      EXPECT_EQ(ReadPixel(951, 551), kBlue);
      EXPECT_EQ(ReadPixel(c.lastBlue, 598), kBlue);
      // A full bar ends at 1248, right against the frame at 1249, so there is no black column
      // after it to look at.
      if (c.lastBlue + 1 < 1249) {
        EXPECT_EQ(ReadPixel(c.lastBlue + 1, 575), kBlack);
      }
    }
  }
}

// Four places are looked at in each row, so the empty ones after the last mark are checked too:
// places 2 and 3 for ships, place 3 for bombs. Each box is 45 wide at a spacing of 50, which keeps
// a neighbour's mark out of the count.
TEST(Display, PanelShowsOneMarkPerShipAndBomb) {
  StageGame run(Phase({}));
  run.EnterStage();
  run.Frame();
  // players 2 and bombs 3: marks at x 950, 1000 (and 1050 for bombs).
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const int x = 950 + 50 * i;
    EXPECT_EQ(InkIn(x, 350, x + 45, 395) > 20, i < 2) << "ships";
    EXPECT_EQ(InkIn(x, 450, x + 45, 495) > 20, i < 3) << "bombs";
  }
  EXPECT_GT(InkIn(850, 100, 1000, 140), 50) << "HIGHSCORE";
  EXPECT_GT(InkIn(950, 150, 1200, 190), 50) << "the ten digits";
  EXPECT_EQ(NotBlackIn(801, 0, 1280, 90), 0) << "the panel is black above the headings";
}

// Tap runs one frame, the one that opens the menu with pauseCount 0, so the n-th frame after it
// shows pauseCount n. The alpha is 196 at 14 and would be 225 at 15, where the limit of 200 takes
// over. Near allows 2 for rounding in the blend.
TEST(Display, PauseVeilDeepensAsTheSquareOfThePauseUpTo200) {
  StageGame run(Phase({}));
  run.EnterStage();
  run.Frames(2);
  ASSERT_EQ(ReadPixel(kOpenX, kOpenY), kBackColour);
  run.Tap(kEscape);
  EXPECT_EQ(ReadPixel(kOpenX, kOpenY), kBackColour) << "alpha 0 in the frame the pause begins";
  EXPECT_GT(InkIn(400, 300, 540, 345), 50) << "but the menu shows already";
  for (int count = 1; count <= 20; ++count) {
    run.Frame();
    const int alpha = std::min(count * count, 200);
    ASSERT_TRUE(Near(ReadPixel(kOpenX, kOpenY), Blend(kBlack, kBackColour, alpha), 2))
        << "pauseCount " << count << ": " << std::hex << ReadPixel(kOpenX, kOpenY);
  }
  // The cursor stands beside the chosen item.
  EXPECT_GT(InkIn(350, 350, 390, 395), 20);
  EXPECT_EQ(InkIn(350, 400, 390, 445), 0);
  run.Tap(kDown);
  EXPECT_EQ(InkIn(350, 350, 390, 395), 0);
  EXPECT_GT(InkIn(350, 400, 390, 445), 20);
}

// Index 0 of each colour table is the normal piece and index 1 the one shown while time stands
// still. The change must be there in the very frame that takes the key.
TEST(Display, TimeStopShowsTheStopPiecesOfBackgroundEnemiesAndBullets) {
  StageGame run(Phase({Record(0, 100, 100)}));
  run.EnterStage();
  STAGE& stage = run.stage();
  run.Frames(3);
  // The corner of the enemy away from the ship, which its bullets never cover.
  EXPECT_EQ(ReadPixel(88, 88), kEnemyColour[0]);
  EXPECT_EQ(ReadPixel(kOpenX, kOpenY), kBackColour);
  // A reference into the pool, so the reads after the time stop use the bullet's place at that
  // moment.
  const BULLET& bullet = stage.enemyBullet[0];
  EXPECT_EQ(ReadPixel(static_cast<int>(bullet.x), static_cast<int>(bullet.y)), kBulletColour[0]);
  // The ship, below its own shots.
  EXPECT_EQ(ReadPixel(400, 505), kPlayerColour[0]);

  run.Tap(kX);
  EXPECT_EQ(ReadPixel(88, 88), kEnemyColour[1]);
  EXPECT_EQ(ReadPixel(kOpenX, kOpenY), kBackFrozenColour);
  EXPECT_EQ(ReadPixel(static_cast<int>(bullet.x), static_cast<int>(bullet.y)), kBulletColour[1]);
  EXPECT_EQ(ReadPixel(400, 505), kPlayerColour[0]) << "the ship does not change";
  EXPECT_EQ(ReadPixel(static_cast<int>(stage.shot[0].x), static_cast<int>(stage.shot[0].y)), kBulletColour[0])
      << "nor do its shots";
}

TEST(Display, ShipShowsItsTiltPiece) {
  const struct {
    int key;
    std::uint32_t colour;
  } cases[] = {{kLeft, kPlayerColour[1]}, {kRight, kPlayerColour[2]}};
  StageGame run(Phase({}));
  for (const auto& c : cases) {
    run.EnterStage();
    run.Hold(c.key);
    run.Frame();
    // Let go after the picture is drawn, so the next case has only its own key down.
    run.Release(c.key);
    const ME& ship = run.stage().me;
    EXPECT_EQ(ReadPixel(static_cast<int>(ship.x), static_cast<int>(ship.y) + 5), c.colour);
  }
}

// The gauge is full in both runs, so they differ only in the held shift key. At normal speed the
// ship moves 12 * 4.5 = 54 pixels, well clear of the pixel read at 392, and the background there
// must be exact again; in slow motion something of the earlier pictures must remain.
TEST(Display, SlowMotionLeavesTrailsNormalSpeedDoesNot) {
  for (bool slow : {false, true}) {
    SCOPED_TRACE(slow);
    StageGame run(Phase({}));
    run.EnterStage();
    run.stage().me.energy = 100;
    // Draws the ship at its starting place, so there is something at 392 to leave a trail.
    run.Frame();
    if (slow) run.Hold(kLShift);
    run.Hold(kRight);
    run.Frames(12);
    run.Release(kRight);
    run.Release(kLShift);
    // Where the ship's left edge stood before it moved away.
    const std::uint32_t trail = ReadPixel(392, 505);
    if (slow) {
      EXPECT_FALSE(Near(trail, kBackColour, 6)) << std::hex << trail;
    } else {
      EXPECT_EQ(trail, kBackColour);
    }
  }
}

// Each piece lasts five ages: 4 still shows piece 0, 5 shows piece 1, 12 piece 2 and 29 piece 5.
// The bullet has speed 0, so it stays on the open spot, where the colour beneath the blend is
// known.
TEST(Display, ExplosionIsDrawnThreeTimesLargerAtAlpha200PieceByAge) {
  StageGame run(Phase({}));
  run.EnterStage();
  run.Frame();
  STAGE& stage = run.stage();
  AddBullet("bullet_red", 1, kOpenX, kOpenY, 5, 0, 0, 0, 0, 0, 0);
  BULLET& bullet = stage.enemyBullet[0];
  bullet.hit = 1;
  bullet.Update();  // the explosion begins
  for (int age : {1, 4, 5, 12, 29}) {
    SCOPED_TRACE(age);
    // One less than wanted, because the frame adds one before drawing. Only age is set: the
    // explosion's own timer runs on apart from it, and the six updates made here are far fewer
    // than its 30.
    bullet.age = age - 1;
    run.Frame();  // the bullet ages by one, then the whole field is drawn again with it on top
    const int piece = (age / 5) % 6;
    const std::uint32_t expected = Blend(kEffectColour[piece], kBackColour, 200);
    // A 10-pixel piece three times larger reaches 14 pixels from the centre.
    EXPECT_TRUE(Near(ReadPixel(kOpenX + 13, kOpenY), expected, 3)) << std::hex << ReadPixel(kOpenX + 13, kOpenY);
    EXPECT_EQ(ReadPixel(kOpenX + 17, kOpenY), kBackColour);
  }
}
