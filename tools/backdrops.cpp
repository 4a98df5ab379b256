// The two opaque backdrops: the stage field (with its time-stop twin) and the
// title screens' night. Both stay dark so bullets, sprites and white text read.
#include <algorithm>
#include <cmath>

#include "dither.h"
#include "random.h"
#include "sprites.h"
#include "time_stop_look.h"

namespace {

using namespace palette;

constexpr Rgba kSpaceTop = Opaque(10, 9, 26);
constexpr Rgba kSpaceLow = Opaque(22, 18, 50);
constexpr Rgba kNebulaViolet = Opaque(40, 26, 76);
constexpr Rgba kNebulaVioletBright = Opaque(60, 36, 102);
constexpr Rgba kNebulaTeal = Opaque(14, 38, 54);

// Night gradient, dithered between two steps.
void PaintSky(PixelCanvas& canvas, Rgba top, Rgba low) {
  const Rgba middle = Mix(top, low, 0.5);
  for (int y = 0; y < canvas.Height(); ++y) {
    const double t = static_cast<double>(y) / (canvas.Height() - 1);
    for (int x = 0; x < canvas.Width(); ++x)
      canvas.Set(x, y, t < 0.5 ? DitherBetween(top, middle, t * 2, x, y) : DitherBetween(middle, low, t * 2 - 1, x, y));
  }
}

// Soft clouds of colour; strength shapes where they may appear.
template <typename Mask>
void PaintNebula(PixelCanvas& canvas, std::uint32_t seed, double scale, Rgba body, Rgba bright, Mask mask) {
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x) {
      const double n = FractalNoise(x / scale, y / scale, seed) * mask(x, y);
      if (n > 0.62) canvas.Set(x, y, DitherBetween(body, bright, (n - 0.62) * 6, x, y));
      else if (n > 0.52) canvas.Set(x, y, DitherBetween(canvas.Get(x, y), body, (n - 0.52) * 10, x, y));
    }
}

void PaintStars(PixelCanvas& canvas, std::uint32_t seed, int count) {
  Random random(seed);
  for (int i = 0; i < count; ++i) {
    const int x = random.Below(canvas.Width()), y = random.Below(canvas.Height());
    const int kind = random.Below(100);
    if (kind < 70) {
      canvas.Set(x, y, random.Below(2) ? kSlate : kSteel);
    } else if (kind < 93) {
      canvas.Set(x, y, random.Below(2) ? kMist : kIce);
    } else {
      // A twinkle: a small cross with a bright heart.
      const Rgba arm = random.Below(2) ? kTeal : kOrchid;
      canvas.Set(x - 1, y, arm);
      canvas.Set(x + 1, y, arm);
      canvas.Set(x, y - 1, arm);
      canvas.Set(x, y + 1, arm);
      canvas.Set(x, y, kIce);
    }
  }
}

// Streaks of drifting light, the game's namesake: a dim tail brightening to a small head.
void PaintDriftLines(PixelCanvas& canvas, std::uint32_t seed, int count) {
  Random random(seed);
  const Rgba tail_colours[] = {Opaque(22, 46, 66), Opaque(30, 70, 86), kTeal};
  for (int i = 0; i < count; ++i) {
    const int x = random.Below(canvas.Width()), y = random.Below(canvas.Height());
    const int length = 18 + random.Below(40);
    for (int s = 0; s < length; ++s) {
      const int step = s * 3 / length;  // three even steps from tail to head
      canvas.Set(x + s / 3, y + s, tail_colours[step]);
    }
    canvas.Set(x + length / 3, y + length, kIce);
  }
}

PixelCanvas MakeField() {
  PixelCanvas field(800, 720);
  PaintSky(field, kSpaceTop, kSpaceLow);
  PaintNebula(field, 11, 220.0, kNebulaViolet, kNebulaVioletBright,
              [](int x, int) { return 0.75 + 0.35 * std::sin(x / 800.0 * M_PI); });
  PaintNebula(field, 29, 140.0, kNebulaTeal, Opaque(18, 52, 68), [](int, int y) { return 0.7 + 0.3 * y / 720.0; });
  PaintDriftLines(field, 5, 14);
  PaintStars(field, 7, 900);
  return field;
}

// A low band of light along the bottom edge, kept below the menu.
void PaintHorizonGlow(PixelCanvas& canvas) {
  const int top = 640;
  for (int y = top; y < canvas.Height(); ++y) {
    const double t = static_cast<double>(y - top) / (canvas.Height() - top);
    for (int x = 0; x < canvas.Width(); ++x) {
      const double swell = 0.75 + 0.25 * std::sin(x / 1280.0 * 2 * M_PI + 1.0);
      const double strength = t * t * swell;
      Rgba colour = canvas.Get(x, y);
      colour = DitherBetween(colour, kIndigo, std::min(1.0, strength * 2.2), x, y);
      if (strength > 0.45) colour = DitherBetween(colour, kViolet, (strength - 0.45) * 2.5, x, y);
      if (strength > 0.75) colour = DitherBetween(colour, kOrchid, (strength - 0.75) * 2.5, x, y);
      canvas.Set(x, y, colour);
    }
  }
}

// A great dark planet on the right, its rim lit cyan from behind.
void PaintPlanet(PixelCanvas& canvas) {
  const double cx = 1080, cy = 330, r = 230;
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 780; x < canvas.Width(); ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      const double d = std::hypot(dx, dy);
      if (d > r) continue;
      // Light comes from the upper right: the rim there glows.
      const double lit = (dx * 0.6 - dy * 0.8) / r;
      const double rim = (d - r * 0.86) / (r * 0.14);
      Rgba colour = DitherBetween(Opaque(14, 12, 34), Opaque(24, 20, 54), std::clamp(0.5 + lit * 0.5, 0.0, 1.0), x, y);
      if (rim > 0 && lit > 0.2) colour = DitherBetween(colour, kDeepTeal, std::min(1.0, rim * (lit - 0.2) * 3), x, y);
      if (rim > 0.6 && lit > 0.45) colour = DitherBetween(colour, kTeal, std::min(1.0, (rim - 0.6) * (lit - 0.45) * 8), x, y);
      if (d > r - 2 && lit > 0.3) colour = kCyan;
      canvas.Set(x, y, colour);
    }
  // A thin ring tilted across it.
  for (double a = 0; a < 2 * M_PI; a += 0.0008) {
    const double x = cx + std::cos(a) * 330, y = cy + std::sin(a) * 58 + std::cos(a) * 40;
    const bool behind = std::sin(a) < 0;
    const double dx = x - cx, dy = y - cy;
    if (behind && std::hypot(dx, dy) < r) continue;
    canvas.Set(static_cast<int>(x), static_cast<int>(y), behind ? kIndigo : kViolet);
  }
}

}  // namespace

std::vector<PixelCanvas> MakeStageBackdrop() {
  PixelCanvas field = MakeField();
  return {field, FrozenBackdrop(field)};
}

PixelCanvas MakeTitleBackdrop() {
  PixelCanvas night(1280, 720);
  PaintSky(night, Opaque(8, 7, 20), Opaque(26, 18, 52));
  // Clouds only low and to the right, away from the title and the menu.
  PaintNebula(night, 41, 260.0, kNebulaViolet, kNebulaVioletBright,
              [](int x, int y) { return 0.55 + 0.35 * x / 1280.0 + 0.2 * y / 720.0; });
  PaintDriftLines(night, 17, 18);
  PaintHorizonGlow(night);
  PaintStars(night, 19, 1300);
  PaintPlanet(night);
  return night;
}
