// A picture or a sound refused for what its header claims is filed exactly
// as a damaged file of the same name: the same list and log lines, its key
// kept, no handle and no size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/image_catalogue.h"
#include "frame/sound_catalogue.h"
#include "frame_fixture.h"
#include "support/media_files.h"

namespace {

using frame_test::FrameTest;
using frame_test::RecordingSystem;
using test_support::DamagedFile;

const platform::DateTime kStampDate{2025, 2, 3, 4, 5, 6};

struct Filed {
  std::string imageList;
  std::string imageLog;
  std::string soundList;
  std::string soundLog;
  std::vector<int> handles;   // the picture, a piece of the sheet, the sound
  std::vector<int> sizes;     // the picture's and the sheet's widths and heights
  bool soundKept = false;
};

class HostileCatalogue : public FrameTest {
 protected:
  HostileCatalogue() { platform::test::FixDateTime(&kStampDate); }

  // Starts the frame on the files and reads back what it filed.
  Filed StartOn(const std::string& picture, const std::string& sheet, const std::string& sound) {
    Write("resource/image/huge.png", picture);
    Write("resource/image/[2,2]sheet.bmp", sheet);
    Write("resource/music/long.wav", sound);
    Write("resource/music/good.wav", test_support::MakeWav());
    RecordingSystem system;
    const IMG& images = system.Images();
    const SOUND& sounds = system.Sounds();
    return Filed{Read("resource/config/image.txt"),
                 Read("resource/config/img_error.txt"),
                 Read("resource/config/sound.txt"),
                 Read("resource/config/sound_error.txt"),
                 {images.GetHandle("huge", 0), images.GetHandle("sheet", 3), sounds.GetHandle("long")},
                 {images.GetWidth("huge"), images.GetHeight("huge"), images.GetWidth("sheet"),
                  images.GetHeight("sheet")},
                 sounds.Exists("long")};
  }
};

TEST_F(HostileCatalogue, ForgedFilesAreFiledAsDamagedOnes) {
  const Filed damaged = StartOn(DamagedFile(), DamagedFile(), DamagedFile());
  const Filed forged = StartOn(test_support::PngHeaderClaiming(60000, 60000),
                               test_support::BmpClaiming(60000, -60000), test_support::WavOfOneHertz(1300));
  EXPECT_EQ(forged.imageList, damaged.imageList);
  EXPECT_EQ(forged.imageLog, damaged.imageLog);
  EXPECT_EQ(forged.soundList, damaged.soundList);
  EXPECT_EQ(forged.soundLog, damaged.soundLog);
  EXPECT_NE(forged.soundLog.find("resource/music/long.wav"), std::string::npos) << "a failed sound is logged";
  EXPECT_EQ(forged.handles, (std::vector<int>{-1, -1, -1}));
  EXPECT_EQ(forged.sizes, (std::vector<int>{0, 0, 0, 0}));
  EXPECT_TRUE(forged.soundKept);
}

}  // namespace
