/*
 * Recolours sprites and backdrops pixel by pixel from their luminance alone, with blue raised
 * most. Sprites have their light inverted and keep their clear pixels, while backdrops keep light
 * and dark as they were and get the clock dial on top.
 */
#include "time_stop_look.h"

#include <algorithm>
#include <cmath>

namespace {

double Luminance(Rgba p) { return 0.299 * p.r + 0.587 * p.g + 0.114 * p.b; }

// The cap bites on blue: a black sprite pixel gives 255 * 0.92 + 52 = 286.6, stored as 250.
std::uint8_t Channel(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 250L)); }

// A faint clock face: ring, twelve ticks and two hands stopped at ten to two.
void DrawStoppedDial(PixelCanvas& canvas, Rgba colour) {
  const double cx = canvas.Width() / 2.0, cy = canvas.Height() / 2.0;
  canvas.Ring(cx, cy, 302, 299, colour);
  canvas.Ring(cx, cy, 262, 261, colour);
  for (int tick = 0; tick < 12; ++tick) {
    const double a = tick * M_PI / 6.0;
    const double inner = tick % 3 == 0 ? 266 : 280;
    // Half-pixel steps keep slanted ticks free of gaps.
    for (double r = inner; r <= 296; r += 0.5)
      canvas.Set(static_cast<int>(cx + std::cos(a) * r), static_cast<int>(cy + std::sin(a) * r), colour);
  }
  auto hand = [&](double angle, double length) {
    canvas.Line(static_cast<int>(cx), static_cast<int>(cy), static_cast<int>(cx + std::cos(angle) * length),
                static_cast<int>(cy + std::sin(angle) * length), colour);
  };
  // Screen y grows downwards, so -pi/2 points up and subtracting pi/3 turns the hand 60 degrees
  // anticlockwise, to ten.
  hand(-M_PI / 2 - M_PI / 3, 150);  // ten o'clock
  hand(-M_PI / 2 + M_PI / 3, 220);  // ten minutes past
  canvas.FillCircle(cx, cy, 6, colour);
}

}  // namespace

PixelCanvas FrozenSprite(const PixelCanvas& sprite) {
  PixelCanvas frozen(sprite.Width(), sprite.Height());
  for (int y = 0; y < sprite.Height(); ++y)
    for (int x = 0; x < sprite.Width(); ++x) {
      if (sprite.IsClear(x, y)) continue;
      const double v = 255.0 - Luminance(sprite.Get(x, y));
      frozen.Set(x, y, Opaque(Channel(v * 0.62 + 14), Channel(v * 0.84 + 26), Channel(v * 0.92 + 52)));
    }
  return frozen;
}

PixelCanvas FrozenBackdrop(const PixelCanvas& backdrop) {
  PixelCanvas frozen(backdrop.Width(), backdrop.Height());
  for (int y = 0; y < backdrop.Height(); ++y)
    for (int x = 0; x < backdrop.Width(); ++x) {
      const double l = Luminance(backdrop.Get(x, y));
      frozen.Set(x, y, Opaque(Channel(l * 0.55 + 30), Channel(l * 0.70 + 44), Channel(l * 0.80 + 62)));
    }
  // Drawn after the tint, so the dial keeps its exact colour.
  DrawStoppedDial(frozen, Opaque(92, 112, 136));
  return frozen;
}
