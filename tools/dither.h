// Ordered dithering and smooth noise: the two tools that turn soft gradients
// and nebulae into a few flat palette steps, the pixel-art way.
#pragma once

#include <cstdint>

#include "palette.h"

// Bayer 4x4 threshold in [0, 1) for the pixel (x, y).
double BayerThreshold(int x, int y);

// Picks a or b: b when the pixel's threshold lies below amount (0..1).
Rgba DitherBetween(Rgba a, Rgba b, double amount, int x, int y);

// Linear mix of two colours, amount 0..1.
Rgba Mix(Rgba a, Rgba b, double amount);

// Smooth value noise in [0, 1), a few octaves, repeatable for a seed.
double FractalNoise(double x, double y, std::uint32_t seed);
