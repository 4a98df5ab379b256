// Reading the first few fields of a file without trusting it: each read is
// small, their number is capped, and a file that ends early simply reads as
// nothing. Used to look at a picture's or a sound's header before a decoder
// is let loose on the whole file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace platform::internal {

class HeaderBytes {
 public:
  // The file stays open while the reader lives.
  explicit HeaderBytes(const std::string& path);
  ~HeaderBytes();
  HeaderBytes(const HeaderBytes&) = delete;
  HeaderBytes& operator=(const HeaderBytes&) = delete;

  bool IsOpen() const { return file_ != nullptr; }
  // count bytes from offset; nothing when the file is shorter, a read fails
  // or the reader has spent its budget of reads or bytes.
  std::optional<std::string> At(std::int64_t offset, std::size_t count);
  // The file's length in bytes; nothing when it cannot be told.
  std::optional<std::int64_t> Length();

 private:
  std::FILE* file_ = nullptr;
  int readsLeft_ = 4096;
  std::size_t bytesLeft_ = 64 * 1024;
};

// Fields of either byte order at pos of bytes; the caller has checked the length.
std::uint32_t BigEndian(const std::string& bytes, std::size_t pos, int width);
std::uint32_t LittleEndian(const std::string& bytes, std::size_t pos, int width);

}  // namespace platform::internal
