// The committed sounds: every name the game plays exists, music loops without
// a click at its seam and sits above the effects, the rapid-fire effects are
// short and soft, and all of resource/ stays small.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "assets/committed_resources.h"
#include "support/mono_wav.h"

namespace {

struct Level {
  std::vector<double> samples;  // mono, -1..1
  int rate = 0;
  double peak_db = -200;
  double rms_db = -200;
  double seconds = 0;
};

// Reads a committed WAV through SDL; our files are mono 16-bit PCM.
Level Measure(const std::string& name) {
  Level level;
  const auto path = (assets_test::ResourceDir() / "music" / (name + ".wav")).string();
  const test_support::MonoWav wav = test_support::LoadMonoWav(path);
  for (std::int16_t sample : wav.samples) level.samples.push_back(sample / 32768.0);
  level.rate = wav.rate;
  double peak = 0, energy = 0;
  for (double s : level.samples) {
    peak = std::max(peak, std::abs(s));
    energy += s * s;
  }
  if (!level.samples.empty()) {
    level.peak_db = 20 * std::log10(std::max(peak, 1e-9));
    level.rms_db = 10 * std::log10(std::max(energy / level.samples.size(), 1e-18));
    level.seconds = static_cast<double>(level.samples.size()) / level.rate;
  }
  return level;
}

const char* const kMusic[] = {"opening", "main1-1"};
const char* const kEffects[] = {"cursor", "decide", "cansel", "freeze08", "shot2", "shi", "enemy_dead"};

TEST(CommittedSounds, EveryNameTheGamePlaysIsAReadableMonoWav) {
  std::vector<const char*> names(std::begin(kMusic), std::end(kMusic));
  names.insert(names.end(), std::begin(kEffects), std::end(kEffects));
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const Level level = Measure(name);
    ASSERT_FALSE(level.samples.empty()) << SDL_GetError();
    EXPECT_GE(level.rate, 22050);
  }
}

TEST(CommittedSounds, MusicLoopsAtAComfortableLevelWithoutAClickAtTheSeam) {
  for (const char* name : kMusic) {
    SCOPED_TRACE(name);
    const Level music = Measure(name);
    ASSERT_GT(music.samples.size(), 1000u);
    EXPECT_GT(music.seconds, 15.0);
    EXPECT_LE(music.peak_db, -3.0) << "no clipping headroom";
    EXPECT_GE(music.peak_db, -9.0) << "too quiet";
    // The jump from the last sample back to the first is no larger than an ordinary step.
    std::vector<double> steps;
    for (size_t i = 1; i < music.samples.size(); ++i) steps.push_back(std::abs(music.samples[i] - music.samples[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    const double ordinary = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::abs(music.samples.back() - music.samples.front()), ordinary);
  }
}

TEST(CommittedSounds, EffectsAreQuieterThanTheMusicAndStartAndEndInSilence) {
  double quietest_music = 0;
  for (const char* name : kMusic) quietest_music = std::min(quietest_music, Measure(name).rms_db);
  for (const char* name : kEffects) {
    SCOPED_TRACE(name);
    const Level effect = Measure(name);
    ASSERT_FALSE(effect.samples.empty());
    EXPECT_LT(effect.rms_db, quietest_music);
    EXPECT_LE(effect.peak_db, -6.0);
    EXPECT_LT(effect.seconds, 2.0);
    EXPECT_LT(std::abs(effect.samples.front()), 0.01);
    EXPECT_LT(std::abs(effect.samples.back()), 0.01);
  }
}

// "shot2" plays twelve times a second and "shi" six times a second per enemy.
TEST(CommittedSounds, RapidFireEffectsAreShortAndSoft) {
  const Level shot = Measure("shot2");
  EXPECT_LE(shot.seconds, 0.06);
  EXPECT_LE(shot.peak_db, -20.0);
  const Level enemy_shot = Measure("shi");
  EXPECT_LE(enemy_shot.seconds, 0.1);
  EXPECT_LE(enemy_shot.peak_db, -20.0);
}

TEST(CommittedResources, AllOfResourceOutsideConfigStaysUnderEightMebibytes) {
  std::uintmax_t total = 0;
  for (const char* folder : {"image", "music", "stage"})
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets_test::ResourceDir() / folder))
      if (entry.is_regular_file()) total += entry.file_size();
  EXPECT_GT(total, 0u);
  EXPECT_LT(total, 8u * 1024 * 1024);
}

}  // namespace
