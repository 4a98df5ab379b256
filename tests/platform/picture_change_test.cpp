// A frame reaches the window only when it must: any changed pixel, a new
// window size or a forced renewal shows it; the same picture again does not.
#include "platform/window/picture_change.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using platform::internal::PictureChange;

struct FreeSurface {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Picture = std::unique_ptr<SDL_Surface, FreeSurface>;

Picture MakePicture() {
  Picture picture(SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGB888));
  SDL_FillRect(picture.get(), nullptr, 0x203040);
  return picture;
}

void SetPixel(SDL_Surface* picture, int x, int y, Uint32 value) {
  static_cast<Uint32*>(picture->pixels)[y * picture->pitch / 4 + x] = value;
}

constexpr SDL_Point kWindow{2560, 1440};

TEST(PictureChange, EveryChangedPixelIsShownAndAnUnchangedPictureIsNot) {
  Picture picture = MakePicture();
  PictureChange change;
  ASSERT_TRUE(change.MustShow(picture.get(), kWindow)) << "nothing was shown yet";
  change.Shown(picture.get(), kWindow);
  EXPECT_FALSE(change.MustShow(picture.get(), kWindow));

  // The first and last pixels, one in the middle, and a change in the unused top byte's neighbour only.
  for (const SDL_Point at : {SDL_Point{0, 0}, SDL_Point{1279, 719}, SDL_Point{640, 360}, SDL_Point{1, 0}}) {
    SetPixel(picture.get(), at.x, at.y, 0x203041);
    EXPECT_TRUE(change.MustShow(picture.get(), kWindow)) << at.x << "," << at.y;
    change.Shown(picture.get(), kWindow);
    EXPECT_FALSE(change.MustShow(picture.get(), kWindow));
  }

  EXPECT_TRUE(change.MustShow(picture.get(), SDL_Point{1280, 720})) << "the window took another size";
  change.ShowAgain(2);
  EXPECT_TRUE(change.MustShow(picture.get(), kWindow));
  change.Shown(picture.get(), kWindow);
  EXPECT_TRUE(change.MustShow(picture.get(), kWindow)) << "two whole pictures were asked for";
  change.Shown(picture.get(), kWindow);
  EXPECT_FALSE(change.MustShow(picture.get(), kWindow));
}

}  // namespace
