/*
 * Fits the 16:9 picture into the window with integer arithmetic and tells from the resulting
 * rectangle whether plain pixel repetition can fill it.
 */
#include "platform/window/letterbox.h"

namespace platform::internal {
namespace {

constexpr int kPictureWidth = 1280;
constexpr int kPictureHeight = 720;

}  // namespace

SDL_Rect LetterboxRect(SDL_Point windowSize) {
  // Cross-multiplying compares the aspects without dividing: 1920x1000 gives 1382400 > 1280000, so
  // the width becomes 1777 and the picture starts at x 71.
  if (windowSize.x * kPictureHeight > windowSize.y * kPictureWidth) {
    const int width = windowSize.y * kPictureWidth / kPictureHeight;
    return {(windowSize.x - width) / 2, 0, width, windowSize.y};
  }
  const int height = windowSize.x * kPictureHeight / kPictureWidth;
  return {0, (windowSize.y - height) / 2, windowSize.x, height};
}

int WholeFactorOf(const SDL_Rect& destination) {
  const int factor = destination.w / kPictureWidth;
  const bool whole = destination.w == factor * kPictureWidth && destination.h == factor * kPictureHeight;
  return whole ? factor : 0;
}

}  // namespace platform::internal
