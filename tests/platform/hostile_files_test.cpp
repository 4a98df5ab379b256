// Files a downloaded mod could hold, forged in the test: each is refused
// with one line on standard error naming it and why, whichever decoder it
// would have reached, and the files after it still load. Honest files load
// as they always have.
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/sound_header.h"
#include "platform/files/decode_budget.h"
#include "platform/files/picture_header.h"
#include "platform_test_support.h"
#include "support/forged_files.h"
#include "support/media_files.h"
#if LDZ_HAVE_VORBISENC
#include "support/silent_ogg.h"
#endif

namespace {

using namespace platform_test;
using platform::internal::PictureExtent;
using platform::internal::PictureLimits;
using test_support::BmpClaiming;
using test_support::ForgedFile;
using test_support::ForgedKind;

void WriteBytes(const std::string& path, const std::string& bytes) {
  // The temporary stream closes at the end of this statement, so the bytes are on disk before a
  // caller opens the path. The explicit length keeps embedded zero bytes.
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

int Load(const ForgedFile& file, const std::string& path) {
  return std::string(file.folder) == "image" ? platform::LoadImage(path) : platform::LoadSound(path, 3);
}

std::string RefusalLine(const std::string& path, const std::string& reason) {
  return "Lumen Drift Zero: " + path + " " + reason;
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
using HostileFiles = ScratchFiles;

// The files that are files (FIFOs and devices are POSIX's: non_regular_files_test).
TEST_F(HostileFiles, EachForgedFileIsRefusedWithItsReasonAndTheNextStillLoads) {
  for (const ForgedFile& forged : test_support::ForgedFiles()) {
    if (forged.kind != ForgedKind::kBytes) {
      continue;
    }
    SCOPED_TRACE(forged.name);
    const std::string path = Write(forged.name, forged.bytes);
    testing::internal::CaptureStderr();
    const int handle = Load(forged, path);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(handle, -1);
    EXPECT_NE(said.find(RefusalLine(path, forged.reason)), std::string::npos) << said;
    EXPECT_NE(said.find("; it is not loaded\n"), std::string::npos) << said;
  }
  // After a decoder that hung on the JPEG of many scans, and all the others.
  const std::string good = folder_.File("good.png");
  WritePng(good, 3, 2, [](int, int) { return Opaque(kRed); });
  const int picture = platform::LoadImage(good);
  EXPECT_GT(picture, 0);
  platform::DeleteImage(picture);
  EXPECT_GT(platform::LoadSound(Write("good.wav", test_support::MakeWav()), 3), 0);
}

// A file is refused once with its line, however often the game asks for it
// (a sheet is loaded whole, then again to be cut).
TEST_F(HostileFiles, ARefusedFileIsToldOnce) {
  const std::string path = Write("huge.png", test_support::PngHeaderClaiming(60000, 60000));
  testing::internal::CaptureStderr();
  EXPECT_EQ(platform::LoadImage(path), -1);
  int pieces[4] = {};
  EXPECT_EQ(platform::LoadDividedImage(path, 4, 2, 2, 1, 1, pieces), -1);
  const std::string said = testing::internal::GetCapturedStderr();
  const std::string line = RefusalLine(path, "claims");
  ASSERT_NE(said.find(line), std::string::npos) << said;
  EXPECT_EQ(said.find(line, said.find(line) + 1), std::string::npos) << said;
}

TEST_F(HostileFiles, HonestPicturesLoadByTheirContentWhateverTheirName) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 6, 4, 24, SDL_PIXELFORMAT_RGB24);
  ASSERT_NE(surface, nullptr);
  const std::string jpegNamedPng = folder_.File("photo.png");
  ASSERT_EQ(IMG_SaveJPG(surface, jpegNamedPng.c_str(), 90), 0);
  SDL_FreeSurface(surface);
  const std::string png = folder_.File("small.png");
  WritePng(png, 5, 3, [](int, int) { return Opaque(kRed); });
  const std::string tga = Write("small.tga", test_support::forged::TgaHeader(2, 3) + std::string(2 * 3 * 3, '\x40'));
  const struct {
    std::string path;
    int width;
    int height;
  } honest[] = {
      {png, 5, 3},
      {jpegNamedPng, 6, 4},
      {tga, 2, 3},
      {Write("topdown.bmp", BmpClaiming(1, -1)), 1, 1},
      {Write("plain.bmp", test_support::MakeSolidBmp(7, 2, 0x112233)), 7, 2},
  };
  for (const auto& picture : honest) {
    SCOPED_TRACE(picture.path);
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

// Whole, decodable pictures one pixel wider or taller than the largest
// texture: only the header check stands between them and a texture.
TEST_F(HostileFiles, OnePixelPastTheLargestTextureIsRefusedAndTheLargestLoads) {
  const PictureLimits limits = platform::internal::LimitsOfRenderer();
  const int widest = static_cast<int>(limits.maxWidth);
  const int tallest = static_cast<int>(limits.maxHeight);
  auto grey = [](int, int) { return Opaque(0x808080); };

  const std::string wide = folder_.File("wide.png");
  WritePng(wide, widest + 1, 1, grey);
  EXPECT_EQ(platform::LoadImage(wide), -1);
  const std::string tall = Write("tall.bmp", test_support::MakeSolidBmp(1, tallest + 1, 0x808080));
  EXPECT_EQ(platform::LoadImage(tall), -1);

  const std::string widestPath = folder_.File("widest.png");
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

// What cannot be read as the format its first bytes name is damaged.
TEST_F(HostileFiles, CutShortOrBrokenFilesAreDamaged) {
  const struct {
    const char* name;
    std::string bytes;
  } broken[] = {
      {"damaged.png", test_support::DamagedFile()},
      {"signature-only.png", std::string("\x89PNG\r\n\x1a\n", 8)},
      {"no-frame.jpg", std::string("\xFF\xD8\xFF\xDA\x00\x04\x00\x00", 8)},
      {"header-only.bmp", "BM"},
      {"empty.png", ""},
      {"damaged.wav", std::string("RIFF\x04\0\0\0WAVE", 12)},
      {"no-format.wav", test_support::MakeWav().replace(12, 4, "junk")},
  };
  for (const auto& file : broken) {
    SCOPED_TRACE(file.name);
    const std::string path = Write(file.name, file.bytes);
    const bool sound = std::string(file.name).ends_with(".wav");
    EXPECT_EQ(sound ? platform::LoadSound(path, 3) : platform::LoadImage(path), -1);
  }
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

using HostileSounds = ScratchFiles;

// Its real bytes are all there is: the claim is cut to them before SDL reads it.
TEST_F(HostileSounds, WavClaimingFourGigabytesLoadsWhatItHolds) {
  const int handle = platform::LoadSound(Write("claims.wav", test_support::forged::WavClaimingFourGigabytes()), 3);
  EXPECT_GT(handle, 0);
}

// Refused from what SDL's WAV decoder reports, before a second of it is
// converted. The boundary is held to the frame on the decoded length
// (converting a whole 20 minutes to the mixer's format costs seconds, more
// than its CPU deadline under the arm64 build's emulator).
TEST_F(HostileSounds, TwentyMinutesAreTheLongestASoundMayPlay) {
  // 16-bit mono at 4000 Hz, the lowest rate taken: 8000 bytes a second.
  const std::vector<std::int16_t> silence(4000 * 1201, 0);
  const std::string longer = Write("longer.wav", test_support::MakePcmWav(4000, 1, silence));
  testing::internal::CaptureStderr();
  const int refused = platform::LoadSound(longer, 1);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(refused, -1);
  EXPECT_NE(said.find(RefusalLine(longer, "plays for longer than 20 minutes")), std::string::npos) << said;
  using platform::internal::LengthRefusal;
  EXPECT_EQ(LengthRefusal(std::size_t{8000} * 1200, 4000, 1, 2), "");
  EXPECT_NE(LengthRefusal(std::size_t{8000} * 1200 + 2, 4000, 1, 2), "");
  EXPECT_EQ(LengthRefusal(std::size_t{192000} * 1200, 48000, 2, 2), "");
  EXPECT_NE(LengthRefusal(std::size_t{192000} * 1200 + 4, 48000, 2, 2), "");
}

// MPEG-1 layer III frames of silence, 128 kbit/s at 44.1 kHz (417 bytes,
// 1152 samples each), found by their first bytes whatever the name.
TEST_F(HostileSounds, Mp3LoadsByItsFramesWhateverItsName) {
  std::string frames;
  for (int i = 0; i < 40; ++i) {
    frames += std::string("\xFF\xFB\x90\x64", 4) + std::string(413, '\0');
  }
  EXPECT_GT(platform::LoadSound(Write("silence.mp3", frames), 1), 0);
  EXPECT_GT(platform::LoadSound(Write("silence.wav", frames), 1), 0);
}

#if LDZ_HAVE_VORBISENC
// Silence compresses to almost nothing: kilobytes stand for 21 minutes.
TEST_F(HostileSounds, OggVorbisIsHeldToTheSameLengthAsWav) {
  EXPECT_GT(platform::LoadSound(Write("second.ogg", test_support::SilentOgg(22050, 22050)), 3), 0);
  const std::string ogg = test_support::SilentOgg(8000, 8000L * 21 * 60);
  EXPECT_LT(ogg.size(), 200u * 1024);
  EXPECT_EQ(platform::LoadSound(Write("long.ogg", ogg), 3), -1);
}
#endif

// ---- the budget -------------------------------------------------------------

// With all but a little of the budget held, a picture or a sound that would
// pass it is refused, and loads again once the room is given back.
TEST_F(HostileFiles, FilesPastTheDecodedBudgetAreRefused) {
  const std::string png = folder_.File("wide.png");
  WritePng(png, 512, 512, [](int, int) { return Opaque(kRed); });   // 1 MiB decoded
  const std::string wav = Write("tone.wav", test_support::MakeWav(48000, 48000));   // about 190 KB decoded
  const std::size_t held = platform::internal::DecodedBudgetLeft() - 64 * 1024;
  ASSERT_TRUE(platform::internal::ReserveDecoded(held));
  testing::internal::CaptureStderr();
  const int picture = platform::LoadImage(png);
  const int sound = platform::LoadSound(wav, 1);
  const std::string said = testing::internal::GetCapturedStderr();
  platform::internal::ReleaseDecoded(held);
  EXPECT_EQ(picture, -1);
  EXPECT_EQ(sound, -1);
  EXPECT_NE(said.find(RefusalLine(png, platform::internal::kOverBudgetRefusal)), std::string::npos) << said;
  EXPECT_NE(said.find(RefusalLine(wav, platform::internal::kOverBudgetRefusal)), std::string::npos) << said;
  const int again = platform::LoadImage(png);
  EXPECT_GT(again, 0);
  platform::DeleteImage(again);
  EXPECT_GT(platform::LoadSound(wav, 1), 0);
}

}  // namespace
