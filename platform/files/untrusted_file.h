// A picture or sound file from the resource folders, read whole into memory
// before any decoder sees it: anyone may have put it there, so it is opened
// only when it is a regular file, never waited on, and never read past a
// size no picture or sound of ours comes near.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::internal {

// 256 MiB: ten times the largest picture a 16384-pixel texture holds as a
// PNG, and over twenty minutes of 48 kHz stereo WAV.
constexpr std::int64_t kLargestFileBytes = std::int64_t{256} << 20;

// What a file that is none of the formats it claims, or that its decoder
// cannot read, is told to be.
inline constexpr const char* kDamagedRefusal = "is damaged";

struct UntrustedFile {
  std::string bytes;
  std::string refusal;   // why it was not read: empty when it was
};

UntrustedFile ReadUntrustedFile(const std::string& path);

// Fields of either byte order at pos; the caller has checked the length.
std::uint32_t BigEndian(const std::string& bytes, std::size_t pos, int width);
std::uint32_t LittleEndian(const std::string& bytes, std::size_t pos, int width);

// The one line a refused file gets on standard error, naming it and why:
// "Lumen Drift Zero: <path> <reason>; it is not loaded". Each path and
// reason is told once however often the game asks for the file.
void ReportRefusedFile(const std::string& path, const std::string& reason);

}  // namespace platform::internal
