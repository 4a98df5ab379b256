// Boxes, lines and circles on the back screen. Every pixel is touched once, so
// alpha-blended shapes have no darker seams or corners.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/platform_internal.h"

namespace platform {
namespace {

using internal::GetVideo;

bool Ready() {
  return GetVideo().renderer != nullptr;
}

void FillRect(int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) {
    return;
  }
  SDL_Rect rect{x, y, width, height};
  SDL_RenderFillRect(GetVideo().renderer, &rect);
}

// The border of the area: top and bottom rows whole, the sides in between.
void OutlineRect(int x, int y, int width, int height) {
  FillRect(x, y, width, 1);
  if (height > 1) {
    FillRect(x, y + height - 1, width, 1);
  }
  FillRect(x, y + 1, 1, height - 2);
  if (width > 1) {
    FillRect(x + width - 1, y + 1, 1, height - 2);
  }
}

// A line wider than a pixel is a quad of two triangles around its centre line.
void ThickLine(int x1, int y1, int x2, int y2, int thickness, SDL_Color color) {
  double dx = x2 - x1;
  double dy = y2 - y1;
  double length = std::hypot(dx, dy);
  if (length == 0.0) {
    int half = thickness / 2;
    FillRect(x1 - half, y1 - half, thickness, thickness);
    return;
  }
  double nx = -dy / length * thickness / 2.0;
  double ny = dx / length * thickness / 2.0;
  // Pixel centres sit at +0.5, so the quad is built around them.
  float ax = static_cast<float>(x1 + 0.5), ay = static_cast<float>(y1 + 0.5);
  float bx = static_cast<float>(x2 + 0.5), by = static_cast<float>(y2 + 0.5);
  auto vertex = [&](double x, double y) { return SDL_Vertex{{static_cast<float>(x), static_cast<float>(y)}, color, {0, 0}}; };
  SDL_Vertex corners[4] = {vertex(ax + nx, ay + ny), vertex(bx + nx, by + ny), vertex(bx - nx, by - ny),
                           vertex(ax - nx, ay - ny)};
  int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(GetVideo().renderer, nullptr, corners, 4, indices, 6);
}

// Midpoint circle: the eight mirrored points of each step, without duplicates.
std::vector<SDL_Point> CirclePoints(int cx, int cy, int radius) {
  std::vector<SDL_Point> points;
  int x = radius;
  int y = 0;
  int error = 1 - radius;
  while (x >= y) {
    for (auto [px, py] : {std::pair{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}}) {
      points.push_back({cx + px, cy + py});
    }
    ++y;
    if (error < 0) {
      error += 2 * y + 1;
    } else {
      --x;
      error += 2 * (y - x) + 1;
    }
  }
  std::sort(points.begin(), points.end(),
            [](const SDL_Point& a, const SDL_Point& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  points.erase(std::unique(points.begin(), points.end(),
                           [](const SDL_Point& a, const SDL_Point& b) { return a.x == b.x && a.y == b.y; }),
               points.end());
  return points;
}

// The filled disc is the outline's extent row by row: one span per row.
void FillCircle(int cx, int cy, int radius) {
  std::vector<SDL_Point> outline = CirclePoints(cx, cy, radius);
  std::vector<SDL_Rect> spans;
  for (std::size_t i = 0; i < outline.size();) {
    std::size_t rowEnd = i;
    while (rowEnd < outline.size() && outline[rowEnd].y == outline[i].y) {
      ++rowEnd;
    }
    int left = outline[i].x;
    int right = outline[rowEnd - 1].x;
    spans.push_back({left, outline[i].y, right - left + 1, 1});
    i = rowEnd;
  }
  SDL_RenderFillRects(GetVideo().renderer, spans.data(), static_cast<int>(spans.size()));
}

}  // namespace

int DrawBox(int x1, int y1, int x2, int y2, int color, int fill) {
  if (!Ready()) {
    return -1;
  }
  if (x2 < x1) {
    std::swap(x1, x2);
  }
  if (y2 < y1) {
    std::swap(y1, y2);
  }
  internal::PrepareShapeColor(color);
  if (fill != 0) {
    FillRect(x1, y1, x2 - x1, y2 - y1);
  } else {
    OutlineRect(x1, y1, x2 - x1, y2 - y1);
  }
  return 0;
}

int DrawLine(int x1, int y1, int x2, int y2, int color, int thickness) {
  if (!Ready()) {
    return -1;
  }
  internal::PrepareShapeColor(color);
  if (thickness <= 1) {
    SDL_RenderDrawLine(GetVideo().renderer, x1, y1, x2, y2);
  } else {
    ThickLine(x1, y1, x2, y2, thickness, internal::ToSdlColor(color, internal::CurrentAlpha()));
  }
  return 0;
}

int DrawCircle(int x, int y, int radius, int color, int fill) {
  if (!Ready() || radius < 0) {
    return -1;
  }
  internal::PrepareShapeColor(color);
  if (fill != 0) {
    FillCircle(x, y, radius);
  } else {
    std::vector<SDL_Point> points = CirclePoints(x, y, radius);
    SDL_RenderDrawPoints(GetVideo().renderer, points.data(), static_cast<int>(points.size()));
  }
  return 0;
}

}  // namespace platform
