// Pictures: loading (whole or cut into pieces), sizes, deleting, and drawing
// plain or turned about the centre.
//
// A picture with any see-through pixel keeps two textures: one with the
// transparent colour keyed out and the file's alpha, for draws with the
// transparency flag, and one fully opaque for draws without it. A sheet is
// one texture; its pieces are rectangles of it.
#include <SDL_image.h>

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <string>

#include "platform/platform_internal.h"

namespace platform {
namespace {

using internal::GetVideo;

struct Picture {
  SDL_Texture* opaque = nullptr;      // no alpha channel
  SDL_Texture* seeThrough = nullptr;  // transparent colour keyed out, alpha kept; the opaque one when nothing is see-through
  bool hasSeeThroughPixels = false;

  Picture() = default;
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  ~Picture() {
    if (seeThrough != nullptr && seeThrough != opaque) {
      SDL_DestroyTexture(seeThrough);
    }
    if (opaque != nullptr) {
      SDL_DestroyTexture(opaque);
    }
  }
};

struct ImagePiece {
  std::shared_ptr<Picture> picture;
  SDL_Rect source{};
};

struct ImageBank {
  std::map<int, ImagePiece> pieces;
  int nextHandle = 1;
};

ImageBank& GetBank() {
  static ImageBank bank;
  return bank;
}

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Uint32* PixelRow(SDL_Surface* surface, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
}

// Keys the transparent colour out and reports whether any pixel is not fully opaque.
bool KeyOutTransparentColor(SDL_Surface* argb, std::optional<int> transparentColor) {
  bool anySeeThrough = false;
  for (int y = 0; y < argb->h; ++y) {
    Uint32* row = PixelRow(argb, y);
    for (int x = 0; x < argb->w; ++x) {
      if (transparentColor && static_cast<int>(row[x] & 0xFFFFFF) == *transparentColor) {
        row[x] &= 0x00FFFFFF;
      }
      anySeeThrough = anySeeThrough || (row[x] >> 24) != 0xFF;
    }
  }
  return anySeeThrough;
}

SDL_Texture* MakeTexture(SDL_Surface* surface) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(GetVideo().renderer, surface);
  if (texture != nullptr) {
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);  // pixel art stays crisp when scaled
  }
  return texture;
}

// The same pixels read without their alpha byte: ARGB8888 and RGB888 share
// one layout, so the opaque picture needs no conversion of its own.
SurfacePtr OpaqueView(SDL_Surface* argb) {
  return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(argb->pixels, argb->w, argb->h, 32, argb->pitch,
                                                       SDL_PIXELFORMAT_RGB888));
}

std::shared_ptr<Picture> DecodePicture(const std::string& path) {
  SurfacePtr loaded(IMG_Load(path.c_str()));
  if (!loaded) {
    return nullptr;
  }
  SurfacePtr keyed(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!keyed) {
    return nullptr;
  }
  loaded.reset();
  auto picture = std::make_shared<Picture>();
  picture->hasSeeThroughPixels = KeyOutTransparentColor(keyed.get(), internal::GetDrawState().transparentColor);
  // Opaque pictures carry no alpha channel at all: SDL blends those with a
  // constant alpha (slow motion's faint background) several times faster.
  SurfacePtr opaque = OpaqueView(keyed.get());
  if (!opaque) {
    return nullptr;
  }
  picture->opaque = MakeTexture(opaque.get());
  if (picture->opaque == nullptr) {
    return nullptr;
  }
  picture->seeThrough = picture->hasSeeThroughPixels ? MakeTexture(keyed.get()) : picture->opaque;
  if (picture->seeThrough == nullptr) {
    return nullptr;
  }
  return picture;
}

// A file already loaded (with the same transparent colour) is shared, not
// decoded again: a sheet is first loaded whole to learn its size, then cut.
struct LoadedFile {
  std::string path;
  std::optional<int> transparentColor;
  auto operator<=>(const LoadedFile&) const = default;
};

std::map<LoadedFile, std::weak_ptr<Picture>>& GetLoadedFiles() {
  static std::map<LoadedFile, std::weak_ptr<Picture>> files;
  return files;
}

std::shared_ptr<Picture> LoadPicture(const std::string& path) {
  if (GetVideo().renderer == nullptr) {
    return nullptr;
  }
  auto& files = GetLoadedFiles();
  LoadedFile file{path, internal::GetDrawState().transparentColor};
  if (auto found = files.find(file); found != files.end()) {
    if (std::shared_ptr<Picture> alive = found->second.lock()) {
      return alive;
    }
    files.erase(found);
  }
  std::shared_ptr<Picture> picture = DecodePicture(path);
  if (picture) {
    files[file] = picture;
  }
  return picture;
}

int AddPiece(std::shared_ptr<Picture> picture, SDL_Rect source) {
  auto& bank = GetBank();
  int handle = bank.nextHandle++;
  bank.pieces[handle] = ImagePiece{std::move(picture), source};
  return handle;
}

const ImagePiece* FindPiece(int handle) {
  auto& pieces = GetBank().pieces;
  auto found = pieces.find(handle);
  return found == pieces.end() ? nullptr : &found->second;
}

// Chooses the texture for this draw and sets its alpha and blend mode.
SDL_Texture* PrepareForDraw(const Picture& picture, int transparent) {
  bool seeThrough = transparent != 0 && picture.hasSeeThroughPixels;
  SDL_Texture* texture = seeThrough ? picture.seeThrough : picture.opaque;
  internal::PrepareTexture(texture, seeThrough);
  return texture;
}

}  // namespace

int LoadImage(const std::string& path) {
  std::shared_ptr<Picture> picture = LoadPicture(path);
  if (!picture) {
    return -1;
  }
  int width = 0;
  int height = 0;
  SDL_QueryTexture(picture->opaque, nullptr, nullptr, &width, &height);
  return AddPiece(std::move(picture), SDL_Rect{0, 0, width, height});
}

int LoadDividedImage(const std::string& path, int count, int cols, int rows, int pieceWidth, int pieceHeight,
                     int* handles) {
  if (handles == nullptr || count <= 0 || cols <= 0 || rows <= 0 || pieceWidth <= 0 || pieceHeight <= 0 ||
      count > cols * rows) {
    return -1;
  }
  std::shared_ptr<Picture> picture = LoadPicture(path);
  if (!picture) {
    return -1;
  }
  int width = 0;
  int height = 0;
  SDL_QueryTexture(picture->opaque, nullptr, nullptr, &width, &height);
  if (cols * pieceWidth > width || rows * pieceHeight > height) {
    return -1;
  }
  for (int i = 0; i < count; ++i) {
    SDL_Rect source{(i % cols) * pieceWidth, (i / cols) * pieceHeight, pieceWidth, pieceHeight};
    handles[i] = AddPiece(picture, source);
  }
  return 0;
}

int GetImageSize(int handle, int* width, int* height) {
  const ImagePiece* piece = FindPiece(handle);
  if (width != nullptr) {
    *width = piece != nullptr ? piece->source.w : 0;
  }
  if (height != nullptr) {
    *height = piece != nullptr ? piece->source.h : 0;
  }
  return piece != nullptr ? 0 : -1;
}

int DeleteImage(int handle) {
  return GetBank().pieces.erase(handle) == 1 ? 0 : -1;
}

int DrawImage(int x, int y, int handle, int transparent) {
  const ImagePiece* piece = FindPiece(handle);
  if (piece == nullptr) {
    return -1;
  }
  SDL_Texture* texture = PrepareForDraw(*piece->picture, transparent);
  SDL_Rect destination{x, y, piece->source.w, piece->source.h};
  return SDL_RenderCopy(GetVideo().renderer, texture, &piece->source, &destination) == 0 ? 0 : -1;
}

int DrawImageRotated(int x, int y, double scale, double angle, int handle, int transparent, int mirror) {
  const ImagePiece* piece = FindPiece(handle);
  if (piece == nullptr) {
    return -1;
  }
  SDL_Texture* texture = PrepareForDraw(*piece->picture, transparent);
  double width = piece->source.w * scale;
  double height = piece->source.h * scale;
  SDL_FRect destination{static_cast<float>(x - width / 2.0), static_cast<float>(y - height / 2.0),
                        static_cast<float>(width), static_cast<float>(height)};
  // SDL turns clockwise in degrees and mirrors the picture before turning it.
  double degrees = angle * 180.0 / std::numbers::pi;
  SDL_RendererFlip flip = mirror != 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
  return SDL_RenderCopyExF(GetVideo().renderer, texture, &piece->source, &destination, degrees, nullptr, flip) == 0
             ? 0
             : -1;
}

namespace internal {

void ReleaseImages() {
  GetBank().pieces.clear();
  GetLoadedFiles().clear();
}

}  // namespace internal
}  // namespace platform
