// Helpers for the platform tests: a clean back screen, temporary folders and
// pictures made on the spot.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "platform/platform.h"
#include "platform/test_hooks.h"

namespace platform_test {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0x0000FF;

inline void PaintScreen(int color) {
  platform::SetBlendMode(platform::kBlendNone, 0);
  platform::DrawBox(0, 0, 1280, 720, color, 1);
}

// A fresh folder under the system's temporary folder, removed with the fixture.
class TempFolder {
 public:
  TempFolder() {
    path_ = std::filesystem::temp_directory_path() /
            ("ldz_platform_" + std::to_string(processStamp_) + "_" + std::to_string(counter_++));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
  static inline int counter_ = 0;
  // Random once a process, so that test programs run side by side never share a folder.
  static inline const std::uint64_t processStamp_ = std::random_device{}();
};

// Writes a PNG whose pixel (x, y) is pixelAt(x, y) as 0xAARRGGBB.
inline void WritePng(const std::string& path, int width, int height,
                     const std::function<std::uint32_t(int, int)>& pixelAt) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < width; ++x) {
      row[x] = pixelAt(x, y);
    }
  }
  ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
  SDL_FreeSurface(surface);
}

inline std::uint32_t Opaque(std::uint32_t rgb) {
  return 0xFF000000u | rgb;
}

// Counts pixels of the rectangle that differ from the colour.
inline int CountOtherThan(std::uint32_t color, int x1, int y1, int x2, int y2) {
  int count = 0;
  for (int y = y1; y < y2; ++y) {
    for (int x = x1; x < x2; ++x) {
      count += platform::test::ReadPixel(x, y) != color ? 1 : 0;
    }
  }
  return count;
}

// What the window itself shows at (x, y), as 0xRRGGBB: the flipped picture, bars included.
inline std::uint32_t WindowPixel(SDL_Window* window, int x, int y) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  Uint32 value = 0;
  std::memcpy(&value, static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * surface->format->BytesPerPixel,
              surface->format->BytesPerPixel);
  Uint8 r = 0, g = 0, b = 0;
  SDL_GetRGB(value, surface->format, &r, &g, &b);
  return (static_cast<std::uint32_t>(r) << 16) | (g << 8) | b;
}

}  // namespace platform_test
