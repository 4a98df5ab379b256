// Sounds on the dummy audio driver: loading, the three play buffers, stop and resume.
#include <SDL_mixer.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <thread>
#include <utility>
#include <vector>

#include "platform_test_support.h"

namespace {

using namespace platform_test;
using platform::test::SoundCall;

// A mono 16-bit PCM tone.
void WriteWav(const std::string& path, int milliseconds) {
  // The sample count truncates and is worked out in int: 60 ms gives 22050 * 60 / 1000 = 1323
  // samples, and lengths beyond about 97 seconds would overflow.
  constexpr int kRate = 22050;
  int samples = kRate * milliseconds / 1000;
  // Both helpers copy the integer's bytes as they lie in memory, so the header comes out in WAV's
  // little-endian order only on a little-endian machine.
  auto put32 = [](std::ofstream& out, std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto put16 = [](std::ofstream& out, std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  std::ofstream out(path, std::ios::binary);
  out << "RIFF";
  // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the fmt chunk and 8 for the
  // data header make 36. A 60 ms tone has 2646 data bytes, so 2682 is written.
  put32(out, 36 + samples * 2);
  out << "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);
  put16(out, 1);
  put32(out, kRate);
  put32(out, kRate * 2);
  put16(out, 2);
  put16(out, 16);
  out << "data";
  put32(out, samples * 2);
  for (int i = 0; i < samples; ++i) {
    // A peak of 8000 stays well inside the 16-bit range, and the cast to unsigned keeps the bits
    // of negative samples.
    put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.05))));
  }
}

// The mixer's channels and the call record outlive a single test, so the counts below hold only
// because each test starts with an empty record and ends with the channels halted.
class Sounds : public ::testing::Test {
 protected:
  void SetUp() override { platform::test::ClearSoundCalls(); }
  void TearDown() override { Mix_HaltChannel(-1); }

  int Load(int milliseconds) {
    // The length is part of the name, so a test that needs two separate files has to ask for two
    // lengths.
    std::string path = folder_.File("tone" + std::to_string(milliseconds) + ".wav");
    WriteWav(path, milliseconds);
    int handle = platform::LoadSound(path, 3);
    // This is EXPECT because gtest's ASSERT macros return without a value and can't be used in a
    // function that returns int.
    EXPECT_GT(handle, 0);
    return handle;
  }

  TempFolder folder_;
};

TEST_F(Sounds, PlayStopAndResumeKeepThePlay) {
  int handle = Load(3000);
  EXPECT_EQ(platform::PlaySound(handle, platform::kPlayBackground, 1), 0);
  EXPECT_EQ(Mix_Playing(-1), 1);
  EXPECT_EQ(platform::StopSound(handle), 0);
  // The stopped play is paused, not halted, which is what lets the next call pick it up again with
  // from-start 0.
  EXPECT_EQ(Mix_Paused(-1), 1);
  EXPECT_EQ(platform::PlaySound(handle, platform::kPlayBackground, 0), 0);
  EXPECT_EQ(Mix_Paused(-1), 0);
  EXPECT_EQ(Mix_Playing(-1), 1);  // resumed, not a second play
}

TEST_F(Sounds, FromStartDropsTheStoppedPlay) {
  int handle = Load(3000);
  platform::PlaySound(handle, platform::kPlayLoop, 1);
  platform::StopSound(handle);
  // Had the paused play been kept, Mix_Paused would still give 1 and Mix_Playing, which counts
  // paused channels too, would give 2.
  EXPECT_EQ(platform::PlaySound(handle, platform::kPlayLoop, 1), 0);
  EXPECT_EQ(Mix_Paused(-1), 0);
  EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(Sounds, ThreePlayBuffersAndAFourthPlayRestartsTheOldest) {
  int handle = Load(3000);
  // The 3000 ms tone is much longer than this loop takes, so no play ends by itself before the
  // count.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(platform::PlaySound(handle, platform::kPlayBackground, 1), 0);
  }
  EXPECT_EQ(Mix_Playing(-1), 3);
  int other = Load(2000);
  EXPECT_EQ(platform::PlaySound(other, platform::kPlayBackground, 1), 0);
  EXPECT_EQ(Mix_Playing(-1), 4);  // its own channel, nobody else's
}

// Plays of one sound while the earlier ones still sound: a looping play from
// the start restarts the sound, while plays once overlap up to three.
struct OverlapCase {
  // This becomes the gtest case name, so it may hold only letters and digits.
  const char* what;
  std::vector<std::pair<int, int>> plays;   // play type, from-start
  int sounding;
};

class SoundOverlap : public Sounds, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(SoundOverlap, PlaysSoundingAfterwards) {
  int handle = Load(3000);
  for (auto [playType, fromStart] : GetParam().plays) {
    EXPECT_EQ(platform::PlaySound(handle, playType, fromStart), 0);
  }
  // One sound alone is played here, so its own count and the mixer's total over all channels must
  // agree.
  EXPECT_EQ(platform::test::SoundingPlaysOf(handle), GetParam().sounding);
  EXPECT_EQ(Mix_Playing(-1), GetParam().sounding);
}

constexpr int kOnce = platform::kPlayBackground;
constexpr int kLoop = platform::kPlayLoop;

// In LoopFromStartOverOnces two overlapping plays are dropped for the loop, which leaves 1. In
// OnceOverALoop the loop keeps sounding under the new play, which makes 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundOverlap,
    ::testing::Values(OverlapCase{"LoopFromStartTwice", {{kLoop, 1}, {kLoop, 1}}, 1},
                      OverlapCase{"LoopFromStartThrice", {{kLoop, 1}, {kLoop, 1}, {kLoop, 1}}, 1},
                      OverlapCase{"LoopFromStartOverOnces", {{kOnce, 1}, {kOnce, 1}, {kLoop, 1}}, 1},
                      OverlapCase{"OnceTwice", {{kOnce, 1}, {kOnce, 1}}, 2},
                      OverlapCase{"OnceThrice", {{kOnce, 1}, {kOnce, 1}, {kOnce, 1}}, 3},
                      OverlapCase{"OnceOverALoop", {{kLoop, 1}, {kOnce, 1}}, 2}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.what); });

TEST_F(Sounds, OncePlayEndsLoopPlayGoesOnAndWaitPlayReturnsWhenDone) {
  // The lengths differ by a millisecond just to get three separate files, as Load names them by
  // length.
  int once = Load(60);
  int loop = Load(61);
  platform::PlaySound(once, platform::kPlayBackground, 1);
  platform::PlaySound(loop, platform::kPlayLoop, 1);
  // 400 ms is over six times either tone, so the single play is long done and the loop has had to
  // start over several times.
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_EQ(Mix_Playing(-1), 1);
  // The loop would never end by itself and would spoil the count of zero below.
  Mix_HaltChannel(-1);

  int wait = Load(62);
  // No sleep is needed after this: the call itself has to last until the tone is over, so nothing
  // may be playing on the next line.
  EXPECT_EQ(platform::PlaySound(wait, platform::kPlayWait, 1), 0);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(Sounds, EveryPlayAndStopIsRecorded) {
  int handle = Load(100);
  platform::PlaySound(handle, platform::kPlayLoop, 1);
  platform::StopSound(handle);
  // A play with a handle that is refused is recorded as well, so it makes the third call.
  platform::PlaySound(-1, platform::kPlayBackground, 0);
  const auto& calls = platform::test::SoundCalls();
  // The size is asserted, not just expected, because the lines below index into the list.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].kind, SoundCall::kPlay);
  EXPECT_EQ(calls[0].handle, handle);
  EXPECT_EQ(calls[0].playType, platform::kPlayLoop);
  EXPECT_EQ(calls[0].fromStart, 1);
  EXPECT_EQ(calls[1].kind, SoundCall::kStop);
  EXPECT_EQ(calls[1].handle, handle);
  EXPECT_EQ(calls[2].handle, -1);
}

TEST_F(Sounds, MissingDamagedAndUnknownSoundsGiveMinusOne) {
  EXPECT_EQ(platform::LoadSound(folder_.File("missing.wav"), 3), -1);
  std::string damaged = folder_.File("damaged.wav");
  // The file has the RIFF and WAVE marks but no usable chunks, so checking the marks alone would
  // not be enough to refuse it.
  std::ofstream(damaged, std::ios::binary) << "RIFF....WAVEjunk";
  EXPECT_EQ(platform::LoadSound(damaged, 3), -1);
  std::string notOgg = folder_.File("noise.ogg");
  std::ofstream(notOgg, std::ios::binary) << "OggS but nothing else";
  EXPECT_EQ(platform::LoadSound(notOgg, 3), -1);
  EXPECT_EQ(platform::PlaySound(-1, platform::kPlayBackground, 1), -1);
  EXPECT_EQ(platform::StopSound(424242), -1);
}

}  // namespace
