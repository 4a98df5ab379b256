// Ogg Vorbis sounds are measured by what the mixer's music side reads of
// them, without decoding: silence compresses to almost nothing, so a few
// kilobytes can stand for hours of audio.
#include <fstream>
#include <string>

#include "platform/audio/sound_length.h"
#include "platform_test_support.h"
#include "support/silent_ogg.h"

namespace {

using namespace platform_test;

#if LDZ_HAVE_VORBISENC
std::string Silence(int rate, long samples) { return test_support::SilentOgg(rate, samples); }
#else
std::string Silence(int, long) { return ""; }
#endif

class HostileOgg : public ::testing::Test {
 protected:
  void SetUp() override {
#if !LDZ_HAVE_VORBISENC
    GTEST_SKIP() << "libvorbis's encoder (libvorbis-dev) is not installed";
#endif
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    std::string path = folder_.File(name);
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  TempFolder folder_;
};

TEST_F(HostileOgg, OneSecondOfSilenceLoads) {
  const std::string path = Write("second.ogg", Silence(22050, 22050));
  EXPECT_NEAR(platform::internal::ReadSoundSeconds(path).value_or(-1), 1.0, 0.01);
  EXPECT_GT(platform::LoadSound(path, 3), 0);
}

// 21 minutes of real silence at 8 kHz: a file of some kilobytes that the
// mixer would otherwise decode and widen to 22050 Hz.
TEST_F(HostileOgg, TwentyOneMinutesOfSilenceFailsToLoad) {
  const std::string ogg = Silence(8000, 8000L * 21 * 60);
  EXPECT_LT(ogg.size(), 200u * 1024);
  const std::string path = Write("long.ogg", ogg);
  EXPECT_NEAR(platform::internal::ReadSoundSeconds(path).value_or(-1), 21 * 60, 0.1);
  EXPECT_EQ(platform::LoadSound(path, 3), -1);
}

}  // namespace
