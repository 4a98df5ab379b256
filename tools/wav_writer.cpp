/*
 * Writes a 44-byte header and then the samples as 16-bit integers, low byte first; the sizes come
 * from the sample count up front, so the header is never revisited.
 */
#include "wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace {

void PutLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

bool WriteWav(const std::string& path, const std::vector<double>& samples) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  const std::uint32_t data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // Counts everything after this field: 4 bytes of WAVE, 24 of format chunk, 8 of data header,
  // then the samples.
  PutLittleEndian(out, 36 + data_bytes, 4);
  out.write("WAVEfmt ", 8);
  PutLittleEndian(out, 16, 4);               // format chunk size
  PutLittleEndian(out, 1, 2);                // PCM
  PutLittleEndian(out, 1, 2);                // mono
  PutLittleEndian(out, kSampleRate, 4);
  PutLittleEndian(out, kSampleRate * 2, 4);  // bytes per second
  PutLittleEndian(out, 2, 2);                // block align
  PutLittleEndian(out, 16, 2);               // bits per sample
  out.write("data", 4);
  PutLittleEndian(out, data_bytes, 4);
  for (double s : samples) {
    // Scaling by 32767 maps -1 to -32767, so both signs clip alike.
    const long q = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
    PutLittleEndian(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(q)) & 0xFFFF, 2);
  }
  return static_cast<bool>(out);
}
