// Pictures by key and piece, anchored at their top-left corner or centre,
// with an optional outline for checking placement.
#include <cmath>

#include "frame/image_catalogue.h"
#include "frame/portable_math.h"
#include "platform/platform.h"

namespace {

struct Corner {
  int x;
  int y;
};

// A corner relative to the centre, turned clockwise by angle and truncated toward zero.
// The frame's sine and cosine, so that a corner right on a pixel's edge falls
// on the same side of it on every system.
Corner Turned(double px, double py, double angle) {
  return {static_cast<int>(Cos(angle) * px - Sin(angle) * py),
          static_cast<int>(Sin(angle) * px + Cos(angle) * py)};
}

}  // namespace

int SYSTEM::DrawImage(int x, int y, std::string key, int piece, int trans, int outline) {
  if (outline) {
    const int w = imageBank->GetWidth(key);
    const int h = imageBank->GetHeight(key);
    platform::DrawBox(x - 1, y - 1, x + w + 1, y + h + 1, frameColor, 0);
  }
  return platform::DrawImage(x, y, imageBank->GetHandle(key, piece), trans);
}

int SYSTEM::DrawImageCenter(int x, int y, std::string key, int piece, int trans, int outline) {
  const int halfW = imageBank->GetWidth(key) / 2;
  const int halfH = imageBank->GetHeight(key) / 2;
  if (outline) {
    platform::DrawBox(x - halfW - 1, y - halfH - 1, x + halfW + 1, y + halfH + 1, frameColor, 0);
  }
  return platform::DrawImage(x - halfW, y - halfH, imageBank->GetHandle(key, piece), trans);
}

int SYSTEM::DrawImageRotate(int x, int y, double scale, double angle, std::string key, int piece, int trans,
                            int turn, int outline) {
  if (outline) {
    const int w = imageBank->GetWidth(key);
    const int h = imageBank->GetHeight(key);
    const double halfW = (w / 2) * scale + 1;
    const double halfH = (h / 2) * scale + 1;
    const Corner corners[4] = {Turned(-halfW, -halfH, angle), Turned(halfW, -halfH, angle),
                               Turned(halfW, halfH, angle), Turned(-halfW, halfH, angle)};
    for (int i = 0; i < 4; ++i) {
      const Corner& from = corners[i];
      const Corner& to = corners[(i + 1) % 4];
      platform::DrawLine(x + from.x, y + from.y, x + to.x, y + to.y, frameColor, 1);
    }
    const int radius = static_cast<int>(std::sqrt(static_cast<double>(w * w + h * h)) * scale / 2.0) + 1;
    platform::DrawCircle(x, y, radius, frameColor, 0);
  }
  return platform::DrawImageRotated(x, y, scale, angle, imageBank->GetHandle(key, piece), trans, turn);
}
