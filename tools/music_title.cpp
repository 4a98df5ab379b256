// "opening": the title theme. A minor at 105 beats a minute, sixteen bars of
// a calm drifting melody over soft pads, rolling arpeggios and a round bass.
#include "music.h"
#include "score.h"

namespace {

const std::vector<Chord>& TitleChords() {
  // Am F C G Am F Dm E, twice.
  static const std::vector<Chord> chords{
      {45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {43, {55, 59, 62}},
      {45, {57, 60, 64}}, {41, {57, 60, 65}}, {50, {57, 62, 65}}, {40, {56, 59, 64}},
  };
  return chords;
}

const std::vector<Step>& TitleMelody() {
  static const std::vector<Step> melody{
      // First eight bars: the theme.
      {76, 2}, {74, 1}, {72, 1},
      {69, 3}, {72, 1},
      {67, 2}, {76, 1}, {74, 1},
      {74, 3}, {kRest, 1},
      {76, 1}, {81, 2}, {79, 1},
      {77, 2}, {76, 1}, {72, 1},
      {74, 2}, {77, 1}, {76, 1},
      {76, 2}, {74, 1}, {71, 1},
      // Second eight: the theme climbs.
      {84, 1}, {83, 0.5}, {81, 0.5}, {76, 2},
      {77, 1}, {81, 1}, {84, 2},
      {79, 1.5}, {76, 0.5}, {72, 1}, {76, 1},
      {74, 2}, {71, 1}, {74, 1},
      {81, 1.5}, {79, 0.5}, {76, 1}, {69, 1},
      {72, 1}, {77, 1}, {81, 2},
      {79, 1}, {77, 1}, {74, 1}, {77, 1},
      {76, 3}, {kRest, 1},
  };
  return melody;
}

}  // namespace

std::vector<double> ComposeTitleTheme() {
  constexpr int kBars = 16;
  Score score(105.0, kBars);

  Voice pad{Wave::kTriangle, 0.5, 0.10, {0.35, 0.4, 0.8, 0.5}};
  pad.vibrato_depth = 0.08;
  pad.vibrato_rate = 4.0;
  Voice arp{Wave::kPulse, 0.25, 0.05, {0.004, 0.18, 0.25, 0.12}};
  arp.lowpass = 0.55;
  Voice bass{Wave::kTriangle, 0.5, 0.26, {0.01, 0.3, 0.6, 0.15}};
  Voice lead{Wave::kPulse, 0.5, 0.085, {0.02, 0.15, 0.65, 0.18}};
  lead.vibrato_depth = 0.12;
  lead.vibrato_rate = 5.0;
  lead.lowpass = 0.7;
  Voice shimmer{Wave::kNoise, 0.5, 0.018, {0.002, 0.04, 0.0, 0.03}};

  const auto& chords = TitleChords();
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = chords[bar % chords.size()];
    const double start = bar * 4.0;
    for (double tone : chord.tones) score.Note(pad, start, tone, 3.6);
    score.Note(bass, start, chord.root, 1.8);
    score.Note(bass, start + 2, chord.root + (bar % 2 ? 7 : 12), 1.6);
    const double pattern[8] = {0, 1, 2, 3, 2, 1, 0, 1};
    for (int eighth = 0; eighth < 8; ++eighth) {
      const int index = static_cast<int>(pattern[eighth]);
      const double midi = index == 3 ? chord.tones[0] + 12 : chord.tones[index] + 12;
      score.Note(arp, start + eighth * 0.5, midi, 0.35);
    }
    // A faint brush on the off-beats.
    for (int beat = 0; beat < 4; ++beat) score.Note(shimmer, start + beat + 0.5, 118, 0.05);
  }
  score.Play(lead, 0, TitleMelody());

  Track& mix = score.Mix();
  mix.AddEcho(score.SampleAt(0.75), 0.22);
  mix.SoftClip(1.2);
  mix.NormalisePeak(DecibelsToLinear(-6.0));
  return mix.Samples();
}
