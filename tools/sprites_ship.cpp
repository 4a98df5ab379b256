// The player's ship: a slim lumen-glider pointing up, 32x32, its hit circle
// (radius 10) sitting on the cockpit.
#include <cmath>

#include "sprites.h"

namespace {

using Points = std::vector<std::pair<double, double>>;

// bank -1 rolls left (left wing foreshortened), +1 rolls right.
PixelCanvas DrawShip(int bank) {
  using namespace palette;
  PixelCanvas ship(32, 32);
  const double left_tip = 2 + (bank < 0 ? 5 : 0) + (bank > 0 ? -1 : 0);
  const double right_tip = 30 - (bank > 0 ? 5 : 0) + (bank < 0 ? 1 : 0);
  const double shift = bank * 1.0;

  // Wings: the near wing is lit, the far one in shade.
  ship.FillPolygon(Points{{16 + shift, 8}, {left_tip, 24}, {left_tip + 2, 27}, {12 + shift, 24}}, bank < 0 ? kSteel : kMist);
  ship.FillPolygon(Points{{16 + shift, 8}, {right_tip, 24}, {right_tip - 2, 27}, {20 + shift, 24}}, bank > 0 ? kSteel : kMist);
  // Wing tip lights.
  ship.FillRect(static_cast<int>(left_tip), 23, 2, 2, kCyan);
  ship.FillRect(static_cast<int>(right_tip) - 2, 23, 2, 2, kCyan);
  // Hull.
  ship.FillPolygon(Points{{16 + shift, 1}, {21 + shift, 12}, {21 + shift, 26}, {11 + shift, 26}, {11 + shift, 12}}, kMist);
  ship.FillPolygon(Points{{16 + shift, 1}, {21 + shift, 12}, {21 + shift, 26}, {16 + shift, 26}}, kSteel);
  ship.FillRect(static_cast<int>(15 + shift), 3, 1, 20, kOffWhite);
  // Cockpit.
  ship.FillEllipse(16 + shift, 14, 2.6, 4.2, kDeepTeal);
  ship.FillEllipse(15.4 + shift, 13, 1.4, 2.4, kCyan);
  ship.Set(static_cast<int>(15 + shift), 11, kIce);
  // Engines.
  ship.FillRect(static_cast<int>(12 + shift), 26, 3, 2, kSlate);
  ship.FillRect(static_cast<int>(17 + shift), 26, 3, 2, kSlate);
  ship.FillRect(static_cast<int>(12 + shift), 28, 3, 2, kAmber);
  ship.FillRect(static_cast<int>(17 + shift), 28, 3, 2, kAmber);
  ship.FillRect(static_cast<int>(13 + shift), 30, 1, 1, kButter);
  ship.FillRect(static_cast<int>(18 + shift), 30, 1, 1, kButter);
  ship.Outline(kInk);
  return ship;
}

}  // namespace

std::vector<PixelCanvas> MakePlayerShip() { return {DrawShip(0), DrawShip(-1), DrawShip(1)}; }
