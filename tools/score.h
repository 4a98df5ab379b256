// Writing music as lists of notes: a note is a MIDI pitch (or a rest) and a
// length in beats, laid end to end from a starting beat.
#pragma once

#include <cstddef>
#include <vector>

#include "synth.h"

constexpr double kRest = -1.0;

struct Step {
  double midi = kRest;
  double beats = 1.0;
};

struct Chord {
  double root = 0;                 // bass note
  std::vector<double> tones;       // three chord tones, low to high
};

class Score {
 public:
  Score(double bpm, int bars) : samples_per_beat_(kSampleRate * 60.0 / bpm), track_(SampleAt(bars * 4.0), true) {}

  std::size_t SampleAt(double beat) const { return static_cast<std::size_t>(beat * samples_per_beat_ + 0.5); }
  double SecondsFor(double beats) const { return beats * samples_per_beat_ / kSampleRate; }

  // Plays steps one after the other from beat start, each held for legato of its length.
  void Play(const Voice& voice, double start, const std::vector<Step>& steps, double legato = 0.9);
  void Note(const Voice& voice, double beat, double midi, double beats);

  Track& Mix() { return track_; }

 private:
  double samples_per_beat_;
  Track track_;
};
