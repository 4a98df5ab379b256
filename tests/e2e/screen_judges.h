// What each screen of the game looks like in a screenshot, told by a few
// places that only that screen paints: white menu text and markers, the black
// score panel, the blue time gauge, the orange logo.
#pragma once

#include <cstdint>

#include "e2e/e2e_support.h"

namespace e2e {

inline int Channel(std::uint32_t colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); }

inline int WhiteIn(const Picture& p, int x1, int y1, int x2, int y2) { return p.Count(x1, y1, x2, y2, IsWhite); }

// The logo's orange "ZERO", scaled by 4 about the middle of the screen.
inline bool ShowsLogo(const Picture& p) {
  const int orange = p.Count(416, 272, 864, 448, [](std::uint32_t c) {
    return Channel(c, 16) > 200 && Channel(c, 8) > 90 && Channel(c, 8) < 220 && Channel(c, 0) < 140;
  });
  return orange > 1500;
}

// The title "Lumen Drift Zero" at (20, 150) and the marker "■" beside item `cursor`.
inline bool ShowsTitle(const Picture& p, int cursor) {
  if (WhiteIn(p, 20, 150, 620, 240) < 1500) return false;
  for (int item = 0; item < 3; ++item) {
    const int marker = WhiteIn(p, 450, 500 + 40 * item, 495, 540 + 40 * item);
    if (item == cursor ? marker < 300 : marker > 30) return false;
  }
  return true;
}

// "SCORE RANKING" at (400, 150) over ten rows from y 200, and no title.
inline bool ShowsRanking(const Picture& p) {
  return WhiteIn(p, 400, 150, 800, 200) > 1000 && WhiteIn(p, 400, 200, 700, 650) > 5000 &&
         WhiteIn(p, 20, 150, 390, 240) < 50;
}

// The black panel right of the field with its "TIME" heading and gauge frame.
inline bool ShowsStage(const Picture& p) {
  const int lit = p.Count(805, 620, 1280, 720, [](std::uint32_t c) { return c != 0; });
  return lit == 0 && WhiteIn(p, 850, 500, 960, 545) > 150 && IsWhite(p.At(950, 575)) && IsWhite(p.At(1100, 550));
}

// Length of the blue gauge bar in pixels from x 951 (298 when full).
inline int GaugeLength(const Picture& p) {
  int length = 0;
  for (int x = 951; x < p.width && p.At(x, 575) == 0x0000FF; ++x) ++length;
  return length;
}

// The time-stop background is a pale slate; the normal one a dark violet.
inline bool ShowsTimeStop(const Picture& p) {
  return p.Mean(0, 0, 800, 720, 0) > 80 && p.Mean(0, 0, 800, 720, 8) > 55;
}

// "ポーズ中" at (400, 300) and the marker at (350, 350 + 50 * cursor).
inline bool ShowsPauseMenu(const Picture& p, int cursor) {
  if (WhiteIn(p, 400, 300, 540, 345) < 300) return false;
  for (int item = 0; item < 2; ++item) {
    const int marker = WhiteIn(p, 350, 350 + 50 * item, 395, 395 + 50 * item);
    if (item == cursor ? marker < 300 : marker > 30) return false;
  }
  return true;
}

// "THANK YOU FOR PLAYING !!" at (200, 400) in the 60-pixel font.
inline bool ShowsEnding(const Picture& p) { return WhiteIn(p, 200, 400, 1000, 470) > 3000; }

}  // namespace e2e
