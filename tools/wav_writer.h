// Mono 16-bit PCM WAV files: plain enough for every mixer, and byte-exact.
#pragma once

#include <string>
#include <vector>

constexpr int kSampleRate = 48000;  // the mixer's own rate: no resampling at load

// Samples in [-1, 1]; anything beyond is clipped.
bool WriteWav(const std::string& path, const std::vector<double>& samples);
