#include "platform/audio/sound_length.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>

#include "platform/files/header_bytes.h"

namespace platform::internal {
namespace {

constexpr std::uint32_t kPcm = 1;
constexpr std::uint32_t kMicrosoftAdpcm = 2;
constexpr std::uint32_t kImaAdpcm = 0x11;

struct WavFormat {
  std::uint32_t encoding = 0;
  std::uint32_t channels = 0;
  std::uint32_t rate = 0;
  std::uint32_t blockBytes = 0;
};

// Frames the data's bytes hold. Compressed ADPCM holds at most two samples a
// byte; every other encoding SDL reads holds one frame a block.
std::int64_t FramesIn(std::int64_t dataBytes, const WavFormat& format) {
  if (format.encoding == kMicrosoftAdpcm || format.encoding == kImaAdpcm) {
    return dataBytes * 2 / std::max<std::uint32_t>(format.channels, 1);
  }
  return dataBytes / std::max<std::uint32_t>(format.blockBytes, 1);
}

}  // namespace

std::optional<double> ReadWavSeconds(const std::string& path) {
  HeaderBytes file(path);
  const std::optional<std::int64_t> length = file.Length();
  std::optional<std::string> riff = file.At(0, 12);
  if (!length || !riff || riff->compare(0, 4, "RIFF") != 0 || riff->compare(8, 4, "WAVE") != 0) {
    return std::nullopt;
  }
  std::optional<WavFormat> format;
  // Chunks follow one another, each padded to an even length; the reader's
  // budget bounds a file of endless tiny chunks.
  for (std::int64_t offset = 12;;) {
    std::optional<std::string> chunk = file.At(offset, 8);
    if (!chunk) {
      return std::nullopt;
    }
    const std::int64_t size = LittleEndian(*chunk, 4, 4);
    if (chunk->compare(0, 4, "fmt ") == 0) {
      std::optional<std::string> fields = file.At(offset + 8, 16);
      if (!fields) {
        return std::nullopt;
      }
      format = WavFormat{LittleEndian(*fields, 0, 2), LittleEndian(*fields, 2, 2), LittleEndian(*fields, 4, 4),
                         LittleEndian(*fields, 12, 2)};
    } else if (chunk->compare(0, 4, "data") == 0) {
      if (!format || format->rate == 0) {
        return std::nullopt;
      }
      const std::int64_t present = std::clamp<std::int64_t>(*length - (offset + 8), 0, size);
      return static_cast<double>(FramesIn(present, *format)) / format->rate;
    }
    offset += 8 + size + (size & 1);
  }
}

std::optional<double> ReadSoundSeconds(const std::string& path) {
  if (std::optional<double> seconds = ReadWavSeconds(path)) {
    return seconds;
  }
  // Opening it as music reads its headers (and, for Ogg, the last page's
  // position) without decoding the audio.
  Mix_Music* music = Mix_LoadMUS(path.c_str());
  if (music == nullptr) {
    return std::nullopt;
  }
  const double seconds = Mix_MusicDuration(music);
  Mix_FreeMusic(music);
  return seconds >= 0 ? std::optional<double>(seconds) : std::nullopt;
}

bool SoundTooLongToLoad(const std::string& path) {
  const std::optional<double> seconds = ReadSoundSeconds(path);
  return seconds && *seconds > kLongestSoundSeconds;
}

}  // namespace platform::internal
