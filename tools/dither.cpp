/*
 * Thresholds, colour mixing and seeded noise, all computed from the arguments alone, so the same
 * pixel and seed give the same result in whatever order a picture is painted.
 */
#include "dither.h"

#include <algorithm>
#include <cmath>

double BayerThreshold(int x, int y) {
  static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // The half step keeps thresholds within 1/32 to 31/32, so amount 0 gives all a and amount 1 all
  // b; 0.5 gives b on 8 of 16 pixels.
  return (kBayer[y & 3][x & 3] + 0.5) / 16.0;
}

Rgba DitherBetween(Rgba a, Rgba b, double amount, int x, int y) { return BayerThreshold(x, y) < amount ? b : a; }

Rgba Mix(Rgba a, Rgba b, double amount) {
  auto mix = [amount](std::uint8_t p, std::uint8_t q) {
    // Clamping before the cast stops an amount outside 0..1 from wrapping round.
    return static_cast<std::uint8_t>(std::clamp(std::lround(p + (q - p) * amount), 0L, 255L));
  };
  return Rgba{mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), 255};
}

namespace {

double Lattice(int x, int y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // The low 24 bits over 2^24 stay below 1.
  return (h & 0xFFFFFF) / 16777216.0;
}

double SmoothStep(double t) { return t * t * (3 - 2 * t); }

double ValueNoise(double x, double y, std::uint32_t seed) {
  // Floor, unlike a plain cast, keeps the fraction within 0..1 for negative coordinates.
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const double fx = SmoothStep(x - x0), fy = SmoothStep(y - y0);
  const double top = Lattice(x0, y0, seed) + (Lattice(x0 + 1, y0, seed) - Lattice(x0, y0, seed)) * fx;
  const double bottom = Lattice(x0, y0 + 1, seed) + (Lattice(x0 + 1, y0 + 1, seed) - Lattice(x0, y0 + 1, seed)) * fx;
  return top + (bottom - top) * fy;
}

}  // namespace

double FractalNoise(double x, double y, std::uint32_t seed) {
  double sum = 0, weight = 0, amplitude = 1, frequency = 1;
  for (int octave = 0; octave < 4; ++octave) {
    sum += ValueNoise(x * frequency, y * frequency, seed + octave * 101) * amplitude;
    weight += amplitude;
    amplitude *= 0.5;
    frequency *= 2;
  }
  // Dividing by the summed amplitudes, 1.875, brings the result back below 1.
  return sum / weight;
}
