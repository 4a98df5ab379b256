// A player's own music as it was mastered: the title tune replaced by a
// 44.1 kHz file, recorded through SDL's disk audio driver. A stereo file
// keeps its sides and its highs (a 15 kHz tone on the left only stays on the
// left at 15 kHz, where a 22050 Hz mono mix would lose it and fold it onto
// both sides); a mono file comes out the same on both sides, whether it is
// resampled or already at the mixer's rate, as ours are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "e2e/audio_record.h"
#include "e2e/play_session.h"
#include "e2e/screen_judges.h"
#include "support/media_files.h"

namespace e2e {
namespace {

constexpr double kAmplitude = 12000;

struct ToneCase {
  const char* name;
  int rate;
  int channels;
  double frequency;
};

// Three seconds of the tone: on the left channel only of a stereo file, or the one channel of a mono file.
std::string ToneFile(const ToneCase& tone) {
  const int frames = 3 * tone.rate;
  std::vector<std::int16_t> samples;
  for (int i = 0; i < frames; ++i) {
    const double value = kAmplitude * std::sin(2 * std::numbers::pi * tone.frequency * i / tone.rate);
    samples.push_back(static_cast<std::int16_t>(std::lround(value)));
    if (tone.channels == 2) samples.push_back(0);
  }
  return test_support::MakePcmWav(tone.rate, tone.channels, samples);
}

double MeanSquare(const Samples& samples, std::size_t from, std::size_t count) {
  const double rms = Rms(samples, from, count);
  return rms * rms;
}

// The share of a stretch's power that lies at `frequency` (Goertzel): 1 for a pure tone there.
double ShareAt(const Samples& samples, std::size_t from, std::size_t count, double frequency) {
  const double step = 2 * std::numbers::pi * frequency / kAudioRate;
  double re = 0;
  double im = 0;
  for (std::size_t i = 0; i < count; ++i) {
    re += samples[from + i] * std::cos(step * static_cast<double>(i));
    im -= samples[from + i] * std::sin(step * static_cast<double>(i));
  }
  const double amplitude = 2 * std::hypot(re, im) / static_cast<double>(count);
  return amplitude * amplitude / 2 / MeanSquare(samples, from, count);
}

class E2eMixFormat : public PlaySession, public testing::WithParamInterface<ToneCase> {
 protected:
  fs::path Recording() const { return scratch.Root() / "output.raw"; }
};

TEST_P(E2eMixFormat, TitleTuneComesOutWithItsSidesAndHighs) {
  const ToneCase tone = GetParam();
  CopyOurResources(GameFolder());
  WriteFile(GameFolder() / "resource" / "music" / "opening.wav", ToneFile(tone));
  StartGame({{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", Recording().string()}});
  ASSERT_TRUE(Sees(ShowsLogo, 15)) << "no logo";
  keys->Press("z");
  ASSERT_TRUE(Sees([](const Picture& p) { return ShowsTitle(p, 0); })) << "no title";

  // Half a second of the tone, a quarter of a second past its start.
  const std::size_t window = kAudioRate / 2;
  std::optional<std::size_t> start;
  ASSERT_TRUE(WaitFor(
      [&] {
        start = FirstSound(ReadRawSamples(Recording()));
        return start && RecordedFrames(Recording()) > static_cast<std::int64_t>(*start / 2 + window + kAudioRate);
      },
      20))
      << "nothing recorded; is SDL's disk audio driver there?\n" << game->Stderr();
  game->Terminate();
  game->WaitForExit(20);

  const std::size_t from = *start / kAudioChannels + kAudioRate / 4;
  const Samples left = ReadChannel(Recording(), kLeft);
  const Samples right = ReadChannel(Recording(), kRight);
  ASSERT_GE(left.size(), from + window);
  const double leftRms = Rms(left, from, window);
  const double rightRms = Rms(right, from, window);
  std::printf("%s: left RMS %.1f, %.3f of it at %.0f Hz; right RMS %.1f\n", tone.name, leftRms,
              ShareAt(left, from, window, tone.frequency), tone.frequency, rightRms);
  EXPECT_GT(leftRms, 1000.0) << "the tone is barely heard";
  EXPECT_GT(ShareAt(left, from, window, tone.frequency), 0.9) << "the tone is not at " << tone.frequency << " Hz";
  if (tone.channels == 2) {
    EXPECT_LT(rightRms, leftRms / 100) << "the left channel's tone is heard on the right";
  } else {
    double largestGap = 0;
    for (std::size_t i = from; i < from + window; ++i) largestGap = std::max(largestGap, std::abs(1.0 * left[i] - right[i]));
    EXPECT_LE(largestGap, 1.0) << "a mono file is not centred";
  }
}

INSTANTIATE_TEST_SUITE_P(Files, E2eMixFormat,
                         testing::Values(ToneCase{"StereoLeftOnly15kHz", 44100, 2, 15000.0},
                                         ToneCase{"Mono1kHz", 44100, 1, 1000.0},
                                         ToneCase{"Mono1kHzAtTheMixersRate", 48000, 1, 1000.0}),
                         [](const testing::TestParamInfo<ToneCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
