// "main1-1": the stage theme. D minor at 150 beats a minute, sixteen bars of a
// driving octave bass, a drum kit of noise and a bold lead over stabs.
#include "music.h"
#include "score.h"

namespace {

// The table is built on the first call and shared after that. ComposeStageTheme reads it as
// chords[bar] with no wrap-around, so it must keep at least sixteen entries, one for each bar.
const std::vector<Chord>& StageChords() {
  // Dm Bb C A, twice; then Bb C Dm Dm Gm Bb A A.
  static const std::vector<Chord> chords{
      {38, {62, 65, 69}}, {34, {62, 65, 70}}, {36, {60, 64, 67}}, {33, {61, 64, 69}},
      {38, {62, 65, 69}}, {34, {62, 65, 70}}, {36, {60, 64, 67}}, {33, {61, 64, 69}},
      {34, {62, 65, 70}}, {36, {60, 64, 67}}, {38, {62, 65, 69}}, {38, {62, 65, 69}},
      {31, {62, 67, 70}}, {34, {62, 65, 70}}, {33, {61, 64, 69}}, {33, {61, 64, 69}},
  };
  return chords;
}

// Play lays the steps end to end and knows nothing of bars, so timing rests on the lengths alone.
// Each row adds up to four beats, as in 1 + 1 + 1.5 + 0.5, and sixteen rows fill the 64 beats of
// the loop. A row that is too long or short would shift the rest of the tune against the chords.
const std::vector<Step>& StageMelody() {
  static const std::vector<Step> melody{
      {74, 1}, {77, 1}, {81, 1.5}, {79, 0.5},
      {77, 1.5}, {74, 0.5}, {77, 1}, {82, 1},
      {79, 1.5}, {76, 0.5}, {72, 1}, {76, 1},
      {76, 2}, {73, 1}, {69, 1},
      {74, 0.5}, {76, 0.5}, {77, 1}, {81, 1}, {86, 1},
      {84, 1}, {82, 0.5}, {81, 0.5}, {77, 2},
      {79, 1}, {81, 0.5}, {79, 0.5}, {76, 1}, {72, 1},
      {81, 3}, {kRest, 1},
      {kRest, 0.5}, {77, 0.5}, {82, 1}, {86, 1}, {84, 1},
      {84, 1.5}, {79, 0.5}, {76, 1}, {79, 1},
      {81, 2}, {77, 1}, {74, 1},
      {76, 0.5}, {77, 0.5}, {79, 0.5}, {81, 0.5}, {77, 1}, {74, 1},
      {79, 1.5}, {82, 0.5}, {86, 1}, {82, 1},
      {81, 1}, {77, 1}, {74, 1}, {77, 1},
      {76, 1}, {85, 1}, {81, 1}, {76, 1},
      {73, 2}, {76, 1}, {69, 1},
  };
  return melody;
}

}  // namespace

// At 150 beats a minute a beat lasts 0.4 seconds, so sixteen bars of four beats make a loop of
// 25.6 seconds.
std::vector<double> ComposeStageTheme() {
  constexpr int kBars = 16;
  Score score(150.0, kBars);

  Voice bass{Wave::kPulse, 0.25, 0.11, {0.003, 0.08, 0.55, 0.03}};
  bass.lowpass = 0.7;
  Voice stab{Wave::kPulse, 0.125, 0.035, {0.003, 0.1, 0.3, 0.06}};
  stab.lowpass = 0.5;
  Voice lead{Wave::kPulse, 0.5, 0.08, {0.01, 0.1, 0.7, 0.08}};
  lead.vibrato_depth = 0.1;
  lead.lowpass = 0.68;
  Voice kick{Wave::kSine, 0.5, 0.4, {0.001, 0.09, 0.0, 0.02}};
  kick.slide = -30;
  Voice snare{Wave::kNoise, 0.5, 0.16, {0.001, 0.12, 0.0, 0.03}};
  Voice snare_body{Wave::kTriangle, 0.5, 0.16, {0.001, 0.06, 0.0, 0.02}};
  snare_body.slide = -7;
  Voice hat{Wave::kNoise, 0.5, 0.05, {0.001, 0.025, 0.0, 0.01}};

  const auto& chords = StageChords();
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = chords[bar];
    const double start = bar * 4.0;
    // Even eighths play an octave above the chord root and odd ones two octaves above: a root of
    // 38 gives 50, 62, 50, 62. Each is held for 0.4 of its 0.5 beats, which keeps the repeats
    // apart.
    for (int eighth = 0; eighth < 8; ++eighth)
      score.Note(bass, start + eighth * 0.5, chord.root + 12 + (eighth % 2 ? 12 : 0), 0.4);
    for (double offbeat : {0.5, 1.5, 2.5, 3.5})
      for (double tone : chord.tones) score.Note(stab, start + offbeat, tone, 0.2);
    score.Note(kick, start, 48, 0.12);
    score.Note(kick, start + 2, 48, 0.12);
    score.Note(kick, start + 2.5, 48, 0.12);
    // Every eighth bar ends on a roll of snares that leads into the next phrase.
    const bool fill = bar % 8 == 7;
    score.Note(snare, start + 1.0, 100, 0.12);
    score.Note(snare_body, start + 1.0, 55, 0.06);
    // Bars 7 and 15 take this branch, so the second roll leads back to the start of the loop.
    if (fill) {
      for (int hit = 0; hit < 4; ++hit) {
        // The four hits rise through 0.55, 0.70, 0.85 and 1.0, so the last one has the gain of an
        // ordinary snare.
        const double louder = 0.55 + 0.15 * hit;
        // Score::Note takes no gain, so the roll is rendered and added to the track directly, a
        // quarter of a beat apart.
        score.Mix().Add(score.SampleAt(start + 3.0 + hit * 0.25),
                        RenderNote(snare, MidiFrequency(100), score.SecondsFor(0.1)), louder);
      }
    } else {
      score.Note(snare, start + 3.0, 100, 0.12);
      score.Note(snare_body, start + 3.0, 55, 0.06);
    }
    for (int eighth = 0; eighth < 8; ++eighth) score.Note(hat, start + eighth * 0.5, 122, 0.03);
  }
  score.Play(lead, 0, StageMelody(), 0.85);

  Track& mix = score.Mix();
  // The delay is 0.75 beats, or 0.3 seconds. Echo and clipping both change the peak, so the level
  // is set after them.
  mix.AddEcho(score.SampleAt(0.75), 0.18);
  mix.SoftClip(2.0);
  mix.NormalisePeak(DecibelsToLinear(-6.0));
  return mix.Samples();
}
