// The short effects. Menu sounds are bright blips; the ship's shot, which
// plays twelve times a second, is a soft 40 ms tick far below the music; the
// enemy shot is softer still in weight; the time stop is the one big sound.
#include <cmath>

#include "music.h"
#include "synth.h"

namespace {

std::vector<double> Finish(Track& track, double peak_db) {
  track.FadeEdges(22, 66);
  track.NormalisePeak(DecibelsToLinear(peak_db));
  return track.Samples();
}

std::size_t At(double seconds) { return static_cast<std::size_t>(seconds * kSampleRate); }

std::vector<double> Cursor() {
  Track t(1, false);
  Voice blip{Wave::kPulse, 0.25, 0.5, {0.002, 0.03, 0.0, 0.01}};
  blip.lowpass = 0.3;
  t.Add(0, RenderNote(blip, MidiFrequency(88), 0.035));
  return Finish(t, -13.0);
}

std::vector<double> Decide() {
  Track t(1, false);
  Voice blip{Wave::kPulse, 0.5, 0.5, {0.002, 0.05, 0.4, 0.05}};
  blip.lowpass = 0.4;
  t.Add(0, RenderNote(blip, MidiFrequency(81), 0.05));
  t.Add(At(0.055), RenderNote(blip, MidiFrequency(88), 0.09));
  return Finish(t, -14.0);
}

std::vector<double> Cancel() {
  Track t(1, false);
  Voice blip{Wave::kPulse, 0.25, 0.5, {0.002, 0.05, 0.4, 0.05}};
  blip.lowpass = 0.4;
  t.Add(0, RenderNote(blip, MidiFrequency(79), 0.05));
  t.Add(At(0.055), RenderNote(blip, MidiFrequency(72), 0.09));
  return Finish(t, -12.0);
}

// The time stop: a falling sweep that winds time down, a glassy chime that
// rings on, and a hush of noise drawn backwards.
std::vector<double> Freeze() {
  Track t(1, false);
  Voice sweep{Wave::kPulse, 0.5, 0.35, {0.005, 0.1, 0.8, 0.1}};
  sweep.slide = -36;
  sweep.lowpass = 0.6;
  t.Add(0, RenderNote(sweep, MidiFrequency(96), 0.45));
  Voice chime{Wave::kSine, 0.5, 0.4, {0.003, 0.2, 0.35, 0.8}};
  for (double partial : {91.0, 98.0, 103.0})
    t.Add(At(0.35), RenderNote(chime, MidiFrequency(partial), 0.3), partial == 91.0 ? 1.0 : 0.45);
  Voice hush{Wave::kNoise, 0.5, 0.12, {0.4, 0.01, 1.0, 0.02}};
  hush.lowpass = 0.5;
  t.Add(0, RenderNote(hush, MidiFrequency(120), 0.38));
  t.AddEcho(At(0.12), 0.3);
  return Finish(t, -9.0);
}

std::vector<double> ShipShot() {
  Track t(1, false);
  Voice tick{Wave::kTriangle, 0.5, 0.5, {0.001, 0.03, 0.0, 0.005}};
  tick.slide = -12;
  t.Add(0, RenderNote(tick, MidiFrequency(84), 0.033));
  Voice air{Wave::kNoise, 0.5, 0.25, {0.001, 0.02, 0.0, 0.005}};
  air.lowpass = 0.4;
  t.Add(0, RenderNote(air, MidiFrequency(118), 0.02));
  return Finish(t, -26.0);
}

std::vector<double> EnemyShot() {
  Track t(1, false);
  Voice pew{Wave::kPulse, 0.125, 0.5, {0.001, 0.045, 0.0, 0.005}};
  pew.slide = -10;
  pew.lowpass = 0.65;
  t.Add(0, RenderNote(pew, MidiFrequency(79), 0.05));
  return Finish(t, -23.0);
}

std::vector<double> EnemyDown() {
  Track t(1, false);
  Voice blast{Wave::kNoise, 0.5, 0.6, {0.001, 0.3, 0.0, 0.05}};
  blast.slide = -24;
  blast.lowpass = 0.35;
  t.Add(0, RenderNote(blast, MidiFrequency(110), 0.3, 77));
  Voice thump{Wave::kSine, 0.5, 0.6, {0.001, 0.15, 0.0, 0.03}};
  thump.slide = -20;
  t.Add(0, RenderNote(thump, MidiFrequency(55), 0.16));
  return Finish(t, -11.0);
}

}  // namespace

std::vector<NamedSound> MakeSoundEffects() {
  return {{"cursor", Cursor()},       {"decide", Decide()},     {"cansel", Cancel()},
          {"freeze08", Freeze()},     {"shot2", ShipShot()},    {"shi", EnemyShot()},
          {"enemy_dead", EnemyDown()}};
}
