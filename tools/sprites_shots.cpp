// Shots, bullets and the explosion. Everything that flies is drawn pointing
// right (angle 0); the game turns it to its direction.
#include <cmath>

#include "random.h"
#include "sprites.h"
#include "time_stop_look.h"

namespace {

using Points = std::vector<std::pair<double, double>>;

PixelCanvas DrawShot() {
  using namespace palette;
  PixelCanvas shot(16, 16);
  shot.FillPolygon(Points{{2, 6}, {11, 6}, {14, 8}, {11, 10}, {2, 10}}, kAmber);
  shot.FillPolygon(Points{{4, 7}, {11, 7}, {13, 8}, {11, 9}, {4, 9}}, kButter);
  shot.FillRect(7, 7, 5, 2, kOffWhite);
  shot.Outline(kInk);
  return shot;
}

PixelCanvas DrawLaser() {
  using namespace palette;
  PixelCanvas laser(32, 12);
  laser.FillPolygon(Points{{1, 4}, {26, 3}, {31, 6}, {26, 9}, {1, 8}}, kTeal);
  laser.FillPolygon(Points{{3, 5}, {26, 4}, {29, 6}, {26, 8}, {3, 7}}, kCyan);
  laser.FillRect(8, 5, 19, 2, kIce);
  laser.FillRect(16, 5, 10, 2, kOffWhite);
  return laser;
}

PixelCanvas DrawEnemyBullet(Rgba body, Rgba light) {
  using namespace palette;
  PixelCanvas bullet(16, 16);
  bullet.FillCircle(8, 8, 5.6, body);
  bullet.FillCircle(8, 8, 3.6, light);
  bullet.FillCircle(8, 8, 1.8, kOffWhite);
  // Two sparks on the rim show the spin.
  bullet.Set(4, 4, kOffWhite);
  bullet.Set(11, 11, light);
  bullet.Outline(kInk);
  return bullet;
}

// Drawn three times larger over whatever was hit (often the ship), so the burst
// is a hollow, expanding ring with sparks rather than a solid blot.
PixelCanvas DrawExplosionFrame(int frame) {
  using namespace palette;
  PixelCanvas burst(16, 16);
  Random sparks(1000 + frame);
  switch (frame) {
    case 0:
      burst.Ring(8, 8, 4.6, 3.4, kButter);
      burst.FillCircle(8, 8, 2.0, kOffWhite);
      break;
    case 1:
      burst.Ring(8, 8, 6.2, 4.8, kAmber);
      burst.Ring(8, 8, 4.8, 4.0, kButter);
      burst.FillCircle(8, 8, 1.2, kOffWhite);
      break;
    case 2:
      burst.Ring(8, 8, 7.2, 6.0, kAmber);
      burst.Ring(8, 8, 6.0, 5.4, kButter);
      break;
    case 3:
      burst.Ring(8, 8, 7.8, 6.8, kCoral);
      break;
    case 4: {
      // The ring breaks up as it fades.
      PixelCanvas ring(16, 16);
      ring.Ring(8, 8, 8.0, 7.0, kMagenta);
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
          if (!ring.IsClear(x, y) && (x + y) % 2 == 0) burst.Set(x, y, kMagenta);
      break;
    }
    default:
      break;
  }
  // Embers fly further out as the burst ages.
  const int embers = frame < 2 ? 4 : 7 - frame;
  for (int i = 0; i < embers + 2; ++i) {
    const double angle = sparks.Unit() * 2 * M_PI;
    const double reach = 2.5 + frame * 1.1 + sparks.Unit() * 1.5;
    burst.Set(static_cast<int>(8 + std::cos(angle) * reach), static_cast<int>(8 + std::sin(angle) * reach),
              frame < 3 ? kButter : (frame < 5 ? kCoral : kOrchid));
  }
  return burst;
}

}  // namespace

std::vector<PixelCanvas> MakePlayerShot() {
  PixelCanvas shot = DrawShot();
  return {shot, FrozenSprite(shot)};
}

std::vector<PixelCanvas> MakePlayerLaser() {
  PixelCanvas laser = DrawLaser();
  return {laser, FrozenSprite(laser)};
}

std::vector<PixelCanvas> MakeEnemyBullet(Rgba body, Rgba light) {
  PixelCanvas bullet = DrawEnemyBullet(body, light);
  return {bullet, FrozenSprite(bullet)};
}

std::vector<PixelCanvas> MakeExplosion() {
  std::vector<PixelCanvas> frames;
  for (int frame = 0; frame < 6; ++frame) frames.push_back(DrawExplosionFrame(frame));
  return frames;
}
