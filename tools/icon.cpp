/*
 * Paints the icon in layers on two canvases, 32 and 64 px, then enlarges the bigger one for the
 * other sizes. Later layers cover earlier ones: the backdrop slice, the bezel, the ticks, the
 * hands, the ship and last the ink outline. A Badge carries the circle that the slice, bezel,
 * ticks and hands share, and the two hand angles also bound the sector that shows the frozen
 * backdrop, so moving a hand moves the sector with it.
 */
#include "icon.h"

#include <cmath>
#include <string>

#include "sprites.h"

namespace {

using namespace palette;

// The clock's hands stand at ten to two; the sector between them is frozen.
constexpr double kHourHand = -M_PI / 2 - M_PI / 3;
constexpr double kMinuteHand = -M_PI / 2 + M_PI / 3;

// Where the slice of night is cut from: a teal cloud and a twinkle, far from
// the time-stop piece's own dial, so that neither piece shows its lines.
constexpr int kSliceX = 700;
// The 64 px icon reads x 700 to 763 and y 620 to 683, which must stay inside the 800x720 backdrop.
constexpr int kSliceY = 620;

// One centre serves both axes, so icons must be square. It is measured from pixel edges: 32 on a
// 64 px canvas falls between pixels 31 and 32, hence the + 0.5 where pixels are tested.
struct Badge {
  double centre;
  double radius;
};

// With y growing downwards, straight up is -90 degrees and the hands stand at -150 and -30. The
// sector does not cross the jump of atan2 at 180 degrees, so two plain comparisons are enough.
bool InFrozenSector(double dx, double dy) {
  const double angle = std::atan2(dy, dx);
  return angle > kHourHand && angle < kMinuteHand;
}

void PaintNightSlice(PixelCanvas& icon, const std::vector<PixelCanvas>& field, Badge badge) {
  for (int y = 0; y < icon.Height(); ++y)
    for (int x = 0; x < icon.Width(); ++x) {
      const double dx = x + 0.5 - badge.centre, dy = y + 0.5 - badge.centre;
      // Corners outside the circle are left untouched, which gives the icon its round shape.
      if (dx * dx + dy * dy > badge.radius * badge.radius) continue;
      const PixelCanvas& source = field[InFrozenSector(dx, dy) ? 1 : 0];
      icon.Set(x, y, source.Get(kSliceX + x, kSliceY + y));
    }
}

// A teal bezel lit cyan towards the upper right, where the light comes from.
void PaintBezel(PixelCanvas& icon, Badge badge, double width) {
  for (int y = 0; y < icon.Height(); ++y)
    for (int x = 0; x < icon.Width(); ++x) {
      const double dx = x + 0.5 - badge.centre, dy = y + 0.5 - badge.centre;
      const double d = std::hypot(dx, dy);
      if (d > badge.radius || d < badge.radius - width) continue;
      // Projects the pixel onto the light's direction, (0.6, -0.8). On the big icon the limit is
      // about 10.6: the far right edge scores about 18 and is cyan, the bottom edge is negative
      // and stays teal.
      const bool lit = dx * 0.6 - dy * 0.8 > badge.radius * 0.35;
      icon.Set(x, y, lit ? kCyan : kTeal);
    }
}

void PaintTicks(PixelCanvas& icon, Badge badge, int count, double inner, double outer) {
  for (int tick = 0; tick < count; ++tick) {
    const double a = tick * 2 * M_PI / count;
    // Needs a count of at least 4, since count / 4 is a divisor. With 12, ticks 0, 3, 6 and 9 are
    // the brighter ones and start one pixel further in.
    const bool quarter = tick % (count / 4) == 0;
    const double from = quarter ? inner - 1 : inner;
    // Quarter-pixel steps leave no gaps along a slanted tick; repeated writes to a pixel do no
    // harm.
    for (double r = from; r <= outer; r += 0.25)
      icon.Set(static_cast<int>(std::floor(badge.centre + std::cos(a) * r)),
               static_cast<int>(std::floor(badge.centre + std::sin(a) * r)), quarter ? kIce : kSteel);
  }
}

void PaintHand(PixelCanvas& icon, Badge badge, double angle, double length) {
  for (double r = 0; r <= length; r += 0.25)
    icon.Set(static_cast<int>(std::floor(badge.centre + std::cos(angle) * r)),
             static_cast<int>(std::floor(badge.centre + std::sin(angle) * r)), kIce);
}

// The ship in miniature for the smallest icon, in the big ship's colours:
// mist and steel hull with its off-white ridge, cyan cockpit, amber engines.
PixelCanvas MakeSmallShip() {
  static const char* const kRows[] = {
      ".......WS.......",
      ".......WS.......",
      "......MWSS......",
      "......MWSS......",
      ".....MMITSM.....",
      ".....MMCTSM.....",
      "....MMMCTSMM....",
      "....MMMTTSMM....",
      "...MMMMWSSMMM...",
      "..MMMMMWSSMMMM..",
      ".MMMMMMWSSMMMMM.",
      "CCMMMMMWSSMMMMCC",
      "CC..MMMWSSMMM.CC",
      "......L..L......",
      "......A..A......",
      "......B..B......",
  };
  // Two pixels larger than the 16x16 drawing, and drawn one pixel in, so the outline has room on
  // every side.
  PixelCanvas ship(18, 18);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      switch (kRows[y][x]) {
        case 'W': ship.Set(x + 1, y + 1, kOffWhite); break;
        case 'M': ship.Set(x + 1, y + 1, kMist); break;
        case 'S': ship.Set(x + 1, y + 1, kSteel); break;
        case 'I': ship.Set(x + 1, y + 1, kIce); break;
        case 'C': ship.Set(x + 1, y + 1, kCyan); break;
        case 'T': ship.Set(x + 1, y + 1, kDeepTeal); break;
        case 'L': ship.Set(x + 1, y + 1, kSlate); break;
        case 'A': ship.Set(x + 1, y + 1, kAmber); break;
        case 'B': ship.Set(x + 1, y + 1, kButter); break;
        default: break;
      }
    }
  ship.Outline(kInk);
  return ship;
}

PixelCanvas DrawSmallIcon(const std::vector<PixelCanvas>& field) {
  PixelCanvas icon(32, 32);
  // The radius stops 1.4 px short of the canvas edge, leaving room for the outline.
  const Badge badge{16, 14.6};
  PaintNightSlice(icon, field, badge);
  PaintBezel(icon, badge, 1.2);
  PaintTicks(icon, badge, 4, 11.5, 12.4);
  PaintHand(icon, badge, kHourHand, 8);
  PaintHand(icon, badge, kMinuteHand, 11);
  icon.Blit(MakeSmallShip(), 7, 8);
  icon.Outline(kInk);
  return icon;
}

PixelCanvas DrawIcon(const std::vector<PixelCanvas>& field) {
  PixelCanvas icon(64, 64);
  const Badge badge{32, 30.2};
  PaintNightSlice(icon, field, badge);
  PaintBezel(icon, badge, 2.2);
  PaintTicks(icon, badge, 12, 24.5, 26.5);
  PaintHand(icon, badge, kHourHand, 17);
  PaintHand(icon, badge, kMinuteHand, 23);
  icon.Blit(MakePlayerShip().front(), 16, 17);
  icon.Outline(kInk);
  return icon;
}

// Whole factors only: each source pixel becomes a factor by factor block, so edges stay sharp.
PixelCanvas ScaledUp(const PixelCanvas& source, int factor) {
  PixelCanvas out(source.Width() * factor, source.Height() * factor);
  for (int y = 0; y < out.Height(); ++y)
    for (int x = 0; x < out.Width(); ++x) out.Set(x, y, source.Get(x / factor, y / factor));
  return out;
}

}  // namespace

std::vector<SizedIcon> MakeIcons(const std::vector<PixelCanvas>& field) {
  const PixelCanvas icon = DrawIcon(field);
  return {{32, DrawSmallIcon(field)}, {64, icon}, {128, ScaledUp(icon, 2)}, {256, ScaledUp(icon, 4)}};
}
