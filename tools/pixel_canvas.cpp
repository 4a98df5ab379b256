/*
 * Keeps a picture as one row-major vector of pixels, draws shapes into it and writes it out as a
 * PNG. The shape routines work out which pixels they cover and pass them to Set, which does the
 * bounds check. They overwrite what is there, so callers paint from back to front. Alpha zero
 * marks a pixel as unpainted, and Blend, Outline and Blit all depend on that mark. Finished
 * canvases can be joined into a sheet before SavePng packs their pixels into bytes for SDL.
 */
#include "pixel_canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

PixelCanvas::PixelCanvas(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

void PixelCanvas::Set(int x, int y, Rgba colour) {
  if (Contains(x, y)) pixels_[Index(x, y)] = colour;
}

void PixelCanvas::Blend(int x, int y, Rgba colour, double amount) {
  if (!Contains(x, y)) return;
  Rgba& p = pixels_[Index(x, y)];
  // A clear pixel takes the colour whole, whatever the amount, because mixing would draw in the
  // white that kClear stores.
  if (p.a == 0) {
    p = colour;
    return;
  }
  auto mix = [amount](std::uint8_t a, std::uint8_t b) {
    // The difference is taken as an int, so it may be negative: 200 towards 100 by 0.25 gives 175.
    // An amount outside 0 to 1 could leave the range of a byte.
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * amount));
  };
  p = Rgba{mix(p.r, colour.r), mix(p.g, colour.g), mix(p.b, colour.b), p.a};
}

void PixelCanvas::FillRect(int x, int y, int w, int h, Rgba colour) {
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) Set(xx, yy, colour);
}

// A pixel belongs to the ellipse when its centre does.
void PixelCanvas::FillEllipse(double cx, double cy, double rx, double ry, Rgba colour) {
  // The box is rounded outwards and the centre test decides. With cx 16 and rx 2 the widest row
  // covers x 14 to 17, since the centre of 18 lies 2.5 away.
  for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry)); ++y)
    for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(std::ceil(cx + rx)); ++x) {
      const double dx = (x + 0.5 - cx) / rx;
      const double dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) Set(x, y, colour);
    }
}

void PixelCanvas::Ring(double cx, double cy, double outer, double inner, Rgba colour) {
  for (int y = static_cast<int>(std::floor(cy - outer)); y <= static_cast<int>(std::ceil(cy + outer)); ++y)
    for (int x = static_cast<int>(std::floor(cx - outer)); x <= static_cast<int>(std::ceil(cx + outer)); ++x) {
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      // Both radii are inclusive, so an inner radius of zero gives a full disc.
      if (d <= outer && d >= inner) Set(x, y, colour);
    }
}

// Even-odd scanline fill at pixel centres.
void PixelCanvas::FillPolygon(const std::vector<std::pair<double, double>>& points, Rgba colour) {
  const size_t n = points.size();
  for (int y = 0; y < height_; ++y) {
    const double sy = y + 0.5;
    std::vector<double> crossings;
    for (size_t i = 0; i < n; ++i) {
      auto [x0, y0] = points[i];
      auto [x1, y1] = points[(i + 1) % n];
      // Each edge includes its upper end and excludes its lower one, so a corner lying exactly on
      // the scanline is not counted twice where the outline passes through it. Horizontal edges
      // never match, which also keeps the division away from zero.
      if ((y0 <= sy && y1 > sy) || (y1 <= sy && y0 > sy)) crossings.push_back(x0 + (sy - y0) / (y1 - y0) * (x1 - x0));
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t i = 0; i + 1 < crossings.size(); i += 2)
      for (int x = 0; x < width_; ++x)
        if (x + 0.5 >= crossings[i] && x + 0.5 < crossings[i + 1]) Set(x, y, colour);
  }
}

void PixelCanvas::Line(int x0, int y0, int x1, int y1, Rgba colour) {
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  // This is Bresenham's line with dy held negative. Both tests below use the same e2, so one pass
  // can step in x and y together and make a diagonal move. Both end points are painted.
  int err = dx + dy;
  while (true) {
    Set(x0, y0, colour);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x0 += sx; }
    if (e2 <= dx) { err += dx; y0 += sy; }
  }
}

void PixelCanvas::Outline(Rgba colour) {
  // Edge pixels are gathered first and painted afterwards. Painting during the scan would make new
  // outline pixels count as neighbours and the outline would spread.
  std::vector<std::pair<int, int>> edge;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (IsClear(x, y) && (!IsClear(x - 1, y) || !IsClear(x + 1, y) || !IsClear(x, y - 1) || !IsClear(x, y + 1)))
        edge.emplace_back(x, y);
  for (auto [x, y] : edge) Set(x, y, colour);
}

void PixelCanvas::Blit(const PixelCanvas& other, int x, int y) {
  for (int yy = 0; yy < other.Height(); ++yy)
    for (int xx = 0; xx < other.Width(); ++xx)
      if (!other.IsClear(xx, yy)) Set(x + xx, y + yy, other.Get(xx, yy));
}

void PixelCanvas::MirrorLeftToRight() {
  // With an odd width the middle column stays as it is: at width 5, columns 0 and 1 go to 4 and 3.
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_ / 2; ++x) pixels_[Index(width_ - 1 - x, y)] = pixels_[Index(x, y)];
}

PixelCanvas JoinPieces(const std::vector<PixelCanvas>& pieces) {
  // The list must not be empty, and the first piece sets the size for all, since Get does no
  // bounds check.
  const int w = pieces.front().Width(), h = pieces.front().Height();
  PixelCanvas sheet(w * static_cast<int>(pieces.size()), h);
  for (size_t i = 0; i < pieces.size(); ++i)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) sheet.Set(static_cast<int>(i) * w + x, y, pieces[i].Get(x, y));
  return sheet;
}

bool SavePng(const PixelCanvas& canvas, const std::string& path, bool with_alpha) {
  const int channels = with_alpha ? 4 : 3;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(canvas.Pixels().size() * channels);
  for (const Rgba& p : canvas.Pixels()) {
    bytes.push_back(p.r);
    bytes.push_back(p.g);
    bytes.push_back(p.b);
    if (with_alpha) bytes.push_back(p.a);
  }
  // The surface uses the memory of bytes without copying it, so the vector must live until the
  // surface is freed. Rows are packed without padding, hence a pitch of width times channels.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      bytes.data(), canvas.Width(), canvas.Height(), channels * 8, canvas.Width() * channels,
      with_alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
  if (!surface) return false;
  const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return saved;
}
