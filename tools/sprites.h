// Every picture of the game, one maker per key. Sheets come back as their
// pieces in order; the caller lays them side by side and names the file.
#pragma once

#include <string>
#include <vector>

#include "pixel_canvas.h"

std::vector<PixelCanvas> MakePlayerShip();     // straight, banking left, banking right
std::vector<PixelCanvas> MakePlayerShot();     // flight, spare
std::vector<PixelCanvas> MakePlayerLaser();    // flight, spare
std::vector<PixelCanvas> MakeEnemyBullet(Rgba body, Rgba light);  // flight, time stop
std::vector<PixelCanvas> MakeExplosion();      // six frames

struct EnemyArt {
  std::string name;
  std::vector<PixelCanvas> pieces;  // normal, time stop
};
std::vector<EnemyArt> MakeEnemies();

std::vector<PixelCanvas> MakeStageBackdrop();  // play, time stop
PixelCanvas MakeTitleBackdrop();
PixelCanvas MakeLogo();
