// A window holding the back screen a whole number of times shows exactly the
// picture SDL's nearest-neighbour stretch would: every back-screen pixel as a
// square, between black bars when the window has another shape.
#include <cstring>
#include <vector>

#include "platform/window/whole_scale.h"
#include "platform_test_support.h"

namespace {

using namespace platform_test;

// Every pixel different from its neighbours, so a square one off shows.
std::uint32_t Pattern(int x, int y) {
  return (static_cast<std::uint32_t>(x * 7 + y * 13) & 0xFF) << 16 | (static_cast<std::uint32_t>(x ^ y) & 0xFF) << 8 |
         (static_cast<std::uint32_t>(x * y + 5) & 0xFF);
}

TEST(ScaleByWholeFactor, SameAsSdlsNearestStretch) {
  constexpr int kWidth = 37;
  constexpr int kHeight = 23;
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
  ASSERT_NE(source, nullptr);
  std::vector<std::uint32_t> packed;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      packed.push_back(Pattern(x, y));
      static_cast<std::uint32_t*>(source->pixels)[y * source->pitch / 4 + x] = Pattern(x, y);
    }
  }
  SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
  for (int factor : {1, 2, 3, 4}) {
    // A destination wider than the picture, written from an odd column, as
    // a letterboxed window is: the rows must neither spill nor shift.
    const int destinationWidth = kWidth * factor + 9;
    const int destinationHeight = kHeight * factor + 2;
    SDL_Surface* expected =
        SDL_CreateRGBSurfaceWithFormat(0, destinationWidth, destinationHeight, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* ours =
        SDL_CreateRGBSurfaceWithFormat(0, destinationWidth, destinationHeight, 32, SDL_PIXELFORMAT_RGB888);
    SDL_FillRect(expected, nullptr, 0x123456);
    SDL_FillRect(ours, nullptr, 0x123456);
    SDL_Rect at{5, 1, kWidth * factor, kHeight * factor};
    ASSERT_EQ(SDL_BlitScaled(source, nullptr, expected, &at), 0);
    auto* corner = static_cast<std::uint8_t*>(ours->pixels) + at.y * ours->pitch + at.x * 4;
    platform::internal::ScaleByWholeFactor(packed.data(), kWidth, kHeight, factor,
                                           reinterpret_cast<std::uint32_t*>(corner), ours->pitch);
    EXPECT_EQ(std::memcmp(expected->pixels, ours->pixels, static_cast<std::size_t>(ours->pitch) * destinationHeight), 0)
        << "factor " << factor;
    SDL_FreeSurface(expected);
    SDL_FreeSurface(ours);
  }
  SDL_FreeSurface(source);
}

std::uint32_t SurfacePixel(SDL_Surface* surface, int x, int y) {
  Uint32 value = 0;
  std::memcpy(&value, static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * 4, 4);
  Uint8 r = 0, g = 0, b = 0;
  SDL_GetRGB(value, surface->format, &r, &g, &b);
  return (static_cast<std::uint32_t>(r) << 16) | (g << 8) | b;
}

// The flip into a 2560-wide window, exactly 16:9 and with bars.
TEST(WholeFactorFlip, EveryBackScreenPixelBecomesASquare) {
  SDL_Window* window = SDL_GetWindowFromID(1);
  ASSERT_NE(window, nullptr);
  platform::SetBlendMode(platform::kBlendNone, 0);
  for (int y = 0; y < 720; y += 8) {
    for (int x = 0; x < 1280; x += 8) {
      platform::DrawBox(x, y, x + 8, y + 8, static_cast<int>(Pattern(x, y)), 1);
    }
  }
  platform::DrawBox(100, 100, 101, 101, 0xFFFFFF, 1);   // one lone pixel
  platform::Flip();
  const std::vector<std::uint32_t> back = platform::test::ReadBackScreen();
  for (int windowHeight : {1440, 1600}) {
    SDL_SetWindowSize(window, 2560, windowHeight);
    platform::ProcessMessages();
    ASSERT_EQ(platform::Flip(), 0);
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    ASSERT_EQ(surface->w, 2560);
    ASSERT_EQ(surface->h, windowHeight);
    const int top = (windowHeight - 1440) / 2;
    int wrong = 0;
    for (int y = 0; y < windowHeight; ++y) {
      for (int x = 0; x < 2560; ++x) {
        const bool inPicture = y >= top && y < top + 1440;
        const std::uint32_t want = inPicture ? back[static_cast<std::size_t>((y - top) / 2 * 1280 + x / 2)] : kBlack;
        wrong += SurfacePixel(surface, x, y) != want ? 1 : 0;
      }
    }
    EXPECT_EQ(wrong, 0) << "2560x" << windowHeight;
  }
  EXPECT_EQ(platform::test::ReadBackScreen(), back) << "the back screen itself is untouched";
  SDL_SetWindowSize(window, 1280, 720);
  platform::ProcessMessages();
  platform::Flip();
}

}  // namespace
