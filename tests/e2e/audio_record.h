// What the game played, as SDL's "disk" audio driver writes it: the mixed
// output as raw samples in the mixer's format (16-bit, two channels
// interleaved, 48000 Hz for our game). Positions are frame indexes into one
// channel of the recording.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"

namespace e2e {

constexpr int kAudioRate = 48000;
constexpr int kAudioChannels = 2;
constexpr int kLeft = 0;
constexpr int kRight = 1;

using Samples = std::vector<std::int16_t>;

// Every channel, interleaved.
inline Samples ReadRawSamples(const std::filesystem::path& path) {
  const std::string bytes = ReadFile(path);
  Samples samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

inline Samples ReadChannel(const std::filesystem::path& path, int channel) {
  const Samples all = ReadRawSamples(path);
  Samples one;
  one.reserve(all.size() / kAudioChannels);
  for (std::size_t i = static_cast<std::size_t>(channel); i < all.size(); i += kAudioChannels) one.push_back(all[i]);
  return one;
}

// How many frames (a sample of each channel) the driver has written so far.
inline std::int64_t RecordedFrames(const std::filesystem::path& path) {
  std::error_code error;
  const auto bytes = std::filesystem::file_size(path, error);
  return error ? 0 : static_cast<std::int64_t>(bytes / (2 * kAudioChannels));
}

inline std::optional<std::size_t> FirstSound(const Samples& samples) {
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] != 0) return i;
  }
  return std::nullopt;
}

inline double Rms(const Samples& samples, std::size_t from, std::size_t count) {
  double sum = 0;
  for (std::size_t i = from; i < from + count; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  return std::sqrt(sum / static_cast<double>(count));
}

// RMS of the difference of two stretches of equal length.
inline double RmsOfDifference(const Samples& samples, std::size_t first, std::size_t second, std::size_t count) {
  double sum = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double difference = static_cast<double>(samples[first + i]) - samples[second + i];
    sum += difference * difference;
  }
  return std::sqrt(sum / static_cast<double>(count));
}

inline double Decibels(double level, double reference) { return 20.0 * std::log10(level / reference); }

// Where in [from, to) of the recording the source's first `length` samples
// begin: the best normalised correlation, so a second sound mixed over the
// source does not hide it.
inline std::size_t WhereSourceStarts(const Samples& recording, const Samples& source, std::size_t from,
                                     std::size_t to, std::size_t length) {
  std::size_t best = from;
  double bestScore = -1;
  for (std::size_t start = from; start < to && start + length <= recording.size(); ++start) {
    double dot = 0;
    double energy = 0;
    for (std::size_t i = 0; i < length; ++i) {
      dot += static_cast<double>(recording[start + i]) * source[i];
      energy += static_cast<double>(recording[start + i]) * recording[start + i];
    }
    const double score = energy > 0 ? dot / std::sqrt(energy) : 0;
    if (score > bestScore) {
      bestScore = score;
      best = start;
    }
  }
  return best;
}

}  // namespace e2e
