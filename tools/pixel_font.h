// A 5x7 pixel alphabet for the emblem and the contact sheet labels.
#pragma once

#include <string>

#include "pixel_canvas.h"

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
constexpr int kGlyphAdvance = 6;

// Draws text with its top-left corner at (x, y), each glyph pixel scale x scale.
void DrawPixelText(PixelCanvas& canvas, const std::string& text, int x, int y, Rgba colour, int scale = 1);
int PixelTextWidth(const std::string& text, int scale = 1);
