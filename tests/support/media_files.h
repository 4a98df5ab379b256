// Pictures and sounds made byte by byte, so that tests need no image or
// sound writer: an uncompressed 24-bit BMP and 16-bit PCM WAVs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace test_support {

namespace detail {

inline void PutLittleEndian(std::string* out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    out->push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  }
}

}  // namespace detail

// colorAt(x, y) gives 0xRRGGBB for each pixel, (0, 0) at the top left.
inline std::string MakeBmp(int width, int height, const std::function<std::uint32_t(int, int)>& colorAt) {
  const int rowBytes = (width * 3 + 3) / 4 * 4;
  const std::uint32_t pixelBytes = static_cast<std::uint32_t>(rowBytes * height);
  std::string bmp = "BM";
  detail::PutLittleEndian(&bmp, 54 + pixelBytes, 4);  // file size
  detail::PutLittleEndian(&bmp, 0, 4);                // reserved
  detail::PutLittleEndian(&bmp, 54, 4);               // pixel data offset
  detail::PutLittleEndian(&bmp, 40, 4);               // info header size
  detail::PutLittleEndian(&bmp, static_cast<std::uint32_t>(width), 4);
  detail::PutLittleEndian(&bmp, static_cast<std::uint32_t>(height), 4);  // positive: bottom row first
  detail::PutLittleEndian(&bmp, 1, 2);                // planes
  detail::PutLittleEndian(&bmp, 24, 2);               // bits per pixel
  detail::PutLittleEndian(&bmp, 0, 4);                // no compression
  detail::PutLittleEndian(&bmp, pixelBytes, 4);
  detail::PutLittleEndian(&bmp, 2835, 4);             // 72 dpi
  detail::PutLittleEndian(&bmp, 2835, 4);
  detail::PutLittleEndian(&bmp, 0, 4);
  detail::PutLittleEndian(&bmp, 0, 4);
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t rgb = colorAt(x, y);
      bmp.push_back(static_cast<char>(rgb & 0xFF));
      bmp.push_back(static_cast<char>((rgb >> 8) & 0xFF));
      bmp.push_back(static_cast<char>((rgb >> 16) & 0xFF));
    }
    bmp.append(static_cast<std::size_t>(rowBytes - width * 3), '\0');
  }
  return bmp;
}

inline std::string MakeSolidBmp(int width, int height, std::uint32_t rgb) {
  return MakeBmp(width, height, [rgb](int, int) { return rgb; });
}

// 16-bit PCM with the channels' samples interleaved, frame by frame.
inline std::string MakePcmWav(int sampleRate, int channels, const std::vector<std::int16_t>& samples) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string wav = "RIFF";
  detail::PutLittleEndian(&wav, 36 + dataBytes, 4);
  wav += "WAVEfmt ";
  detail::PutLittleEndian(&wav, 16, 4);               // fmt chunk size
  detail::PutLittleEndian(&wav, 1, 2);                // PCM
  detail::PutLittleEndian(&wav, static_cast<std::uint32_t>(channels), 2);
  detail::PutLittleEndian(&wav, static_cast<std::uint32_t>(sampleRate), 4);
  detail::PutLittleEndian(&wav, static_cast<std::uint32_t>(sampleRate * channels * 2), 4);
  detail::PutLittleEndian(&wav, static_cast<std::uint32_t>(channels * 2), 2);   // block align
  detail::PutLittleEndian(&wav, 16, 2);               // bits per sample
  wav += "data";
  detail::PutLittleEndian(&wav, dataBytes, 4);
  for (std::int16_t sample : samples) {
    detail::PutLittleEndian(&wav, static_cast<std::uint16_t>(sample), 2);
  }
  return wav;
}

// Forged headers: files that claim far more than they hold, as a hostile
// download might. The PNG is its signature and an IHDR chunk only.
inline std::string PngHeaderClaiming(std::uint32_t width, std::uint32_t height) {
  auto putBig = [](std::string* out, std::uint32_t value) {
    for (int i = 3; i >= 0; --i) out->push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  std::string png("\x89PNG\r\n\x1a\n", 8);
  putBig(&png, 13);
  png += "IHDR";
  putBig(&png, width);
  putBig(&png, height);
  png += std::string("\x08\x06\x00\x00\x00", 5);   // 8-bit RGBA
  putBig(&png, 0);                                    // the check sum is not what is being tried
  return png;
}

// A whole 1x1 BMP with its size fields replaced; a negative height runs top down.
inline std::string BmpClaiming(std::int32_t width, std::int32_t height) {
  std::string bmp = MakeSolidBmp(1, 1, 0x336699);
  std::string fields;
  detail::PutLittleEndian(&fields, static_cast<std::uint32_t>(width), 4);
  detail::PutLittleEndian(&fields, static_cast<std::uint32_t>(height), 4);
  return bmp.replace(18, 8, fields);
}

// A whole, decodable 8-bit mono WAV at one sample a second: 1300 samples play
// for 22 minutes, which a mixer at 22050 Hz would widen to 57 million.
inline std::string WavOfOneHertz(int sampleCount) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(sampleCount);
  std::string wav = "RIFF";
  detail::PutLittleEndian(&wav, 36 + dataBytes, 4);
  wav += "WAVEfmt ";
  detail::PutLittleEndian(&wav, 16, 4);
  detail::PutLittleEndian(&wav, 1, 2);   // PCM
  detail::PutLittleEndian(&wav, 1, 2);   // mono
  detail::PutLittleEndian(&wav, 1, 4);   // one sample a second
  detail::PutLittleEndian(&wav, 1, 4);
  detail::PutLittleEndian(&wav, 1, 2);
  detail::PutLittleEndian(&wav, 8, 2);
  wav += "data";
  detail::PutLittleEndian(&wav, dataBytes, 4);
  for (int i = 0; i < sampleCount; ++i) wav.push_back(static_cast<char>(i % 2 == 0 ? 0x90 : 0x70));
  return wav;
}

// A short square wave, long enough for any decoder to accept.
inline std::string MakeWav(int sampleCount = 2205, int sampleRate = 22050) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(sampleCount));
  for (int i = 0; i < sampleCount; ++i) {
    samples[static_cast<std::size_t>(i)] = (i / 50) % 2 == 0 ? 8000 : -8000;
  }
  return MakePcmWav(sampleRate, 1, samples);
}

// Bytes that no decoder takes for a picture or a sound.
inline std::string DamagedFile() { return "this is not a picture or a sound\r\n"; }

}  // namespace test_support
