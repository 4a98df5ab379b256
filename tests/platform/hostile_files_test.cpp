// Pictures and sounds whose headers claim far more than the files hold: each
// is turned away from its header, before a decoder allocates what it claims,
// and fails to load like a damaged file; honest files still load.
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/sound_length.h"
#include "platform/files/picture_header.h"
#include "platform_test_support.h"
#include "support/media_files.h"

namespace {

using namespace platform_test;
using platform::internal::PictureExtent;
using platform::internal::PictureLimits;
using test_support::BmpClaiming;
using test_support::PngHeaderClaiming;

// Builds small files in memory whose headers state chosen sizes, writes them to a scratch folder
// and puts them through the header readers and the real loaders. Pictures come first and sounds
// after, and both halves look for three outcomes. A header that reads as too large makes the load
// return -1, an honest one loads, and one that cannot be read is not called too large, so the
// decoder gets the file and fails on it. The builders append bytes field by field, so the offset
// of a field depends on everything appended before it.
void PutLittle(std::string* out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out->push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Most significant byte first. Like the little-endian twin, it drops bits above the requested
// width: 60000 (0xEA60) in two bytes becomes EA 60.
void PutBig(std::string* out, std::uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out->push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  // The temporary stream closes at the end of this statement, so the bytes are on disk before a
  // caller opens the path. The explicit length keeps embedded zero bytes.
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The old OS/2 header: 16-bit sizes in a 12-byte info header.
std::string OldBmpHeader(std::uint16_t width, std::uint16_t height) {
  std::string bmp = "BM";
  // File size: 14 bytes of file header, 12 of info header and one 3-byte pixel.
  PutLittle(&bmp, 26 + 3, 4);
  PutLittle(&bmp, 0, 4);
  // Offset of the pixels, straight after the two headers (14 + 12).
  PutLittle(&bmp, 26, 4);
  PutLittle(&bmp, 12, 4);
  PutLittle(&bmp, width, 2);
  PutLittle(&bmp, height, 2);
  PutLittle(&bmp, 1, 2);
  PutLittle(&bmp, 24, 2);
  return bmp + std::string(3, '\0');
}

std::string JpegSegment(unsigned char marker, const std::string& payload) {
  std::string segment{'\xFF', static_cast<char>(marker)};
  // The length field counts its own two bytes but not the marker, so a 10-byte payload is stored
  // as 12.
  PutBig(&segment, static_cast<std::uint32_t>(payload.size() + 2), 2);
  return segment + payload;
}

// Start of image, a JFIF segment, a 3 KB comment and a restart marker to walk
// past, then the frame header with the claimed size.
std::string JpegHeader(unsigned char frameMarker, std::uint16_t width, std::uint16_t height) {
  std::string frame{'\x08'};
  // JPEG stores the height before the width; the sizes in the forged table that differ, such as
  // 9000 by 10, would expose a swap.
  PutBig(&frame, height, 2);
  PutBig(&frame, width, 2);
  frame += std::string("\x01\x01\x11\x00", 4);
  // The FF before FF D3 is a fill byte, and the restart marker D3 has no length field. A reader
  // that took the next two bytes (FF C0 for a baseline frame) as a length would jump 65472 bytes
  // and miss the frame header.
  return std::string("\xFF\xD8", 2) + JpegSegment(0xE0, std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14)) +
         JpegSegment(0xFE, std::string(3000, 'c')) + std::string("\xFF\xFF\xD3", 3) +
         JpegSegment(frameMarker, frame) + JpegSegment(0xDA, std::string(10, '\0'));
}

// A 10x10 screen with a global colour table and one extension; the first
// image placed on it claims the size.
std::string GifHeader(std::uint16_t width, std::uint16_t height) {
  std::string gif = "GIF89a";
  // The screen stays small on purpose: a reader that stopped at this size would report 10 by 10
  // instead of the claimed image size.
  PutLittle(&gif, 10, 2);
  PutLittle(&gif, 10, 2);
  gif += std::string("\x80\x00\x00", 3);   // a table of two colours
  // Two colours of three bytes each, matching the table size announced in the flags above.
  gif += std::string(6, '\0');
  gif += std::string("\x21\xF9\x04\x00\x00\x00\x00\x00", 8);   // graphic control: one sub-block, then the end
  gif += ',';
  PutLittle(&gif, 0, 2);
  PutLittle(&gif, 0, 2);
  PutLittle(&gif, width, 2);
  PutLittle(&gif, height, 2);
  return gif + std::string("\x00\x02\x02\x44\x01\x00\x3B", 7);
}

std::string TgaHeader(std::uint16_t width, std::uint16_t height) {
  std::string tga{'\0', '\0', '\x02'};   // no id, no colour map, true colour
  // Colour map details (5 bytes) and the origin (4 bytes), which put the width at offset 12.
  tga += std::string(9, '\0');
  PutLittle(&tga, width, 2);
  PutLittle(&tga, height, 2);
  // 24 bits a pixel with the rows running from the top, then a single pixel of data.
  return tga + std::string("\x18\x20", 2) + std::string(3, '\0');
}

std::string QoiHeader(std::uint32_t width, std::uint32_t height) {
  std::string qoi = "qoif";
  PutBig(&qoi, width, 4);
  PutBig(&qoi, height, 4);
  // Four channels and a colour space byte complete the 14-byte header.
  return qoi + std::string("\x04\x00", 2) + std::string(8, '\0');
}

std::string PcxHeader(std::uint16_t width, std::uint16_t height) {
  std::string pcx{'\x0A', '\x05', '\x01', '\x08'};
  PutLittle(&pcx, 10, 2);   // the window from (10, 20) ...
  PutLittle(&pcx, 20, 2);
  // For a width of 60000 this stores 60009, which still fits 16 bits; the reader has to undo it as
  // 60009 - 10 + 1.
  PutLittle(&pcx, 10 + width - 1, 2);   // ... to its inclusive far corner
  PutLittle(&pcx, 20 + height - 1, 2);
  // Pads the 12 bytes written so far to the fixed 128-byte header.
  return pcx + std::string(116, '\0');
}

std::string XcfHeader(std::uint32_t width, std::uint32_t height) {
  // The length of 14 takes in the terminating zero, which is part of the signature, so the width
  // starts at offset 14.
  std::string xcf("gimp xcf v011\0", 14);
  PutBig(&xcf, width, 4);
  PutBig(&xcf, height, 4);
  return xcf + std::string(16, '\0');
}

// An annotation chunk of odd length, padded, before the bitmap header.
std::string LbmHeader(std::uint16_t width, std::uint16_t height) {
  std::string lbm = "FORM";
  PutBig(&lbm, 60, 4);
  lbm += "ILBMANNO";
  // The length says 3 although 4 bytes follow, because chunks are padded to an even size without
  // counting the pad. A reader that skipped just 3 would look for the next chunk name one byte
  // early.
  PutBig(&lbm, 3, 4);
  lbm += std::string("hi!\0", 4);
  lbm += "BMHD";
  PutBig(&lbm, 20, 4);
  PutBig(&lbm, width, 2);
  PutBig(&lbm, height, 2);
  return lbm + std::string(16, '\0');
}

std::string WebpHeader(const char* kind, const std::string& payload) {
  std::string webp = "RIFF";
  // The RIFF size leaves out its own 8-byte header but counts "WEBP" and the chunk's name and
  // length, 4 bytes each, hence the 12.
  PutLittle(&webp, static_cast<std::uint32_t>(payload.size() + 12), 4);
  webp += "WEBP";
  webp += kind;
  PutLittle(&webp, static_cast<std::uint32_t>(payload.size()), 4);
  return webp + payload;
}

std::string LossyWebp(std::uint16_t width, std::uint16_t height) {
  // A 3-byte frame tag whose lowest bit is clear, marking a key frame, then the start code 9D 01
  // 2A that precedes the sizes.
  std::string frame("\x10\x02\x00\x9D\x01\x2A", 6);
  // The size takes the low 14 bits and the top two are a scale, so 16383 is the largest size that
  // can be claimed here.
  PutLittle(&frame, width, 2);
  PutLittle(&frame, height, 2);
  return WebpHeader("VP8 ", frame + std::string(10, '\0'));
}

std::string LosslessWebp(std::uint32_t width, std::uint32_t height) {
  std::string frame{'\x2F'};
  // Both sizes are stored less one in 14 bits, the height above the width. 16384 by 16384 becomes
  // 0x3FFF twice, or 0x0FFFFFFF in total.
  PutLittle(&frame, (width - 1) | ((height - 1) << 14), 4);
  return WebpHeader("VP8L", frame + std::string(10, '\0'));
}

std::string ExtendedWebp(std::uint32_t width, std::uint32_t height) {
  std::string canvas(4, '\0');
  // The canvas size is also stored less one, in 24 bits: 60000 is written as 59999.
  PutLittle(&canvas, width - 1, 3);
  PutLittle(&canvas, height - 1, 3);
  return WebpHeader("VP8X", canvas);
}

// A first directory of three entries: a resolution, then the width and the
// length, as 32-bit and 16-bit values.
std::string TiffHeader(bool bigEndian, std::uint32_t width, std::uint16_t height) {
  auto put = [bigEndian](std::string* out, std::uint32_t value, int bytes) {
    bigEndian ? PutBig(out, value, bytes) : PutLittle(out, value, bytes);
  };
  // Writes one 12-byte directory entry: tag, type, a count of one and a 4-byte value field.
  auto entry = [&](std::string* out, std::uint16_t tag, std::uint16_t type, std::uint32_t value) {
    put(out, tag, 2);
    put(out, type, 2);
    put(out, 1, 4);
    std::string field;
    // A 16-bit value sits at the start of its field with zeros after it. In big-endian order 60000
    // gives EA 60 00 00, so reading the field as 32 bits would give the wrong number.
    put(&field, value, type == 3 ? 2 : 4);
    *out += field + std::string(4 - field.size(), '\0');
  };
  std::string tiff = bigEndian ? std::string("MM\0*", 4) : std::string("II*\0", 4);
  // The first directory starts at offset 8, right behind this header.
  put(&tiff, 8, 4);
  put(&tiff, 3, 2);
  // The resolution entry stands first so that the sizes have to be found by tag, not by position.
  entry(&tiff, 282, 5, 16);
  entry(&tiff, 256, 4, width);
  entry(&tiff, 257, 3, height);
  put(&tiff, 0, 4);
  return tiff;
}

// A file name, its contents and the size the header reader must report, with the height already
// made positive.
struct ForgedPicture {
  const char* name;
  std::string bytes;
  PictureExtent claimed;
};

// Several formats sit under a .png name, so they must be recognised by content. The 9000 by 10
// JPEG has just 90,000 pixels and is too large by its width alone. The lowest 32-bit height has no
// positive 32-bit counterpart, so the extent must hold 2147483648.
std::vector<ForgedPicture> ForgedPictures() {
  return {
      {"huge.png", PngHeaderClaiming(60000, 60000), {60000, 60000}},
      {"tall.png", PngHeaderClaiming(1, 0x7FFFFFFF), {1, 0x7FFFFFFF}},
      {"huge.bmp", BmpClaiming(60000, 60000), {60000, 60000}},
      {"topdown.bmp", BmpClaiming(40000, -40000), {40000, 40000}},
      {"lowest.bmp", BmpClaiming(2, INT32_MIN), {2, 2147483648LL}},
      {"old.bmp", OldBmpHeader(65535, 65535), {65535, 65535}},
      {"baseline.jpg", JpegHeader(0xC0, 65000, 65000), {65000, 65000}},
      {"progressive.jpg", JpegHeader(0xC2, 9000, 10), {9000, 10}},
      {"screen.png", GifHeader(60000, 60000), {60000, 60000}},
      {"huge.tga", TgaHeader(65535, 65535), {65535, 65535}},
      {"huge.png", QoiHeader(60000, 60000), {60000, 60000}},
      {"huge.png", "P6\n# made by hand\n60000 60000\n255\n" + std::string(16, '\0'), {60000, 60000}},
      {"huge.png", PcxHeader(60000, 60000), {60000, 60000}},
      {"huge.png", XcfHeader(60000, 60000), {60000, 60000}},
      {"huge.png", LbmHeader(60000, 60000), {60000, 60000}},
      {"lossy.png", LossyWebp(16383, 16383), {16383, 16383}},
      {"lossless.png", LosslessWebp(16384, 16384), {16384, 16384}},
      {"extended.png", ExtendedWebp(60000, 60000), {60000, 60000}},
      {"little.png", TiffHeader(false, 60000, 60000), {60000, 60000}},
      {"big.png", TiffHeader(true, 60000, 60000), {60000, 60000}},
  };
}

// Forged files written to a scratch folder of each test's own.
class ScratchFiles : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    // Writing the same name again replaces the earlier file, which the loops below rely on when
    // names repeat.
    std::string path = folder_.File(name);
    WriteBytes(path, bytes);
    return path;
  }

  TempFolder folder_;
};
using HostilePictures = ScratchFiles;

TEST_F(HostilePictures, HeadersClaimingTooMuchAreReadAndRefusedAsFailedLoads) {
  for (const ForgedPicture& forged : ForgedPictures()) {
    // Names repeat in the table, so the first four bytes are added to tell the formats apart in a
    // failure message.
    SCOPED_TRACE(forged.name + std::string(" ") + forged.bytes.substr(0, 4));
    const std::string path = Write(forged.name, forged.bytes);
    std::optional<PictureExtent> read = platform::internal::ReadPictureExtent(path);
    // Must stop the test on failure, because the value is dereferenced next.
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->width, forged.claimed.width);
    EXPECT_EQ(read->height, forged.claimed.height);
    EXPECT_TRUE(platform::internal::PictureTooLargeToLoad(path));
    const int handle = platform::LoadImage(path);
    EXPECT_EQ(handle, -1);
    // Non-zero starting values prove that the failed call itself writes the zeros expected below.
    int width = 7;
    int height = 7;
    EXPECT_EQ(platform::GetImageSize(handle, &width, &height), -1);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    int pieces[4] = {0, 0, 0, 0};
    // Loading as divided pieces has to refuse the same file, not just the plain load.
    EXPECT_EQ(platform::LoadDividedImage(path, 4, 2, 2, 1, 1, pieces), -1);
  }
}

// Whole, decodable pictures one pixel wider or taller than the largest
// texture: only the header check stands between them and a texture.
TEST_F(HostilePictures, OnePixelPastTheLargestTextureIsRefusedAndTheLargestLoads) {
  // Taken from the running renderer, so the boundary under test follows the machine.
  const PictureLimits limits = platform::internal::LimitsOfRenderer();
  const int widest = static_cast<int>(limits.maxWidth);
  const int tallest = static_cast<int>(limits.maxHeight);
  auto grey = [](int, int) { return Opaque(0x808080); };

  const std::string wide = folder_.File("wide.png");
  // One pixel high, so the pixel count stays tiny and the width alone can cause the refusal.
  WritePng(wide, widest + 1, 1, grey);
  EXPECT_EQ(platform::LoadImage(wide), -1);
  const std::string tall = Write("tall.bmp", test_support::MakeSolidBmp(1, tallest + 1, 0x808080));
  EXPECT_EQ(platform::LoadImage(tall), -1);

  const std::string widestPath = folder_.File("widest.png");
  // Exactly at the limit must load: the bound is inclusive.
  WritePng(widestPath, widest, 1, grey);
  const int handle = platform::LoadImage(widestPath);
  ASSERT_GT(handle, 0);
  int width = 0;
  int height = 0;
  platform::GetImageSize(handle, &width, &height);
  EXPECT_EQ(width, widest);
  EXPECT_EQ(height, 1);
  platform::DeleteImage(handle);
}

TEST_F(HostilePictures, HonestPicturesStillLoadWithTheirSizes) {
  const std::string png = folder_.File("small.png");
  WritePng(png, 5, 3, [](int, int) { return Opaque(kRed); });
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 6, 4, 24, SDL_PIXELFORMAT_RGB24);
  ASSERT_NE(surface, nullptr);
  const std::string jpeg = folder_.File("small.jpg");
  // A real encoder writes this JPEG, so the reader is also tried on a header that was not built by
  // hand.
  ASSERT_EQ(IMG_SaveJPG(surface, jpeg.c_str(), 90), 0);
  SDL_FreeSurface(surface);
  // The last two files are written while this table is initialised. Width and height differ in
  // three of the four, which would show them swapped, and the height of -1 must read as 1.
  const struct {
    std::string path;
    int width;
    int height;
  } honest[] = {
      {png, 5, 3},
      {jpeg, 6, 4},
      {Write("topdown.bmp", BmpClaiming(1, -1)), 1, 1},
      {Write("plain.bmp", test_support::MakeSolidBmp(7, 2, 0x112233)), 7, 2},
  };
  for (const auto& picture : honest) {
    SCOPED_TRACE(picture.path);
    std::optional<PictureExtent> read = platform::internal::ReadPictureExtent(picture.path);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->width, picture.width);
    EXPECT_EQ(read->height, picture.height);
    const int handle = platform::LoadImage(picture.path);
    ASSERT_GT(handle, 0);
    int width = 0;
    int height = 0;
    platform::GetImageSize(handle, &width, &height);
    EXPECT_EQ(width, picture.width);
    EXPECT_EQ(height, picture.height);
    platform::DeleteImage(handle);
  }
}

// What the header reader cannot make out is left to the decoder, as before.
TEST_F(HostilePictures, UnreadableHeadersGoToTheDecoder) {
  // The no-frame file reaches the scan marker without a frame header, and the bad length of 1 is
  // less than the two bytes the length field itself takes.
  const struct {
    const char* name;
    std::string bytes;
  } unreadable[] = {
      {"damaged.png", test_support::DamagedFile()},
      {"signature-only.png", std::string("\x89PNG\r\n\x1a\n", 8)},
      {"no-frame.jpg", std::string("\xFF\xD8", 2) + JpegSegment(0xDA, std::string(10, '\0'))},
      {"bad-length.jpg", std::string("\xFF\xD8\xFF\xE0\x00\x01", 6)},
      {"header-only.bmp", "BM"},
      {"not-a-tga.tga", std::string(18, '\x7F')},
      {"empty.png", ""},
  };
  for (const auto& file : unreadable) {
    SCOPED_TRACE(file.name);
    const std::string path = Write(file.name, file.bytes);
    EXPECT_FALSE(platform::internal::ReadPictureExtent(path).has_value());
    // No extent means no refusal here, so the -1 below comes from the decoder.
    EXPECT_FALSE(platform::internal::PictureTooLargeToLoad(path));
    EXPECT_EQ(platform::LoadImage(path), -1);
  }
  EXPECT_FALSE(platform::internal::ReadPictureExtent(folder_.File("missing.png")).has_value());
}

TEST(PictureLimits, WidthHeightAndPixelCountEachBound) {
  const PictureLimits limits;   // 8192 by 8192, 64 million pixels
  // Pairs on both sides of each bound: 8000 by 8001 is 64,008,000 pixels with both sides in range,
  // while 8193 by 1 fails on its width alone. The last product, about 1.8e19, does not fit a
  // signed 64-bit integer, yet the answer must still be true.
  const struct {
    PictureExtent extent;
    bool exceeds;
  } cases[] = {
      {{8192, 7812}, false},   // 63,995,904 pixels
      {{8000, 8000}, false},   // exactly 64 million
      {{8000, 8001}, true},
      {{8193, 1}, true},
      {{1, 8193}, true},
      {{0, 0}, false},
      {{4294967295LL, 4294967295LL}, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::internal::ExceedsLimits(c.extent, limits), c.exceeds)
        << c.extent.width << "x" << c.extent.height;
  }
  // Within the default limits but wider than 4096, so the limits passed in must be the ones
  // applied.
  EXPECT_TRUE(platform::internal::ExceedsLimits({5000, 10}, PictureLimits{4096, 4096, 64'000'000}));
}

// ---- sounds -----------------------------------------------------------------

struct WavFields {
  // 1 means plain PCM. The defaults make 22050 * 2 = 44100 bytes a second, so 4410 bytes last 0.1
  // s.
  std::uint16_t encoding = 1;
  std::uint16_t channels = 1;
  std::uint32_t rate = 22050;
  std::uint16_t bits = 16;
  std::uint32_t claimedBytes = 0;   // what the data chunk says it holds
  std::uint32_t presentBytes = 0;   // what follows it in the file
  bool listChunkFirst = false;      // an odd-sized chunk before fmt, padded to even
};

std::string MakeWavFile(const WavFields& f) {
  // Integer division: the 4-bit mono case gets 0 here and in the byte rate, so its expected length
  // rests on the sample rate and bits instead.
  const std::uint16_t blockBytes = static_cast<std::uint16_t>(f.channels * f.bits / 8);
  std::string wav = "RIFF";
  // 36 is "WAVE" (4), the fmt chunk (24) and the data chunk's header (8).
  PutLittle(&wav, 36 + f.presentBytes, 4);
  wav += "WAVE";
  if (f.listChunkFirst) {
    wav += "LIST";
    PutLittle(&wav, 5, 4);
    wav += std::string("INFO\0\0", 6);   // five bytes and the pad byte
  }
  wav += "fmt ";
  PutLittle(&wav, 16, 4);
  PutLittle(&wav, f.encoding, 2);
  PutLittle(&wav, f.channels, 2);
  PutLittle(&wav, f.rate, 4);
  PutLittle(&wav, f.rate * blockBytes, 4);
  PutLittle(&wav, blockBytes, 2);
  PutLittle(&wav, f.bits, 2);
  wav += "data";
  PutLittle(&wav, f.claimedBytes, 4);
  for (std::uint32_t i = 0; i < f.presentBytes; ++i) wav.push_back(static_cast<char>(i % 7 == 0 ? 0x90 : 0x70));
  return wav;
}

using HostileSounds = ScratchFiles;

// A whole, decodable WAV of 1300 one-hertz samples: 22 minutes that the mixer
// would stretch to 57 million samples at its own rate.
TEST_F(HostileSounds, WavClaimingOverTwentyMinutesFailsToLoad) {
  const std::string path = Write("slow.wav", test_support::WavOfOneHertz(1300));
  std::optional<double> seconds = platform::internal::ReadWavSeconds(path);
  ASSERT_TRUE(seconds.has_value());
  EXPECT_DOUBLE_EQ(*seconds, 1300.0);
  EXPECT_EQ(platform::LoadSound(path, 3), -1);
}

TEST_F(HostileSounds, WavLengthsFromTheirHeaders) {
  // Starts from 4410 bytes claimed and present, then applies the change last so that it can
  // override either.
  const auto wav = [](auto change) {
    WavFields fields;
    fields.claimedBytes = fields.presentBytes = 4410;
    change(fields);
    return fields;
  };
  // The length follows the smaller of claimed and present bytes: claiming 2205 of 4410 gives 2205
  // / 44100 = 0.05 s. At 8 one-byte samples a second, 9600 bytes are exactly 1200 s and pass,
  // while one more byte gives 1200.125 s and is too long.
  const struct {
    const char* name;
    WavFields fields;
    double seconds;
    bool tooLong;
  } cases[] = {
      {"plain", wav([](WavFields&) {}), 0.1, false},
      {"stereo", wav([](WavFields& f) { f.channels = 2; }), 0.05, false},
      {"after a list chunk", wav([](WavFields& f) { f.listChunkFirst = true; }), 0.1, false},
      // A data chunk claiming 4 GB counts only the bytes the file holds.
      {"claims more than it holds", wav([](WavFields& f) { f.claimedBytes = 0xFFFFFFFF; }), 0.1, false},
      {"claims less than it holds", wav([](WavFields& f) { f.claimedBytes = 2205; }), 0.05, false},
      {"twenty minutes exactly",
       wav([](WavFields& f) { f.rate = 8; f.bits = 8; f.claimedBytes = f.presentBytes = 9600; }), 1200.0, false},
      {"a sample past twenty minutes",
       wav([](WavFields& f) { f.rate = 8; f.bits = 8; f.claimedBytes = f.presentBytes = 9601; }), 1200.125, true},
      // ADPCM holds at most two samples a byte.
      {"adpcm", wav([](WavFields& f) { f.encoding = 0x11; f.rate = 4; f.bits = 4; }), 2205.0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Write("case.wav", MakeWavFile(c.fields));
    std::optional<double> seconds = platform::internal::ReadWavSeconds(path);
    ASSERT_TRUE(seconds.has_value());
    // The tolerance is far below the 0.125 s that separates the two cases around the limit.
    EXPECT_NEAR(*seconds, c.seconds, 1e-3);
    EXPECT_EQ(platform::internal::SoundTooLongToLoad(path), c.tooLong);
  }
}

TEST_F(HostileSounds, UnreadableWavHeadersGoToTheDecoder) {
  WavFields noRate;
  // A rate of zero leaves nothing to divide the sample count by, so no length can be given.
  noRate.rate = 0;
  noRate.claimedBytes = noRate.presentBytes = 100;
  std::string dataBeforeFormat = MakeWavFile(WavFields{});
  // Offset 12 is where the first chunk name stands, after "RIFF", the size and "WAVE".
  dataBeforeFormat.replace(12, 4, "junk");   // the fmt chunk renamed: data comes with no format
  const struct {
    const char* name;
    std::string bytes;
  } unreadable[] = {
      {"damaged.wav", test_support::DamagedFile()},
      {"no-rate.wav", MakeWavFile(noRate)},
      {"no-format.wav", dataBeforeFormat},
      {"riff-only.wav", std::string("RIFF\x04\0\0\0WAVE", 12)},
  };
  for (const auto& file : unreadable) {
    SCOPED_TRACE(file.name);
    const std::string path = Write(file.name, file.bytes);
    EXPECT_FALSE(platform::internal::ReadWavSeconds(path).has_value());
    EXPECT_FALSE(platform::internal::SoundTooLongToLoad(path));
    EXPECT_EQ(platform::LoadSound(path, 3), -1);
  }
}

TEST_F(HostileSounds, HonestWavStillLoads) {
  const std::string path = Write("tone.wav", test_support::MakeWav());
  const int handle = platform::LoadSound(path, 3);
  EXPECT_GT(handle, 0);
  // The fallback of -1 turns a failed reading into a mismatch instead of an exception.
  EXPECT_DOUBLE_EQ(platform::internal::ReadSoundSeconds(path).value_or(-1), 0.1);
}

}  // namespace
