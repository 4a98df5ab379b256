// A tiny chiptune synthesiser: pulse, triangle and noise voices shaped by an
// envelope, mixed into a track. A looping track wraps every note that runs
// past its end round to its start, so the seam of the loop is seamless.
#pragma once

#include <cstdint>
#include <vector>

#include "wav_writer.h"

enum class Wave { kPulse, kTriangle, kSine, kSaw, kNoise };

struct Envelope {
  double attack = 0.005;   // seconds
  double decay = 0.05;     // seconds, down to sustain
  double sustain = 0.7;    // level 0..1
  double release = 0.05;   // seconds after the note's length
};

struct Voice {
  Wave wave = Wave::kPulse;
  double duty = 0.5;           // pulse width
  double volume = 0.3;
  Envelope envelope;
  double slide = 0.0;          // pitch change in semitones over the note
  double vibrato_depth = 0.0;  // semitones
  double vibrato_rate = 5.5;   // Hz
  double lowpass = 0.0;        // one-pole smoothing 0 (off) .. 0.95 (dull)
};

double MidiFrequency(double midi);

// One note: length in seconds before its release; the returned sound includes the release.
std::vector<double> RenderNote(const Voice& voice, double frequency, double length, std::uint32_t noise_seed = 1);

class Track {
 public:
  Track(std::size_t length, bool looping) : samples_(length, 0.0), looping_(looping) {}

  // Adds sound from sample start; wraps round when looping, else grows the track.
  void Add(std::size_t start, const std::vector<double>& sound, double gain = 1.0);
  // A quiet echo delayed by delay samples (wrapping when looping).
  void AddEcho(std::size_t delay, double gain);
  // Scales so that the largest sample reaches peak (linear, e.g. 0.5 for -6 dBFS).
  void NormalisePeak(double peak);
  // Rounds off the loudest moments (drum hits) so the body of the music can sit louder.
  void SoftClip(double drive);
  // Short fades at both ends, for one-shot effects only.
  void FadeEdges(std::size_t in, std::size_t out);

  const std::vector<double>& Samples() const { return samples_; }

 private:
  std::vector<double> samples_;
  bool looping_;
};

double DecibelsToLinear(double db);
