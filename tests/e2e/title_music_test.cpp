// The title music after a visit to the ranking, as a player hears it: the
// game's mixed output is recorded through SDL's disk audio driver, and the
// music's level over the same eight seconds of the tune is compared before
// and after the visit. A second copy out of step would raise it by about
// 3 dB and would no longer match the first hearing sample for sample.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

#include "e2e/audio_record.h"
#include "e2e/play_session.h"
#include "e2e/screen_judges.h"
#include "support/mono_wav.h"

namespace e2e {
namespace {

constexpr std::size_t kSecond = kAudioRate;
// Past the start of the tune, and how much of it is compared.
constexpr std::size_t kSkip = kSecond / 2;
constexpr std::size_t kWindow = 8 * kSecond;

class E2eTitleMusic : public PlaySession {
 protected:
  fs::path Recording() const { return scratch.Root() / "output.raw"; }

  // Until the driver has written `frames`; false on timeout or an early exit.
  bool RecordedUpTo(std::int64_t frames, double seconds) {
    return WaitFor([&] { return !game->Running() || RecordedFrames(Recording()) >= frames; }, seconds) &&
           game->Running();
  }
};

Samples LoadOpening() {
  const test_support::MonoWav wav =
      test_support::LoadMonoWav((SourceDir() / "resource" / "music" / "opening.wav").string());
  return wav.rate == kAudioRate ? wav.samples : Samples{};
}

TEST_F(E2eTitleMusic, PlaysAtSingleLevelAfterAVisitToTheRanking) {
  const Samples opening = LoadOpening();
  ASSERT_GT(opening.size(), kSkip + kWindow) << "opening.wav: 16-bit mono at the mixer's rate, longer than the window";
  const std::size_t openingLead = FirstSound(opening).value_or(0);

  CopyOurResources(GameFolder());
  StartGame({{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", Recording().string()}});
  ASSERT_TRUE(Sees(ShowsLogo, 15)) << "no logo";
  keys->Press("z");
  ASSERT_TRUE(Sees([](const Picture& p) { return ShowsTitle(p, 0); })) << "no title";

  // The logo is silent: the first sound is the tune's start.
  std::optional<std::size_t> firstSound;
  ASSERT_TRUE(WaitFor([&] { return (firstSound = FirstSound(ReadChannel(Recording(), kLeft))).has_value(); }, 10))
      << "nothing recorded; is SDL's disk audio driver there?\n" << game->Stderr();
  const std::size_t firstStart = *firstSound - openingLead;
  ASSERT_TRUE(RecordedUpTo(static_cast<std::int64_t>(firstStart + kSkip + kWindow + kSecond), 30));

  keys->Press("Down");
  ASSERT_TRUE(Sees([](const Picture& p) { return ShowsTitle(p, 1); }));
  keys->Press("z");
  ASSERT_TRUE(Sees(ShowsRanking)) << "no ranking";
  const std::int64_t leaving = RecordedFrames(Recording());
  keys->Press("x");
  ASSERT_TRUE(Sees([](const Picture& p) { return ShowsTitle(p, 0); })) << "no title after the ranking";
  const std::int64_t back = RecordedFrames(Recording());
  ASSERT_TRUE(RecordedUpTo(back + static_cast<std::int64_t>(kSkip + kWindow + 2 * kSecond), 30));
  game->Terminate();
  game->WaitForExit(20);

  const Samples recording = ReadChannel(Recording(), kLeft);
  const std::size_t searchFrom = static_cast<std::size_t>(std::max<std::int64_t>(0, leaving - kSecond));
  const std::size_t secondStart =
      WhereSourceStarts(recording, opening, searchFrom, static_cast<std::size_t>(back) + kSecond, kSecond / 5);
  ASSERT_GE(recording.size(), secondStart + kSkip + kWindow);

  const double before = Rms(recording, firstStart + kSkip, kWindow);
  const double after = Rms(recording, secondStart + kSkip, kWindow);
  const double change = Decibels(after, before);
  const double difference = RmsOfDifference(recording, firstStart + kSkip, secondStart + kSkip, kWindow);
  std::printf("title music: tune started at %.3f s and again at %.3f s of the recording; RMS over 8 s from 0.5 s "
              "into the tune: %.1f before the ranking, %.1f after (%+.2f dB); RMS of the difference of the two "
              "hearings %.1f\n",
              static_cast<double>(firstStart) / kAudioRate, static_cast<double>(secondStart) / kAudioRate, before,
              after, change, difference);
  EXPECT_GT(before, 300.0) << "the title music is barely audible";
  EXPECT_LT(std::abs(change), 1.0) << "the music after the ranking is not at the level it had before";
  EXPECT_LT(difference, before / 10) << "the music after the ranking is not the tune from its start alone";
}

}  // namespace
}  // namespace e2e
