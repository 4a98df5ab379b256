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
#include <mutex>
#include <numbers>
#include <optional>
#include <string>
#include <tuple>

#include "platform/files/decode_ahead.h"
#include "platform/files/decode_budget.h"
#include "platform/files/picture_header.h"
#include "platform/files/untrusted_file.h"
#include "platform/platform_internal.h"

namespace platform {
namespace {

using internal::GetVideo;
using internal::PictureExtent;
using internal::PictureFormat;
using internal::PictureLimits;
using internal::SurfacePtr;

struct Picture {
  SDL_Texture* opaque = nullptr;      // no alpha channel
  SDL_Texture* seeThrough = nullptr;  // transparent colour keyed out, alpha kept; the opaque one when nothing is see-through
  bool hasSeeThroughPixels = false;
  std::size_t budgeted = 0;           // bytes of the decoded budget its textures hold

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
    internal::ReleaseDecoded(budgeted);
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

// The decoded picture read as bytes R, G, B (and A): what SDL_image gives for
// truecolour PNGs. Any other layout is converted to RGBA first.
struct RgbSource {
  SurfacePtr surface;
  int bytesPerPixel = 0;   // 3: no alpha, 4: alpha last
};

bool IsRgbLayout(Uint32 format) { return format == SDL_PIXELFORMAT_RGB24 || format == SDL_PIXELFORMAT_RGBA32; }

// Palettes, grey, 16 bits ...: SDL's conversion also turns a colour key into alpha.
SurfacePtr ReadableAsRgb(SurfacePtr loaded) {
  if (IsRgbLayout(loaded->format->format)) {
    return loaded;
  }
  return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// SDL_image starts each format's decoder on first use; two workers starting
// one at once would race, so every format is started once, under a lock.
std::mutex& GetPictureFormatsMutex() {
  static std::mutex mutex;
  return mutex;
}

// The picture's pixels as 0xAARRGGBB, row by row, handed to `put` with their
// place; the transparent colour, where it is set, comes out with alpha 0.
template <class Put>
void ForEachPixel(const RgbSource& source, std::optional<int> transparentColor, Put put) {
  const SDL_Surface* surface = source.surface.get();
  const int key = transparentColor.value_or(-1);
  for (int y = 0; y < surface->h; ++y) {
    const Uint8* in = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < surface->w; ++x, in += source.bytesPerPixel) {
      const Uint32 rgb = (Uint32{in[0]} << 16) | (Uint32{in[1]} << 8) | in[2];
      const Uint32 alpha = source.bytesPerPixel == 4 ? in[3] : 0xFF;
      put(x, y, static_cast<int>(rgb) == key ? rgb : (alpha << 24) | rgb);
    }
  }
}

// A texture of the renderer's own layout, filled straight from the picture:
// no converted copy on the way.
template <class Fill>
SDL_Texture* MakeTexture(Uint32 format, int width, int height, Fill fill) {
  SDL_Texture* texture =
      SDL_CreateTexture(GetVideo().renderer, format, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (texture == nullptr) {
    return nullptr;
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  fill(static_cast<Uint8*>(pixels), pitch);
  SDL_UnlockTexture(texture);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);  // pixel art stays crisp when scaled
  return texture;
}

Uint32* RowOf(Uint8* pixels, int pitch, int y) {
  return reinterpret_cast<Uint32*>(pixels + y * pitch);
}

// Room in the decoded budget for one more texture of the picture's size.
bool BudgetTexture(Picture& picture, int width, int height) {
  const std::size_t bytes = std::size_t{4} * static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (!internal::ReserveDecoded(bytes)) {
    return false;
  }
  picture.budgeted += bytes;
  return true;
}

std::shared_ptr<Picture> Refused(const std::string& path, const std::string& reason) {
  internal::ReportRefusedFile(path, reason);
  return nullptr;
}

std::shared_ptr<Picture> MakePicture(const std::string& path) {
  internal::DecodedFile decoded = internal::TakeDecoded(path, internal::FileKind::kPicture);
  if (!decoded.picture) {
    return Refused(path, decoded.refusal.empty() ? internal::kDamagedRefusal : decoded.refusal);
  }
  // Decoded before the renderer was made, to the bound of any renderer: held
  // to this one's now, as if refused before decoding.
  const internal::PictureExtent extent{decoded.picture->w, decoded.picture->h};
  if (internal::ExceedsLimits(extent, internal::CurrentPictureLimits())) {
    return Refused(path, "is larger than the renderer's largest texture");
  }
  const int bytesPerPixel = decoded.picture->format->format == SDL_PIXELFORMAT_RGB24 ? 3 : 4;
  const RgbSource source{std::move(decoded.picture), bytesPerPixel};
  const int width = source.surface->w;
  const int height = source.surface->h;
  const std::optional<int> transparentColor = internal::GetDrawState().transparentColor;
  auto picture = std::make_shared<Picture>();
  if (!BudgetTexture(*picture, width, height)) {
    return Refused(path, internal::kOverBudgetRefusal);
  }
  // Opaque pictures carry no alpha channel at all: SDL blends those with a
  // constant alpha (slow motion's faint background) several times faster.
  picture->opaque = MakeTexture(SDL_PIXELFORMAT_RGB888, width, height, [&](Uint8* pixels, int pitch) {
    ForEachPixel(source, transparentColor, [&](int x, int y, Uint32 argb) {
      RowOf(pixels, pitch, y)[x] = argb | 0xFF000000;
      picture->hasSeeThroughPixels = picture->hasSeeThroughPixels || (argb >> 24) != 0xFF;
    });
  });
  if (picture->opaque == nullptr) {
    return nullptr;
  }
  if (!picture->hasSeeThroughPixels) {
    picture->seeThrough = picture->opaque;
    return picture;
  }
  if (!BudgetTexture(*picture, width, height)) {
    return Refused(path, internal::kOverBudgetRefusal);
  }
  picture->seeThrough = MakeTexture(SDL_PIXELFORMAT_ARGB8888, width, height, [&](Uint8* pixels, int pitch) {
    ForEachPixel(source, transparentColor, [&](int x, int y, Uint32 argb) { RowOf(pixels, pitch, y)[x] = argb; });
  });
  return picture->seeThrough != nullptr ? picture : nullptr;
}

// A file already loaded (with the same transparent colour) is shared, not
// decoded again: a sheet is first loaded whole to learn its size, then cut.
struct LoadedFile {
  std::string path;
  std::optional<int> transparentColor;
  // Written out: the C++ library of the browser's clang 14 has no <=> for
  // std::string or std::optional to default one from.
  bool operator<(const LoadedFile& other) const {
    return std::tie(path, transparentColor) < std::tie(other.path, other.transparentColor);
  }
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
  std::shared_ptr<Picture> picture = MakePicture(path);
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

int StartPictureFormats() {
  std::lock_guard lock(GetPictureFormatsMutex());
  return IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

void StopPictureFormats() {
  std::lock_guard lock(GetPictureFormatsMutex());
  IMG_Quit();
}

namespace {

std::string Dimensions(std::int64_t width, std::int64_t height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

// Why a picture of this claimed size may not be decoded; empty when it may.
std::string ExtentRefusal(const PictureExtent& extent, const PictureLimits& limits, std::size_t budgetLeft) {
  if (ExceedsLimits(extent, limits)) {
    return "claims " + Dimensions(extent.width, extent.height) + " pixels, more than the " +
           Dimensions(limits.maxWidth, limits.maxHeight) + " (" + std::to_string(limits.maxPixels) +
           " pixels) a picture may have";
  }
  // Four bytes a pixel, as the decoder gives it and the textures hold it.
  if (static_cast<std::uint64_t>(extent.width * extent.height) * 4 > budgetLeft) {
    return kOverBudgetRefusal;
  }
  return "";
}

// Each format's own decoder, never the one that guesses: a file is decoded
// only as the format its first bytes name.
SDL_Surface* DecodeAs(PictureFormat format, SDL_RWops* source) {
  switch (format) {
    case PictureFormat::kPng: return IMG_LoadPNG_RW(source);
    case PictureFormat::kJpeg: return IMG_LoadJPG_RW(source);
    case PictureFormat::kBmp: return IMG_LoadBMP_RW(source);
    case PictureFormat::kTga: return IMG_LoadTGA_RW(source);
    default: return nullptr;
  }
}

std::string FormatRefusal(PictureFormat format) {
  return format == PictureFormat::kDds ? "is a DDS picture, which the game has no decoder for"
                                       : "is not a PNG, JPEG, BMP or TGA picture";
}

}  // namespace

// Any thread, and the decoder process: the file as RGB24 or RGBA32 pixels, or
// the reason it is refused.
DecodedFile DecodePictureFile(const std::string& path, const PictureLimits& limits, std::size_t budgetLeft) {
  StartPictureFormats();
  DecodedFile decoded;
  const UntrustedFile file = ReadUntrustedFile(path);
  if (!file.refusal.empty()) {
    decoded.refusal = file.refusal;
    return decoded;
  }
  const PictureFormat format = SniffPicture(file.bytes, path);
  if (format == PictureFormat::kOther || format == PictureFormat::kDds) {
    decoded.refusal = FormatRefusal(format);
    return decoded;
  }
  const std::optional<PictureExtent> extent = ReadPictureExtent(file.bytes, format);
  decoded.refusal = extent ? ExtentRefusal(*extent, limits, budgetLeft) : kDamagedRefusal;
  if (!decoded.refusal.empty()) {
    return decoded;
  }
  SDL_RWops* source = SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()));
  SurfacePtr loaded{source != nullptr ? DecodeAs(format, source) : nullptr};
  if (source != nullptr) {
    SDL_RWclose(source);
  }
  if (loaded) {
    // The decoder's own reading of the size is held to the same limits.
    decoded.refusal = ExtentRefusal(PictureExtent{loaded->w, loaded->h}, limits, budgetLeft);
    if (decoded.refusal.empty()) {
      decoded.picture = ReadableAsRgb(std::move(loaded));
    }
  }
  if (!decoded.picture && decoded.refusal.empty()) {
    decoded.refusal = kDamagedRefusal;
  }
  return decoded;
}

void ReleaseImages() {
  GetBank().pieces.clear();
  GetLoadedFiles().clear();
}

}  // namespace internal
}  // namespace platform
