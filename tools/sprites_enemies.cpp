// The enemy kinds. Each stands still and is sized to its hit circle from the
// phase files: drone 12, wisp 14, lancer 16, sentry 20, prism 24, warden 48,
// regent 56. Shapes and colours differ so that no two read alike.
#include <cmath>

#include "sprites.h"
#include "time_stop_look.h"

namespace {

using namespace palette;
using Points = std::vector<std::pair<double, double>>;

// A small saucer with one amber eye.
PixelCanvas DrawDrone() {
  PixelCanvas c(32, 32);
  c.FillRect(8, 20, 2, 6, kSlate);
  c.FillRect(22, 20, 2, 6, kSlate);
  c.FillEllipse(16, 18, 13, 6.5, kViolet);
  c.FillEllipse(16, 16.5, 13, 4.5, kOrchid);
  c.FillEllipse(16, 12, 7, 7, kMagenta);
  c.FillEllipse(14.5, 10, 3, 2.5, kRose);
  c.FillEllipse(16, 18.5, 3.5, 3.5, kInk);
  c.FillEllipse(16, 18.5, 2.2, 2.2, kAmber);
  c.Set(15, 17, kButter);
  // The dots go on after the hull because later shapes replace earlier ones. They run from x 5 to
  // 25 in steps of four.
  for (int x = 5; x <= 27; x += 4) c.Set(x, 19, kIndigo);
  // The outline comes last because it follows the finished silhouette; a shape added afterwards
  // could cover it or stick out without a rim.
  c.Outline(kInk);
  return c;
}

// A coral fire-spirit with three tongues of flame.
PixelCanvas DrawWisp() {
  PixelCanvas c(32, 32);
  // The odd points are the tips and valleys of the flames. The flat base at y 18 runs from x 6 to
  // 26 and disappears into the circle drawn next, which has the same width.
  c.FillPolygon(Points{{6, 18}, {9, 3}, {13, 12}, {16, 1}, {19, 12}, {23, 3}, {26, 18}}, kCoral);
  c.FillCircle(16, 19, 10, kCoral);
  c.FillPolygon(Points{{10, 18}, {12, 8}, {15, 14}, {16, 6}, {17, 14}, {20, 8}, {22, 18}}, kAmber);
  c.FillCircle(16, 20, 6.5, kAmber);
  c.FillCircle(16, 21, 3.8, kButter);
  c.FillRect(13, 19, 2, 3, kInk);
  c.FillRect(18, 19, 2, 3, kInk);
  c.Set(15, 24, kCoral);
  c.Set(16, 24, kCoral);
  c.Outline(kInk);
  return c;
}

// A teal arrowhead diving at the player.
PixelCanvas DrawLancer() {
  PixelCanvas c(40, 40);
  // Y grows downwards, so the point at y 38 is the nose. The two arrowheads that follow pull the
  // nose back to 34 and 30, leaving darker bands around the bright core.
  c.FillPolygon(Points{{20, 38}, {3, 6}, {12, 10}, {20, 2}, {28, 10}, {37, 6}}, kDeepTeal);
  c.FillPolygon(Points{{20, 34}, {8, 10}, {14, 13}, {20, 6}, {26, 13}, {32, 10}}, kTeal);
  c.FillPolygon(Points{{20, 30}, {16, 15}, {20, 10}, {24, 15}}, kCyan);
  c.FillEllipse(20, 18, 2.5, 3.5, kInk);
  c.FillEllipse(20, 18, 1.4, 2.2, kButter);
  c.Line(20, 24, 20, 30, kIce);
  c.Outline(kInk);
  return c;
}

// An armoured hexagonal turret with its barrel pointing down.
PixelCanvas DrawSentry() {
  PixelCanvas c(48, 48);
  // The barrel is drawn before the armour so that the hexagon hides its upper end. The lowest
  // corner of the hexagon is at y 41, and the barrel shows below it down to row 45.
  c.FillRect(21, 34, 6, 12, kSlate);
  c.FillRect(22, 34, 2, 11, kSteel);
  Points hexagon;
  for (int i = 0; i < 6; ++i) {
    // Starting at 30 degrees and turning by 60 puts one corner straight down and one straight up,
    // with upright sides to left and right.
    const double a = M_PI / 6 + i * M_PI / 3;
    hexagon.emplace_back(24 + std::cos(a) * 19, 22 + std::sin(a) * 19);
  }
  c.FillPolygon(hexagon, kSlate);
  Points inner;
  for (int i = 0; i < 6; ++i) {
    const double a = M_PI / 6 + i * M_PI / 3;
    // The inner plate is centred one pixel higher than the outer one, so the dark rim is 3 pixels
    // at the top corner and 5 at the bottom, which gives the turret some depth.
    inner.emplace_back(24 + std::cos(a) * 15, 21 + std::sin(a) * 15);
  }
  c.FillPolygon(inner, kSteel);
  c.FillCircle(24, 22, 8.5, kDeepTeal);
  c.FillCircle(24, 22, 6, kTeal);
  c.FillCircle(24, 22, 3.5, kCyan);
  c.FillCircle(23, 21, 1.5, kIce);
  // Rivets on the plates.
  for (int i = 0; i < 6; ++i) {
    // The extra 30 degrees turns each rivet from a corner to the middle of a side. The sides of
    // the inner plate lie about 13 pixels from its centre, so a radius of 12 keeps the rivets near
    // the edge.
    const double a = M_PI / 6 + i * M_PI / 3 + M_PI / 6;
    c.FillRect(static_cast<int>(24 + std::cos(a) * 12), static_cast<int>(21 + std::sin(a) * 12), 2, 2, kMist);
  }
  c.Outline(kInk);
  return c;
}

// A faceted crystal diamond.
PixelCanvas DrawPrism() {
  PixelCanvas c(56, 56);
  const Points outline{{28, 1}, {53, 28}, {28, 55}, {3, 28}};
  // The whole diamond is filled first, so a pixel that no facet claims along a seam still belongs
  // to the crystal. The four facets meet at (28, 28), the lightest at the upper left and the
  // darkest at the lower right.
  c.FillPolygon(outline, kViolet);
  c.FillPolygon(Points{{28, 1}, {28, 28}, {3, 28}}, kRose);
  c.FillPolygon(Points{{28, 1}, {53, 28}, {28, 28}}, kOrchid);
  c.FillPolygon(Points{{3, 28}, {28, 28}, {28, 55}}, kViolet);
  c.FillPolygon(Points{{28, 28}, {53, 28}, {28, 55}}, kIndigo);
  c.FillPolygon(Points{{28, 14}, {40, 28}, {28, 42}, {16, 28}}, kMagenta);
  c.FillPolygon(Points{{28, 19}, {35, 28}, {28, 37}, {21, 28}}, kButter);
  c.FillRect(27, 24, 2, 8, kOffWhite);
  c.Line(14, 14, 9, 19, kOffWhite);
  c.Outline(kInk);
  return c;
}

// The heavy guardian of phase 1: an armoured eye with wings of plates.
PixelCanvas DrawWarden() {
  PixelCanvas c(112, 112);
  // Wings.
  c.FillPolygon(Points{{56, 30}, {2, 20}, {8, 62}, {30, 78}, {56, 70}}, kIndigo);
  // The right side repeats the left with x replaced by 112 - x, so 2 becomes 110 and 30 becomes
  // 82. The inner plates, feather lines and side spikes follow the same rule; change both sides
  // together.
  c.FillPolygon(Points{{56, 30}, {110, 20}, {104, 62}, {82, 78}, {56, 70}}, kIndigo);
  c.FillPolygon(Points{{40, 38}, {8, 28}, {14, 56}, {36, 66}}, kViolet);
  c.FillPolygon(Points{{72, 38}, {104, 28}, {98, 56}, {76, 66}}, kViolet);
  for (int i = 0; i < 3; ++i) {
    // The tops move inwards by 8 and the feet by 6, so the slant fades: the first line runs from x
    // 14 to 18 and the third stands upright at x 30.
    c.Line(14 + i * 8, 32 + i * 3, 18 + i * 6, 58 + i * 2, kOrchid);
    c.Line(98 - i * 8, 32 + i * 3, 94 - i * 6, 58 + i * 2, kOrchid);
  }
  // Lower spikes.
  c.FillPolygon(Points{{38, 80}, {46, 108}, {52, 82}}, kSlate);
  c.FillPolygon(Points{{74, 80}, {66, 108}, {60, 82}}, kSlate);
  c.FillPolygon(Points{{52, 84}, {56, 110}, {60, 84}}, kSteel);
  // Body.
  c.FillCircle(56, 56, 32, kSlate);
  c.Ring(56, 56, 32, 28, kSteel);
  for (int i = 0; i < 12; ++i) {
    const double a = i * M_PI / 6;
    // The rivets sit at radius 30, midway across the steel ring from 28 to 32. Starting from 55
    // instead of 56 allows for the width of the three-pixel squares.
    c.FillRect(static_cast<int>(55 + std::cos(a) * 30), static_cast<int>(55 + std::sin(a) * 30), 3, 3, kMist);
  }
  // The eye.
  c.FillEllipse(56, 56, 22, 15, kInk);
  c.FillEllipse(56, 56, 20, 13, kOffWhite);
  c.FillCircle(56, 56, 11, kMagenta);
  c.FillCircle(56, 56, 7, kAmber);
  c.FillCircle(56, 56, 3.5, kInk);
  c.FillCircle(52, 51, 2.5, kOffWhite);
  // Brow plates.
  c.FillPolygon(Points{{30, 34}, {56, 28}, {82, 34}, {78, 40}, {56, 36}, {34, 40}}, kViolet);
  c.Outline(kInk);
  return c;
}

// The crowned ruler of phase 3: amber crown, violet mantle, three gem eyes.
PixelCanvas DrawRegent() {
  PixelCanvas c(128, 128);
  // Mantle.
  c.FillPolygon(Points{{64, 40}, {6, 70}, {20, 110}, {64, 124}, {108, 110}, {122, 70}}, kIndigo);
  c.FillPolygon(Points{{64, 48}, {16, 74}, {26, 104}, {64, 116}, {102, 104}, {112, 74}}, kViolet);
  // The folds lean towards the middle as they fall: the first goes from x 30 to 34, the third is
  // upright at 64 and the last goes from 98 to 94.
  for (int i = 0; i < 5; ++i) c.Line(30 + i * 17, 80, 34 + i * 15, 112, kOrchid);
  // Crown.
  c.FillPolygon(Points{{22, 58}, {18, 14}, {40, 34}, {52, 6}, {64, 28}, {76, 6}, {88, 34}, {110, 14}, {106, 58}},
                kAmber);
  c.FillPolygon(Points{{26, 54}, {24, 24}, {40, 40}, {52, 14}, {64, 36}, {76, 14}, {88, 40}, {104, 24}, {102, 54}},
                kButter);
  // The band covers rows 50 to 59 and so hides the bottom edges of both crown polygons, which end
  // at 58 and 54. It has to be painted after them and before the gems.
  c.FillRect(22, 50, 85, 10, kCoral);
  c.FillRect(22, 50, 85, 3, kAmber);
  // The gems stand at x 30, 47, 64, 81 and 98, with cyan at the second and fourth.
  for (int i = 0; i < 5; ++i) c.FillCircle(30 + i * 17, 55, 2.5, i % 2 ? kCyan : kMagenta);
  c.FillCircle(18, 14, 3, kRose);
  c.FillCircle(52, 6, 3, kCyan);
  c.FillCircle(76, 6, 3, kCyan);
  c.FillCircle(110, 14, 3, kRose);
  // Face.
  c.FillEllipse(64, 82, 26, 18, kInk);
  c.FillEllipse(64, 82, 24, 16, kSlate);
  for (int eye = -1; eye <= 1; ++eye) {
    // The eyes are at x 50, 64 and 78. The absolute value lowers both outer ones to y 83 while the
    // middle one stays at 80.
    c.FillCircle(64 + eye * 14, 80 + std::abs(eye) * 3, 5, kMagenta);
    c.FillCircle(64 + eye * 14, 80 + std::abs(eye) * 3, 2.5, kButter);
  }
  c.FillRect(54, 94, 21, 2, kMist);
  c.Outline(kInk);
  return c;
}

// The frozen piece is made from the finished art, outline included. The order matters, because
// callers tell the pieces apart only by their position.
EnemyArt Kind(std::string name, const PixelCanvas& art) { return {std::move(name), {art, FrozenSprite(art)}}; }

}  // namespace

// Each call draws all the pictures anew. A new kind needs its own drawing function and an entry
// here, where it gets its name.
std::vector<EnemyArt> MakeEnemies() {
  return {Kind("drone", DrawDrone()),   Kind("wisp", DrawWisp()),     Kind("lancer", DrawLancer()),
          Kind("sentry", DrawSentry()), Kind("prism", DrawPrism()),   Kind("warden", DrawWarden()),
          Kind("regent", DrawRegent())};
}
