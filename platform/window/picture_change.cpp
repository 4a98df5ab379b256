/*
 * Keeps a packed copy of the last picture shown and compares the next one with it byte by byte.
 * MustShow only reads that state; Shown has to follow a present, since it refreshes the copy and
 * the size and uses up one forced showing.
 */
#include "platform/window/picture_change.h"

#include <cstddef>
#include <cstring>

namespace platform::internal {
namespace {

std::size_t RowBytes(const SDL_Surface* picture) {
  return static_cast<std::size_t>(picture->w) * picture->format->BytesPerPixel;
}

std::size_t PackedBytes(const SDL_Surface* picture) {
  return RowBytes(picture) * static_cast<std::size_t>(picture->h);
}

const std::uint8_t* Row(const SDL_Surface* picture, int y) {
  return static_cast<const std::uint8_t*>(picture->pixels) + static_cast<std::ptrdiff_t>(y) * picture->pitch;
}

}  // namespace

bool PictureChange::MustShow(const SDL_Surface* picture, SDL_Point outputSize) const {
  // The length test must precede the memcmp calls, which would otherwise read past an empty or
  // shorter copy.
  if (forced > 0 || outputSize.x != lastSize.x || outputSize.y != lastSize.y ||
      lastShown.size() != PackedBytes(picture)) {
    return true;
  }
  const std::size_t rowBytes = RowBytes(picture);
  // Unpadded rows compare in one call; otherwise row by row, leaving out the padding.
  if (static_cast<std::size_t>(picture->pitch) == rowBytes) {
    return std::memcmp(picture->pixels, lastShown.data(), lastShown.size()) != 0;
  }
  for (int y = 0; y < picture->h; ++y) {
    if (std::memcmp(Row(picture, y), lastShown.data() + rowBytes * y, rowBytes) != 0) {
      return true;
    }
  }
  return false;
}

void PictureChange::Shown(const SDL_Surface* picture, SDL_Point outputSize) {
  const std::size_t rowBytes = RowBytes(picture);
  lastShown.resize(PackedBytes(picture));
  for (int y = 0; y < picture->h; ++y) {
    std::memcpy(lastShown.data() + rowBytes * y, Row(picture, y), rowBytes);
  }
  lastSize = outputSize;
  if (forced > 0) {
    --forced;
  }
}

void PictureChange::ShowAgain(int times) {
  // Requests don't add up: ShowAgain(1) with 2 pending leaves 2.
  if (times > forced) {
    forced = times;
  }
}

}  // namespace platform::internal
