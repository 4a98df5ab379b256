// How long a sound would play once decoded, told before it is decoded: a few
// kilobytes of file can claim hours of audio (silence compresses to almost
// nothing, and a WAV may claim one sample a second), which the mixer would
// convert into gigabytes.
#pragma once

#include <optional>
#include <string>

namespace platform::internal {

constexpr double kLongestSoundSeconds = 20 * 60;

// A RIFF WAVE file's length in seconds from its fmt and data chunks. A data
// chunk claiming more bytes than the file holds counts only the bytes that
// are there: no decoder can make more of it. Nothing when the file is no WAV
// or its header cannot be read.
std::optional<double> ReadWavSeconds(const std::string& path);

// The length of any sound: WAV from its header, every other format from what
// the mixer's music side reads of it without decoding. Nothing when neither
// can tell.
std::optional<double> ReadSoundSeconds(const std::string& path);

// True when the sound would play for longer than 20 minutes: such a file
// counts as one that failed to load.
bool SoundTooLongToLoad(const std::string& path);

}  // namespace platform::internal
