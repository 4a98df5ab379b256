// A picture's size as its header claims it, read before any decoder sees the
// file, so that a small file claiming billions of pixels is turned away
// before it costs gigabytes of memory and minutes of decoding.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform::internal {

struct PictureExtent {
  std::int64_t width = 0;
  std::int64_t height = 0;
};

// PNG, BMP, JPEG, GIF, QOI, PNM, PCX, XCF, LBM, WebP and TIFF by their first
// bytes (the decoder goes by them too, whatever the name), TGA (which has no
// mark of its own) by a .tga name. Nothing for any other format (SVG, XPM)
// or a header that cannot be read: the decoder then judges the file as before.
std::optional<PictureExtent> ReadPictureExtent(const std::string& path);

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

// Any thread: true when the picture's header claims more than the current
// limits allow. Such a file is never decoded and counts as one that failed
// to load.
bool PictureTooLargeToLoad(const std::string& path);

}  // namespace platform::internal
