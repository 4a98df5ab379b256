// Which of the catalogues' sound formats a file holds, told by its first
// bytes, and what its header says of the sound before any decoder sees it:
// a few bytes can claim one sample a second for hours, which the mixer would
// convert into gigabytes. The same checks run again on what the decoder
// reports, so every system refuses the same files for the same reasons.
#pragma once

#include <cstddef>
#include <string>

namespace platform::internal {

constexpr double kLongestSoundSeconds = 20 * 60;
constexpr int kLowestRate = 4000;
constexpr int kHighestRate = 384000;
constexpr int kMostChannels = 8;

enum class SoundFormat { kWav, kOggVorbis, kMp3, kOther };

SoundFormat SniffSound(const std::string& file);

// Why a sound of this rate and channel count is refused; empty when it is not.
std::string ShapeRefusal(long long rate, long long channels);

// A RIFF WAVE file's chunks walked to its data: its fmt is held to the
// shape above, and a data chunk claiming more than the file holds is cut,
// in this copy, to what is there, so no decoder allocates what it claims.
// Why it is refused; empty when it may be decoded.
std::string PrepareWav(std::string& file);

// An Ogg Vorbis file's identification header held to the shape above.
std::string OggVorbisRefusal(const std::string& file);

// Why decoded samples of this many bytes, in the given layout, are refused:
// longer than 20 minutes. Empty when they are not.
std::string LengthRefusal(std::size_t bytes, int rate, int channels, int bytesPerSample);

}  // namespace platform::internal
