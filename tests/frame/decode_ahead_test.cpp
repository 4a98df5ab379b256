// Pictures and sounds decoded ahead on worker threads: the catalogues built
// from them write the same list files and logs and file the same keys,
// handles, sizes and pixels as catalogues that decode one file after another.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "frame/image_catalogue.h"
#include "frame/sound_catalogue.h"
#include "frame_fixture.h"
#include "platform/files/decoder.h"
#include "platform/platform.h"
#include "support/media_files.h"

namespace {

using frame_test::FrameTest;
using frame_test::RecordingSystem;
using test_support::DamagedFile;
using test_support::MakePcmWav;
using test_support::MakeSolidBmp;
using test_support::MakeWav;
namespace hooks = platform::test;

const platform::DateTime kStampDate{2025, 1, 2, 3, 4, 5};

// Everything a start-up leaves behind that the game can see. Handles count
// on from one build to the next, so they are written relative to the build's first.
std::string Outcome(const RecordingSystem& system) {
  std::ostringstream out;
  for (const char* file : {"image.txt", "img_error.txt", "sound.txt", "sound_error.txt"}) {
    out << file << ":\n" << test_support::TempFolder::ReadFile(std::string("resource/config/") + file) << "\n";
  }
  int firstImage = INT_MAX;
  for (const auto& [key, data] : system.Images().Entries()) {
    for (int handle : data->handles) firstImage = handle > 0 ? std::min(firstImage, handle) : firstImage;
  }
  for (const auto& [key, data] : system.Images().Entries()) {
    out << key << " " << data->kind << " " << data->width << "x" << data->height << ":";
    for (int handle : data->handles) {
      out << " " << (handle > 0 ? handle - firstImage : handle);
      if (handle > 0) {
        platform::DrawImage(0, 0, handle, 0);
        out << "#" << std::hex << hooks::ReadPixel(0, 0) << std::dec;
      }
    }
    out << "\n";
  }
  int firstSound = INT_MAX;
  for (const auto& [name, handle] : system.Sounds().Entries()) firstSound = handle > 0 ? std::min(firstSound, handle) : firstSound;
  for (const auto& [name, handle] : system.Sounds().Entries()) {
    out << name << ": " << (handle > 0 ? handle - firstSound : handle) << "\n";
  }
  return out.str();
}

// Lets every picture of the build go, so that the next build decodes its
// files again instead of sharing these.
void ForgetPictures(const RecordingSystem& system) {
  for (const auto& [key, data] : system.Images().Entries()) {
    for (int handle : data->handles) platform::DeleteImage(handle);
  }
}

class DecodeAhead : public FrameTest {
 protected:
  DecodeAhead() { hooks::FixDateTime(&kStampDate); }
  ~DecodeAhead() override { hooks::StopDecodingAhead(); }

  // Names no other test of this program uses: a picture another test still
  // holds under the same path would be shared instead of loaded.
  static void WriteFiles() {
    Write("resource/image/ahead_a.bmp", MakeSolidBmp(4, 4, 0x102030));
    Write("resource/image/[2,1]ahead_sheet.bmp", MakeSolidBmp(16, 8, 0x405060));
    Write("resource/image/sub/ahead_b.bmp", MakeSolidBmp(5, 3, 0x708090));
    Write("resource/image/ahead_c.png", MakeSolidBmp(6, 6, 0xA0B0C0));   // SDL_image reads by content
    Write("resource/image/broken.png", DamagedFile());
    Write("resource/image/x/ahead_a.bmp", MakeSolidBmp(2, 2, 0xD0E0F0));  // a second "ahead_a": logged, never loaded
    Write("resource/image/.hidden.bmp", MakeSolidBmp(2, 2, 0x111111));
    Write("resource/image/Upper.PNG", MakeSolidBmp(2, 2, 0x222222));  // not an extension the catalogue takes
    Write("resource/music/one.wav", MakeWav());
    Write("resource/music/two.wav", MakePcmWav(44100, 2, std::vector<std::int16_t>(8820, 1000)));
    Write("resource/music/bad.wav", DamagedFile());
    Write("resource/music/dup/one.wav", MakeWav(4410));
    Write("resource/music/song.ogg", DamagedFile());   // decoded ahead too where decoders have a process of their own
  }
};

TEST_F(DecodeAhead, CataloguesComeOutAsFromLoadingOneFileAfterAnother) {
  WriteFiles();
  std::string oneByOne;
  {
    RecordingSystem system;
    oneByOne = Outcome(system);
    ForgetPictures(system);
  }
  ASSERT_NE(oneByOne.find("broken.png"), std::string::npos) << oneByOne;

  platform::DecodeFoldersAhead({frame_test::kImageFolder, frame_test::kMusicFolder});
  hooks::WaitUntilDecodedAhead();
  const int takenBefore = hooks::CountLoadsDecodedAhead();
  RecordingSystem system;
  EXPECT_EQ(Outcome(system), oneByOne);
  // a, the sheet (loaded whole once, then cut from what is loaded), b, c,
  // broken; dup/one (listed before one), two, bad, and song where the mixer
  // that decodes it is a decoder process's: every file the catalogues loaded
  // came from the workers.
  EXPECT_EQ(hooks::CountLoadsDecodedAhead() - takenBefore, platform::internal::DecodersAreContained() ? 9 : 8);
}

// The main thread takes over files no worker has begun, so a load never
// waits behind the queue: with the workers given no time, the catalogues
// still come out the same.
TEST_F(DecodeAhead, LoadsRacingTheWorkersComeOutTheSame) {
  WriteFiles();
  for (int i = 0; i < 40; ++i) {
    Write("resource/image/many/p" + std::to_string(i) + ".bmp", MakeSolidBmp(8 + i, 8, 0x010203 * (i + 1)));
  }
  std::string oneByOne;
  {
    RecordingSystem system;
    oneByOne = Outcome(system);
    ForgetPictures(system);
  }
  for (int round = 0; round < 3; ++round) {
    platform::DecodeFoldersAhead({frame_test::kImageFolder, frame_test::kMusicFolder});
    RecordingSystem system;
    EXPECT_EQ(Outcome(system), oneByOne) << "round " << round;
    ForgetPictures(system);
  }
}

}  // namespace
