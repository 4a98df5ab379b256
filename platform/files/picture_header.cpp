#include "platform/files/picture_header.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <string_view>

#include "platform/files/untrusted_file.h"
#include "platform/platform_internal.h"

namespace platform::internal {
namespace {

bool StartsWith(const std::string& bytes, std::string_view mark) {
  return bytes.size() >= mark.size() && std::string_view(bytes).substr(0, mark.size()) == mark;
}

std::optional<PictureExtent> PngExtent(const std::string& file) {
  if (file.size() < 24 || file.compare(12, 4, "IHDR") != 0) {
    return std::nullopt;
  }
  return PictureExtent{BigEndian(file, 16, 4), BigEndian(file, 20, 4)};
}

// The old 12-byte info header holds 16-bit sizes; every later one 32-bit
// signed ones, where a negative height means the rows run top down.
std::optional<PictureExtent> BmpExtent(const std::string& file) {
  if (file.size() < 26) {
    return std::nullopt;
  }
  const std::uint32_t infoSize = LittleEndian(file, 14, 4);
  if (infoSize == 12) {
    return PictureExtent{LittleEndian(file, 18, 2), LittleEndian(file, 20, 2)};
  }
  if (infoSize < 16) {
    return std::nullopt;
  }
  const auto width = static_cast<std::int32_t>(LittleEndian(file, 18, 4));
  const auto height = static_cast<std::int32_t>(LittleEndian(file, 22, 4));
  return PictureExtent{std::abs(std::int64_t{width}), std::abs(std::int64_t{height})};
}

// Start-of-frame markers: C0..CF but C4 (Huffman tables), C8 (reserved) and
// CC (arithmetic conditioning).
bool IsStartOfFrame(unsigned char marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// These markers carry no length field. Taking the two bytes after one as a length would throw the
// walk off the segment chain.
bool StandsAlone(unsigned char marker) {
  return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

// Walks the segments from the start of the image to the first frame header,
// skipping the others by their lengths.
std::optional<PictureExtent> JpegExtent(const std::string& file) {
  std::size_t offset = 2;
  while (offset + 2 <= file.size() && static_cast<unsigned char>(file[offset]) == 0xFF) {
    const auto kind = static_cast<unsigned char>(file[offset + 1]);
    if (kind == 0xFF || StandsAlone(kind)) {
      offset += kind == 0xFF ? 1 : 2;   // a fill byte, or a marker with no length
      continue;
    }
    if (kind == 0xD9 || kind == 0xDA || offset + 4 > file.size()) {
      return std::nullopt;   // the image ended or its data began without a frame header
    }
    if (IsStartOfFrame(kind)) {
      if (offset + 9 > file.size()) {
        return std::nullopt;
      }
      return PictureExtent{BigEndian(file, offset + 7, 2), BigEndian(file, offset + 5, 2)};
    }
    const std::uint32_t length = BigEndian(file, offset + 2, 2);
    if (length < 2) {
      return std::nullopt;
    }
    offset += 2 + length;
  }
  return std::nullopt;
}

bool NamedTga(const std::string& path) {
  if (path.size() < 4) {
    return false;
  }
  std::string ending = path.substr(path.size() - 4);
  std::transform(ending.begin(), ending.end(), ending.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ending == ".tga";
}

// TGA has no mark of its own: a .tga name and a header of a kind the decoder
// reads, colour-mapped, true-colour or grey, plain or run-length coded, with
// no colour map or one of type 1 (type 2 sent the decoder into a loop).
bool LooksLikeTga(const std::string& file) {
  if (file.size() < 18) {
    return false;
  }
  const auto mapType = static_cast<unsigned char>(file[1]);
  const auto imageType = static_cast<unsigned char>(file[2]);
  const bool knownType = (imageType >= 1 && imageType <= 3) || (imageType >= 9 && imageType <= 11);
  return mapType <= 1 && knownType;
}

}  // namespace

PictureFormat SniffPicture(const std::string& file, const std::string& path) {
  if (StartsWith(file, "\x89PNG\r\n\x1a\n")) return PictureFormat::kPng;
  if (StartsWith(file, "\xFF\xD8\xFF")) return PictureFormat::kJpeg;
  if (StartsWith(file, "BM")) return PictureFormat::kBmp;
  if (StartsWith(file, "DDS ")) return PictureFormat::kDds;
  if (NamedTga(path) && LooksLikeTga(file)) return PictureFormat::kTga;
  return PictureFormat::kOther;
}

std::optional<PictureExtent> ReadPictureExtent(const std::string& file, PictureFormat format) {
  switch (format) {
    case PictureFormat::kPng: return PngExtent(file);
    case PictureFormat::kJpeg: return JpegExtent(file);
    case PictureFormat::kBmp: return BmpExtent(file);
    case PictureFormat::kTga: return PictureExtent{LittleEndian(file, 12, 2), LittleEndian(file, 14, 2)};
    default: return std::nullopt;
  }
}

bool ExceedsLimits(const PictureExtent& extent, const PictureLimits& limits) {
  // The sides are tested first, so the product is formed only from sides already within bounds. It
  // still matters: 10000 by 8000 passes a side limit of 16384 but exceeds 64000000 pixels.
  return extent.width > limits.maxWidth || extent.height > limits.maxHeight ||
         extent.width * extent.height > limits.maxPixels;
}

// Without a renderer, or where it reports no maximum for a side, the defaults of PictureLimits
// stay. The pixel limit is never taken from the renderer.
PictureLimits LimitsOfRenderer() {
  PictureLimits limits;
  SDL_RendererInfo info{};
  if (GetVideo().renderer == nullptr || SDL_GetRendererInfo(GetVideo().renderer, &info) != 0) {
    return limits;
  }
  if (info.max_texture_width > 0) limits.maxWidth = info.max_texture_width;
  if (info.max_texture_height > 0) limits.maxHeight = info.max_texture_height;
  return limits;
}

namespace {

constexpr PictureLimits kLargestAnyRendererTakes{16384, 16384, 64'000'000};

// Holds the wide limits until a renderer's are noted. All access goes through the mutex, so a
// reader on another thread never sees a half-replaced set.
struct NotedLimits {
  std::mutex mutex;
  PictureLimits limits = kLargestAnyRendererTakes;
};

NotedLimits& GetNotedLimits() {
  static NotedLimits noted;
  return noted;
}

void SetNotedLimits(const PictureLimits& limits) {
  NotedLimits& noted = GetNotedLimits();
  std::lock_guard lock(noted.mutex);
  noted.limits = limits;
}

}  // namespace

// Returns a copy made under the lock, so the caller's limits stay consistent even if new ones are
// noted meanwhile.
PictureLimits CurrentPictureLimits() {
  NotedLimits& noted = GetNotedLimits();
  std::lock_guard lock(noted.mutex);
  return noted.limits;
}

// Takes the limits as they are at this call; a renderer made later counts only after another call.
void NoteRendererLimits() { SetNotedLimits(LimitsOfRenderer()); }

void ForgetRendererLimits() { SetNotedLimits(kLargestAnyRendererTakes); }

}  // namespace platform::internal
