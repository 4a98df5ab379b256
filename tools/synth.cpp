/*
 * Renders single notes as sample buffers and mixes them into a track. RenderNote steps an
 * oscillator one sample at a time, smooths its output and shapes it with the envelope; Track::Add
 * then sums such buffers at sample offsets. AddEcho, NormalisePeak, SoftClip and FadeEdges rework
 * whatever the track holds when called, so notes added afterwards miss their effect.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

double MidiFrequency(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

double DecibelsToLinear(double db) { return std::pow(10.0, db / 20.0); }

namespace {

// Release starts from the level held at length, so a note cut off mid-attack fades without a jump:
// with attack 0.005 and length 0.0025 it falls from 0.5. A zero attack or decay skips its branch
// and its division.
double EnvelopeLevel(const Envelope& e, double t, double length) {
  auto held = [&e](double time) {
    if (time < e.attack) return time / e.attack;
    if (time < e.attack + e.decay) return 1.0 - (1.0 - e.sustain) * (time - e.attack) / e.decay;
    return e.sustain;
  };
  if (t < length) return held(t);
  const double at_release = held(length);
  const double r = (t - length) / e.release;
  return r >= 1.0 ? 0.0 : at_release * (1.0 - r);
}

double Oscillator(Wave wave, double phase, double duty, std::uint32_t& lfsr, double& noise_hold, double& last_phase) {
  switch (wave) {
    // Duty 0.25 gives levels 1.5 and -0.5, which average to zero over a cycle.
    case Wave::kPulse:
      // Centred on zero whatever the width, so notes start and end without a thump.
      return (phase < duty ? 1.0 : -1.0) - (2.0 * duty - 1.0);
    case Wave::kTriangle:
      return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    case Wave::kSine:
      return std::sin(2.0 * M_PI * phase);
    case Wave::kSaw:
      return 2.0 * phase - 1.0;
    case Wave::kNoise:
      // A new random level each time the phase wraps: pitched noise like old sound chips.
      if (phase < last_phase) {
        lfsr ^= lfsr << 13;
        lfsr ^= lfsr >> 17;
        lfsr ^= lfsr << 5;
        noise_hold = (lfsr & 0xFFFF) / 32767.5 - 1.0;
      }
      last_phase = phase;
      return noise_hold;
  }
  return 0.0;
}

}  // namespace

std::vector<double> RenderNote(const Voice& voice, double frequency, double length, std::uint32_t noise_seed) {
  const std::size_t count = static_cast<std::size_t>((length + voice.envelope.release) * kSampleRate);
  std::vector<double> sound(count);
  double phase = 0.0, smoothed = 0.0, noise_hold = 0.0, last_phase = 0.0;
  // Xorshift never leaves zero, so a zero seed becomes 1.
  std::uint32_t lfsr = noise_seed ? noise_seed : 1;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double progress = std::min(1.0, t / std::max(length, 1e-6));
    const double bend = voice.slide * progress + voice.vibrato_depth * std::sin(2 * M_PI * voice.vibrato_rate * t);
    const double f = frequency * std::pow(2.0, bend / 12.0);
    const double raw = Oscillator(voice.wave, phase, voice.duty, lfsr, noise_hold, last_phase);
    smoothed = voice.lowpass > 0 ? smoothed * voice.lowpass + raw * (1.0 - voice.lowpass) : raw;
    sound[i] = smoothed * voice.volume * EnvelopeLevel(voice.envelope, t, length);
    phase += f / kSampleRate;
    // The oscillator needs a phase from 0 up to 1, and noise takes the wrap as its cue for a new
    // level.
    phase -= std::floor(phase);
  }
  return sound;
}

void Track::Add(std::size_t start, const std::vector<double>& sound, double gain) {
  // Growing first means the modulo below wraps only in a looping track: 20 samples added at 90 of
  // 100 fill 90..99, then 0..9.
  if (!looping_ && start + sound.size() > samples_.size()) samples_.resize(start + sound.size(), 0.0);
  for (std::size_t i = 0; i < sound.size(); ++i) samples_[(start + i) % samples_.size()] += sound[i] * gain;
}

void Track::AddEcho(std::size_t delay, double gain) {
  // The copy keeps the echo from feeding on itself.
  const std::vector<double> dry = samples_;
  const std::size_t n = dry.size();
  if (!looping_) samples_.resize(n + delay, 0.0);
  for (std::size_t i = 0; i < n; ++i) samples_[(i + delay) % samples_.size()] += dry[i] * gain;
}

void Track::NormalisePeak(double peak) {
  double largest = 0.0;
  for (double s : samples_) largest = std::max(largest, std::abs(s));
  if (largest <= 0.0) return;
  for (double& s : samples_) s *= peak / largest;
}

void Track::SoftClip(double drive) {
  // With the peak at 1, the curve's output stays within -1..1; drive 2 lifts 0.5 to about 0.79.
  NormalisePeak(1.0);
  for (double& s : samples_) s = std::tanh(drive * s) / std::tanh(drive);
}

void Track::FadeEdges(std::size_t in, std::size_t out) {
  const std::size_t n = samples_.size();
  for (std::size_t i = 0; i < std::min(in, n); ++i) samples_[i] *= static_cast<double>(i) / in;
  for (std::size_t i = 0; i < std::min(out, n); ++i) samples_[n - 1 - i] *= static_cast<double>(i) / out;
}
