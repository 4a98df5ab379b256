// A committed sound's samples, read through SDL: our sounds are 16-bit mono
// PCM, and anything else reads as no samples.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace test_support {

struct MonoWav {
  std::vector<std::int16_t> samples;
  int rate = 0;
};

inline MonoWav LoadMonoWav(const std::string& path) {
  MonoWav wav;
  SDL_AudioSpec format{};
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  if (SDL_LoadWAV(path.c_str(), &format, &buffer, &bytes) == nullptr) return wav;
  if (format.format == AUDIO_S16LSB && format.channels == 1) {
    wav.samples.resize(bytes / 2);
    std::memcpy(wav.samples.data(), buffer, wav.samples.size() * 2);
    wav.rate = format.freq;
  }
  SDL_FreeWAV(buffer);
  return wav;
}

}  // namespace test_support
