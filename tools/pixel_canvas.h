// An RGBA picture in memory with the few pixel-art drawing moves the sprites
// need. Coordinates outside the canvas are ignored, so shapes may overhang.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "palette.h"

class PixelCanvas {
 public:
  PixelCanvas(int width, int height, Rgba fill = palette::kClear);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  bool IsClear(int x, int y) const { return !Contains(x, y) || Get(x, y).a == 0; }

  Rgba Get(int x, int y) const { return pixels_[Index(x, y)]; }
  void Set(int x, int y, Rgba colour);
  // Mixes colour over the pixel by amount 0..1 (the result stays opaque if the pixel was).
  void Blend(int x, int y, Rgba colour, double amount);

  void FillRect(int x, int y, int w, int h, Rgba colour);
  void FillEllipse(double cx, double cy, double rx, double ry, Rgba colour);
  void FillCircle(double cx, double cy, double r, Rgba colour) { FillEllipse(cx, cy, r, r, colour); }
  void Ring(double cx, double cy, double outer, double inner, Rgba colour);
  void FillPolygon(const std::vector<std::pair<double, double>>& points, Rgba colour);
  void Line(int x0, int y0, int x1, int y1, Rgba colour);

  // Paints every clear pixel that touches a painted one (4-neighbourhood).
  void Outline(Rgba colour);
  // Copies the painted pixels of other with its top-left corner at (x, y).
  void Blit(const PixelCanvas& other, int x, int y);
  void MirrorLeftToRight();  // left half copied, mirrored, onto the right half

  const std::vector<Rgba>& Pixels() const { return pixels_; }

 private:
  int Index(int x, int y) const { return y * width_ + x; }

  int width_;
  int height_;
  std::vector<Rgba> pixels_;
};

// Lays pieces of equal size side by side, the way the game cuts a "[n,1]" sheet.
PixelCanvas JoinPieces(const std::vector<PixelCanvas>& pieces);

// Writes a PNG; with_alpha false drops the alpha channel (opaque backdrops).
bool SavePng(const PixelCanvas& canvas, const std::string& path, bool with_alpha);
