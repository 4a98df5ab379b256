/*
 * Works on a whole file already held in a string and decodes no audio. SniffSound names the
 * format; PrepareWav and OggVorbisRefusal then read the rate and channel count at that format's
 * fixed offsets and pass both to ShapeRefusal. Neither looks at the leading marks again, so they
 * rely on the format having been told first. LengthRefusal instead works from the size of decoded
 * samples.
 */
#include "platform/audio/sound_header.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/files/untrusted_file.h"

namespace platform::internal {
namespace {

// Real WAVs carry a handful of chunks before their data; a file of thousands
// of padding chunks is not one.
constexpr int kMostChunksBeforeData = 64;

bool StartsWith(const std::string& bytes, std::size_t pos, std::string_view mark) {
  // The size test comes first because substr throws when pos lies beyond the end.
  return bytes.size() >= pos + mark.size() && std::string_view(bytes).substr(pos, mark.size()) == mark;
}

// An MPEG audio frame header of layer III with a bit rate and a sample rate
// it may have.
bool IsMp3Frame(const std::string& file) {
  if (file.size() < 4) {
    return false;
  }
  const auto b1 = static_cast<unsigned char>(file[1]);
  const auto b2 = static_cast<unsigned char>(file[2]);
  const bool sync = static_cast<unsigned char>(file[0]) == 0xFF && (b1 & 0xE0) == 0xE0;
  const bool versionKnown = ((b1 >> 3) & 3) != 1;
  const bool layerThree = ((b1 >> 1) & 3) == 1;
  // Bit rate index 15 and sample rate index 3 are the invalid ones. FF FB 90 passes: version bits
  // 3, layer bits 1, indexes 9 and 0.
  return sync && versionKnown && layerThree && (b2 >> 4) != 15 && ((b2 >> 2) & 3) != 3;
}

// The first Ogg page's packet: after the 27-byte page header and its table of segment lengths.
std::size_t FirstOggPacket(const std::string& file) {
  // Byte 26 counts the table's one-byte entries, so one segment puts the packet at 28. A shorter
  // file yields its own size, where no mark or header can fit.
  return file.size() > 26 ? 27 + static_cast<unsigned char>(file[26]) : file.size();
}

}  // namespace

SoundFormat SniffSound(const std::string& file) {
  if (StartsWith(file, 0, "RIFF") && StartsWith(file, 8, "WAVE")) return SoundFormat::kWav;
  if (StartsWith(file, 0, "OggS") && StartsWith(file, FirstOggPacket(file), "\x01vorbis")) {
    return SoundFormat::kOggVorbis;
  }
  if (StartsWith(file, 0, "ID3") || IsMp3Frame(file)) return SoundFormat::kMp3;
  return SoundFormat::kOther;
}

std::string ShapeRefusal(long long rate, long long channels) {
  if (rate < kLowestRate || rate > kHighestRate) {
    return "plays at " + std::to_string(rate) + " Hz, outside 4000 to 384000 Hz";
  }
  if (channels < 1 || channels > kMostChannels) {
    return "has " + std::to_string(channels) + " channels, outside 1 to 8";
  }
  return "";
}

std::string PrepareWav(std::string& file) {
  bool formatSeen = false;
  // Chunks follow one another, each padded to an even length.
  std::size_t offset = 12;
  // Up to 64 other chunks may pass; the 65th must be the data.
  for (int chunk = 0; chunk <= kMostChunksBeforeData; ++chunk) {
    if (offset + 8 > file.size()) {
      return kDamagedRefusal;
    }
    const std::uint32_t size = LittleEndian(file, offset + 4, 4);
    if (StartsWith(file, offset, "fmt ")) {
      if (offset + 24 > file.size()) {
        return kDamagedRefusal;
      }
      // Past the 8-byte chunk header, channels sit at byte 2 and the rate at byte 4.
      std::string refusal = ShapeRefusal(LittleEndian(file, offset + 12, 4), LittleEndian(file, offset + 10, 2));
      if (!refusal.empty()) {
        return refusal;
      }
      formatSeen = true;
    } else if (StartsWith(file, offset, "data")) {
      if (!formatSeen) {
        return kDamagedRefusal;
      }
      const std::size_t present = file.size() - (offset + 8);
      if (size > present) {
        // Fits 32 bits, being below size. With 1000 bytes present and 5000 claimed, E8 03 00 00 is
        // written.
        const auto cut = static_cast<std::uint32_t>(present);
        for (int i = 0; i < 4; ++i) {
          file[offset + 4 + i] = static_cast<char>((cut >> (8 * i)) & 0xFF);
        }
      }
      return "";
    }
    offset += 8 + std::size_t{size} + (size & 1);
  }
  return "has more than 64 chunks before its sound";
}

std::string OggVorbisRefusal(const std::string& file) {
  const std::size_t packet = FirstOggPacket(file);
  // The rate's four bytes end at packet byte 15.
  if (packet + 16 > file.size()) {
    return kDamagedRefusal;
  }
  return ShapeRefusal(LittleEndian(file, packet + 12, 4), static_cast<unsigned char>(file[packet + 11]));
}

std::string LengthRefusal(std::size_t bytes, int rate, int channels, int bytesPerSample) {
  // Both max calls avoid dividing by zero. At 48000 Hz, two channels and 2 bytes, 230400000 bytes
  // last exactly 1200 seconds and still pass.
  const double frames = static_cast<double>(bytes) / std::max(1, channels * bytesPerSample);
  if (frames / std::max(1, rate) > kLongestSoundSeconds) {
    return "plays for longer than 20 minutes";
  }
  return "";
}

}  // namespace platform::internal
