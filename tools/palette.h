// The one palette every sprite and backdrop is painted from: a night of deep
// indigo and violet, lit by cyan "lumen" and warm amber, with three signal
// colours kept for the enemy bullets.
#pragma once

#include <cstdint>

struct Rgba {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 0;

  constexpr bool operator==(const Rgba&) const = default;
};

constexpr Rgba Opaque(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return Rgba{r, g, b, 255}; }

namespace palette {

// Pure white with no alpha: the colour the game treats as "nothing here".
constexpr Rgba kClear{255, 255, 255, 0};

constexpr Rgba kInk = Opaque(12, 10, 28);          // outlines, deepest shadow
constexpr Rgba kNight = Opaque(24, 22, 58);        // space
constexpr Rgba kIndigo = Opaque(42, 36, 96);
constexpr Rgba kViolet = Opaque(78, 52, 140);
constexpr Rgba kOrchid = Opaque(134, 78, 186);
constexpr Rgba kMagenta = Opaque(206, 74, 150);
constexpr Rgba kRose = Opaque(244, 136, 178);
constexpr Rgba kCoral = Opaque(242, 118, 84);
constexpr Rgba kAmber = Opaque(255, 188, 76);
constexpr Rgba kButter = Opaque(255, 238, 160);
constexpr Rgba kDeepTeal = Opaque(16, 70, 88);
constexpr Rgba kTeal = Opaque(28, 138, 142);
constexpr Rgba kCyan = Opaque(82, 214, 210);
constexpr Rgba kIce = Opaque(190, 244, 255);
// Highlights are off-white: pure white would vanish as the transparent colour.
constexpr Rgba kOffWhite = Opaque(250, 250, 250);
constexpr Rgba kSlate = Opaque(52, 56, 82);
constexpr Rgba kSteel = Opaque(108, 114, 146);
constexpr Rgba kMist = Opaque(180, 184, 206);

// Signal colours of the enemy bullets.
constexpr Rgba kSignalBlue = Opaque(64, 120, 255);
constexpr Rgba kSignalBlueLight = Opaque(150, 196, 255);
constexpr Rgba kSignalGreen = Opaque(60, 200, 96);
constexpr Rgba kSignalGreenLight = Opaque(170, 246, 150);
constexpr Rgba kSignalRed = Opaque(232, 52, 64);
constexpr Rgba kSignalRedLight = Opaque(255, 168, 150);

}  // namespace palette
