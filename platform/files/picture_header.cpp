/*
 * Finds a picture's width and height from its header alone and tells whether they exceed the
 * limits in force. ReadPictureExtent takes the file's first bytes, picks a format by its opening
 * mark and passes them to that format's parser; formats whose size lies at no fixed place read on
 * through the same HeaderBytes, and so share its budget. A header that cannot be followed gives no
 * extent, which PictureTooLargeToLoad answers with false. The limits are one shared value behind a
 * mutex, replaced when a renderer's are noted or forgotten.
 */
#include "platform/files/picture_header.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <string_view>

#include "platform/files/header_bytes.h"
#include "platform/platform_internal.h"

namespace platform::internal {
namespace {

// Enough for every parser that works from the head alone; WebP reaches furthest, to byte 30. A
// shorter file gives a shorter head, so each parser checks the size it needs.
constexpr std::size_t kFirstBytes = 32;

bool StartsWith(const std::string& bytes, std::string_view mark) {
  return bytes.size() >= mark.size() && std::string_view(bytes).substr(0, mark.size()) == mark;
}

std::optional<PictureExtent> PngExtent(const std::string& head) {
  // Eight bytes of signature and four of chunk length come before the chunk's name at 12; the two
  // sizes end at byte 24.
  if (head.size() < 24 || head.compare(12, 4, "IHDR") != 0) {
    return std::nullopt;
  }
  return PictureExtent{BigEndian(head, 16, 4), BigEndian(head, 20, 4)};
}

// The old 12-byte info header holds 16-bit sizes; every later one 32-bit
// signed ones, where a negative height means the rows run top down.
std::optional<PictureExtent> BmpExtent(const std::string& head) {
  if (head.size() < 26) {
    return std::nullopt;
  }
  // The info header follows a 14-byte file header and begins with its own size, which tells the
  // two layouts apart.
  const std::uint32_t infoSize = LittleEndian(head, 14, 4);
  if (infoSize == 12) {
    return PictureExtent{LittleEndian(head, 18, 2), LittleEndian(head, 20, 2)};
  }
  if (infoSize < 16) {
    return std::nullopt;
  }
  const auto width = static_cast<std::int32_t>(LittleEndian(head, 18, 4));
  const auto height = static_cast<std::int32_t>(LittleEndian(head, 22, 4));
  // Widened before abs, because the lowest 32-bit value has no positive twin in 32 bits. A stored
  // height of -512 comes out as 512.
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
// skipping the others by their lengths without reading them.
std::optional<PictureExtent> JpegExtent(HeaderBytes& file) {
  // Starts past the two-byte start-of-image mark. Each turn moves forward by at least one byte,
  // and the reader's budget ends the walk on a file with endless segments.
  std::int64_t offset = 2;
  while (true) {
    std::optional<std::string> marker = file.At(offset, 2);
    if (!marker || static_cast<unsigned char>((*marker)[0]) != 0xFF) {
      return std::nullopt;
    }
    const auto kind = static_cast<unsigned char>((*marker)[1]);
    if (kind == 0xFF || StandsAlone(kind)) {
      // After a fill byte only one byte is skipped, since the second FF may itself open the real
      // marker.
      offset += kind == 0xFF ? 1 : 2;   // a fill byte, or a marker with no length
      continue;
    }
    if (kind == 0xD9 || kind == 0xDA) {
      return std::nullopt;   // the image ended or its data began without a frame header
    }
    if (IsStartOfFrame(kind)) {
      // The four bytes skipped are the marker and the segment length. Height is stored before
      // width, so the two are swapped back on return.
      std::optional<std::string> frame = file.At(offset + 4, 5);   // precision, height, width
      if (!frame) {
        return std::nullopt;
      }
      return PictureExtent{BigEndian(*frame, 3, 2), BigEndian(*frame, 1, 2)};
    }
    std::optional<std::string> length = file.At(offset + 2, 2);
    // The length counts its own two bytes, so less than 2 is impossible in a sound file.
    if (!length || BigEndian(*length, 0, 2) < 2) {
      return std::nullopt;
    }
    // The marker is not part of the length: a segment at 2 with length 16 puts the next marker at
    // 20.
    offset += 2 + BigEndian(*length, 0, 2);
  }
}

// Skips an extension's chain of sub-blocks; the offset of what follows it.
std::optional<std::int64_t> SkipSubBlocks(HeaderBytes& file, std::int64_t offset) {
  while (true) {
    std::optional<std::string> size = file.At(offset, 1);
    if (!size) {
      return std::nullopt;
    }
    // Steps over the size byte and the data it announces; a size of zero ends the chain. From 100,
    // sizes 11, 3 and 0 lead to 112, 116 and then 117, which is returned.
    offset += 1 + static_cast<unsigned char>((*size)[0]);
    if ((*size)[0] == 0) {
      return offset;
    }
  }
}

// The logical screen, grown by the first image where the walk reaches it: a
// frame may claim more than the screen it is placed on.
std::optional<PictureExtent> GifExtent(HeaderBytes& file, const std::string& head) {
  if (head.size() < 13) {
    return std::nullopt;
  }
  PictureExtent extent{LittleEndian(head, 6, 2), LittleEndian(head, 8, 2)};
  const auto flags = static_cast<unsigned char>(head[10]);
  // The low three flag bits give the palette size as a power of two, at three bytes a colour: 7
  // means 256 colours and 768 bytes, so the blocks start at 781.
  const std::int64_t globalColours = (flags & 0x80) != 0 ? 3 * (2 << (flags & 7)) : 0;
  std::optional<std::int64_t> offset = 13 + globalColours;
  while (offset) {
    std::optional<std::string> block = file.At(*offset, 1);
    // Anything but an extension ends the walk. If it is an image, its size is at 5 and 7, after
    // the comma and the position; otherwise, or if the walk breaks off, the logical screen stands
    // alone.
    if (!block || (*block)[0] != '!') {
      if (std::optional<std::string> image = file.At(*offset, 10); image && (*image)[0] == ',') {
        extent.width = std::max<std::int64_t>(extent.width, LittleEndian(*image, 5, 2));
        extent.height = std::max<std::int64_t>(extent.height, LittleEndian(*image, 7, 2));
      }
      break;
    }
    offset = SkipSubBlocks(file, *offset + 2);   // past the introducer and the label
  }
  return extent;
}

std::optional<PictureExtent> QoiExtent(const std::string& head) {
  if (head.size() < 12) {
    return std::nullopt;
  }
  return PictureExtent{BigEndian(head, 4, 4), BigEndian(head, 8, 4)};
}

// P1..P6: the width and height are the first two decimal numbers after the
// mark, between blanks and #-comments.
std::optional<PictureExtent> PnmExtent(HeaderBytes& file, std::int64_t length) {
  // Comments may push the numbers past the first 32 bytes, so up to 1024 are read afresh.
  std::optional<std::string> text = file.At(0, static_cast<std::size_t>(std::min<std::int64_t>(length, 1024)));
  if (!text) {
    return std::nullopt;
  }
  std::int64_t numbers[2] = {0, 0};
  std::size_t pos = 2;
  for (std::int64_t& number : numbers) {
    while (pos < text->size() && (std::isspace(static_cast<unsigned char>((*text)[pos])) || (*text)[pos] == '#')) {
      if ((*text)[pos] == '#') {
        pos = text->find_first_of("\r\n", pos);
        // Stops on the line end, which the next turn skips as a blank; a comment with no line end
        // uses up the text.
        pos = pos == std::string::npos ? text->size() : pos;
      } else {
        ++pos;
      }
    }
    if (pos >= text->size() || !std::isdigit(static_cast<unsigned char>((*text)[pos]))) {
      return std::nullopt;
    }
    for (; pos < text->size() && std::isdigit(static_cast<unsigned char>((*text)[pos])); ++pos) {
      // Capped at each digit so that the next multiplication by ten cannot overflow, however long
      // the number.
      number = std::min<std::int64_t>(number * 10 + ((*text)[pos] - '0'), INT64_MAX / 20);
    }
  }
  return PictureExtent{numbers[0], numbers[1]};
}

// Zsoft PCX: the picture spans its window's inclusive corners.
std::optional<PictureExtent> PcxExtent(const std::string& head) {
  if (head.size() < 12) {
    return std::nullopt;
  }
  const auto span = [&](std::size_t low, std::size_t high) {
    // Both corners belong to the picture, so 0 to 639 is 640 wide. Corners in the wrong order give
    // zero rather than a negative size.
    return std::max<std::int64_t>(0, std::int64_t{LittleEndian(head, high, 2)} - LittleEndian(head, low, 2) + 1);
  };
  return PictureExtent{span(4, 8), span(6, 10)};
}

// GIMP's own format: "gimp xcf ", a version of five bytes, then the canvas.
std::optional<PictureExtent> XcfExtent(const std::string& head) {
  if (head.size() < 22) {
    return std::nullopt;
  }
  return PictureExtent{BigEndian(head, 14, 4), BigEndian(head, 18, 4)};
}

// IFF (ILBM, PBM): the size is in the BMHD chunk, found chunk by chunk.
std::optional<PictureExtent> LbmExtent(HeaderBytes& file) {
  // The first chunk follows FORM, the form's length and its type, 12 bytes in all. Twelve bytes of
  // each chunk cover its name, its length and, in a BMHD, the two sizes.
  for (std::int64_t offset = 12;;) {
    std::optional<std::string> chunk = file.At(offset, 12);
    if (!chunk) {
      return std::nullopt;
    }
    if (chunk->compare(0, 4, "BMHD") == 0) {
      return PictureExtent{BigEndian(*chunk, 8, 2), BigEndian(*chunk, 10, 2)};
    }
    const std::int64_t size = BigEndian(*chunk, 4, 4);
    // Chunks are padded to an even length that the size field leaves out: a size of 5 moves on by
    // 14.
    offset += 8 + size + (size & 1);
  }
}

// WebP's first chunk: lossy (VP8), lossless (VP8L) or extended (VP8X) each
// keep the size their own way.
std::optional<PictureExtent> WebpExtent(const std::string& head) {
  if (head.size() < 30) {
    return std::nullopt;
  }
  if (head.compare(12, 4, "VP8 ") == 0) {
    // Only the low 14 bits are the size; the top two hold a scaling hint.
    return PictureExtent{LittleEndian(head, 26, 2) & 0x3FFF, LittleEndian(head, 28, 2) & 0x3FFF};
  }
  if (head.compare(12, 4, "VP8L") == 0) {
    // Width and height are packed as 14 bits each, both stored less one: 640 by 480 is held as 639
    // and 479.
    const std::uint32_t bits = LittleEndian(head, 21, 4);
    return PictureExtent{(bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1};
  }
  if (head.compare(12, 4, "VP8X") == 0) {
    return PictureExtent{LittleEndian(head, 24, 3) + 1, LittleEndian(head, 27, 3) + 1};
  }
  return std::nullopt;
}

// TIFF: the width and length tags of the first directory, in the file's own
// byte order, as 16- or 32-bit values.
std::optional<PictureExtent> TiffExtent(HeaderBytes& file, const std::string& head) {
  if (head.size() < 8) {
    return std::nullopt;
  }
  const bool big = head[0] == 'M';
  const auto field = [big](const std::string& bytes, std::size_t pos, int width) {
    return big ? BigEndian(bytes, pos, width) : LittleEndian(bytes, pos, width);
  };
  const std::int64_t directory = field(head, 4, 4);
  std::optional<std::string> count = file.At(directory, 2);
  if (!count) {
    return std::nullopt;
  }
  // The cap keeps the table to 12288 bytes, which fits the reader's byte budget.
  const std::size_t entries = std::min<std::uint32_t>(field(*count, 0, 2), 1024);
  std::optional<std::string> table = file.At(directory + 2, entries * 12);
  if (!table) {
    return std::nullopt;
  }
  // Values are read as unsigned, so -1 can only mean that a tag has not been seen.
  PictureExtent extent{-1, -1};
  for (std::size_t i = 0; i < entries; ++i) {
    const std::size_t entry = i * 12;
    const std::uint32_t tag = field(*table, entry, 2);
    const std::uint32_t type = field(*table, entry + 2, 2);
    if ((tag != 256 && tag != 257) || (type != 3 && type != 4)) {
      continue;
    }
    // A 16-bit value fills the first two bytes of its four-byte field. Reading all four in a
    // big-endian file would turn 640 into 41943040.
    const std::int64_t value = field(*table, entry + 8, type == 3 ? 2 : 4);
    (tag == 256 ? extent.width : extent.height) = value;
  }
  if (extent.width < 0 || extent.height < 0) {
    return std::nullopt;
  }
  return extent;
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

// Colour-mapped, true-colour or grey, plain or run-length coded.
std::optional<PictureExtent> TgaExtent(const std::string& head) {
  if (head.size() < 18) {
    return std::nullopt;
  }
  const auto mapType = static_cast<unsigned char>(head[1]);
  const auto imageType = static_cast<unsigned char>(head[2]);
  // With no mark to go by, the map type and image type are the only check that a file named .tga
  // has such a header.
  const bool knownType = (imageType >= 1 && imageType <= 3) || (imageType >= 9 && imageType <= 11);
  if (mapType > 1 || !knownType) {
    return std::nullopt;
  }
  return PictureExtent{LittleEndian(head, 12, 2), LittleEndian(head, 14, 2)};
}

}  // namespace

// Gives nothing for a file that cannot be opened or matches no known format. Marks are tried
// before the name, so a PNG named .tga is still read as a PNG.
std::optional<PictureExtent> ReadPictureExtent(const std::string& path) {
  HeaderBytes file(path);
  const std::optional<std::int64_t> length = file.Length();
  if (!length) {
    return std::nullopt;
  }
  const std::optional<std::string> head =
      file.At(0, static_cast<std::size_t>(std::min<std::int64_t>(*length, kFirstBytes)));
  if (!head) {
    return std::nullopt;
  }
  if (StartsWith(*head, "\x89PNG\r\n\x1a\n")) return PngExtent(*head);
  if (StartsWith(*head, "BM")) return BmpExtent(*head);
  if (StartsWith(*head, "\xFF\xD8")) return JpegExtent(file);
  if (StartsWith(*head, "GIF87a") || StartsWith(*head, "GIF89a")) return GifExtent(file, *head);
  if (StartsWith(*head, "qoif")) return QoiExtent(*head);
  if (head->size() >= 3 && (*head)[0] == '\x0A' && (*head)[1] == '\x05' && (*head)[2] <= '\x01') {
    return PcxExtent(*head);
  }
  if (StartsWith(*head, "gimp xcf ")) return XcfExtent(*head);
  if (StartsWith(*head, "FORM") && head->size() >= 12 &&
      (head->compare(8, 4, "ILBM") == 0 || head->compare(8, 4, "PBM ") == 0)) {
    return LbmExtent(file);
  }
  if (StartsWith(*head, "RIFF") && head->size() >= 12 && head->compare(8, 4, "WEBP") == 0) return WebpExtent(*head);
  // The explicit length keeps the zero byte, at which a plain string literal would be cut short.
  if (StartsWith(*head, std::string_view("II*\0", 4)) || StartsWith(*head, std::string_view("MM\0*", 4))) return TiffExtent(file, *head);
  if (head->size() >= 2 && (*head)[0] == 'P' && (*head)[1] >= '1' && (*head)[1] <= '6') {
    return PnmExtent(file, *length);
  }
  if (NamedTga(path)) return TgaExtent(*head);
  return std::nullopt;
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

bool PictureTooLargeToLoad(const std::string& path) {
  const std::optional<PictureExtent> extent = ReadPictureExtent(path);
  // False also covers a file whose extent could not be read, so it does not promise that the
  // picture is small.
  return extent && ExceedsLimits(*extent, CurrentPictureLimits());
}

}  // namespace platform::internal
