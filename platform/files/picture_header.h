// Which of the catalogues' picture formats a file holds, told by its first
// bytes (a JPEG named .png is still a JPEG), and the size its header claims,
// read before the decoder sees the file: a small file claiming billions of
// pixels is turned away before it costs gigabytes and minutes of decoding,
// by our reading, the same on every system.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform::internal {

// DDS is named by the catalogues but no decoder at hand reads it, and raw
// ARGB has no mark to tell it by: both come out refused.
enum class PictureFormat { kPng, kJpeg, kBmp, kTga, kDds, kOther };

// TGA, which has no mark of its own, only by a .tga path.
PictureFormat SniffPicture(const std::string& file, const std::string& path);

struct PictureExtent {
  std::int64_t width = 0;
  std::int64_t height = 0;
};

// Nothing when the header is cut short before the size.
std::optional<PictureExtent> ReadPictureExtent(const std::string& file, PictureFormat format);

struct PictureLimits {
  std::int64_t maxWidth = 8192;    // the largest texture the renderer takes
  std::int64_t maxHeight = 8192;
  std::int64_t maxPixels = 64'000'000;
};

bool ExceedsLimits(const PictureExtent& extent, const PictureLimits& limits);

// The renderer's largest texture; 8192 either way when it names none or
// there is no renderer.
PictureLimits LimitsOfRenderer();

// The limits pictures are held to, for any thread: the renderer's, noted
// when it is made, and until then the most any renderer takes (16384 either
// way), so that pictures decoded while the window starts are held to a bound
// too. The main thread notes and forgets the renderer's.
PictureLimits CurrentPictureLimits();
void NoteRendererLimits();
void ForgetRendererLimits();

}  // namespace platform::internal
