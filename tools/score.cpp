/*
 * Places notes on the track by beat; Play moves through the steps and hands all but the rests to
 * Note.
 */
#include "score.h"

void Score::Note(const Voice& voice, double beat, double midi, double beats) {
  // The seed follows the start position, so it repeats from run to run.
  const auto seed = static_cast<std::uint32_t>(SampleAt(beat) + 1);
  track_.Add(SampleAt(beat), RenderNote(voice, MidiFrequency(midi), SecondsFor(beats), seed));
}

void Score::Play(const Voice& voice, double start, const std::vector<Step>& steps, double legato) {
  double beat = start;
  for (const Step& step : steps) {
    if (step.midi != kRest) Note(voice, beat, step.midi, step.beats * legato);
    // Legato shortens only the sound, never the advance.
    beat += step.beats;
  }
}
