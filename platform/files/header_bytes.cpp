/*
 * Opens a file once and hands out small pieces of it by absolute offset, so reads may come in any
 * order, and turns such bytes into numbers of either byte order.
 */
#include "platform/files/header_bytes.h"

#include <climits>

#include "platform/system/host.h"

namespace platform::internal {

HeaderBytes::HeaderBytes(const std::string& path) : file_(host::OpenFile(path, "rb")) {}

HeaderBytes::~HeaderBytes() {
  if (file_ != nullptr) {
    std::fclose(file_);
  }
}

std::optional<std::string> HeaderBytes::At(std::int64_t offset, std::size_t count) {
  // fseek takes a long, which is 32 bits on some systems: a header field
  // pointing further than that is not one we follow.
  if (file_ == nullptr || offset < 0 || offset > LONG_MAX || readsLeft_ <= 0 || count > bytesLeft_) {
    return std::nullopt;
  }
  // Both budgets are charged before the seek, so a read that fails is paid for too. The count
  // check above keeps the unsigned subtraction from wrapping.
  --readsLeft_;
  bytesLeft_ -= count;
  if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0) {
    return std::nullopt;
  }
  std::string bytes(count, '\0');
  if (std::fread(bytes.data(), 1, count, file_) != count) {
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::int64_t> HeaderBytes::Length() {
  if (file_ == nullptr || std::fseek(file_, 0, SEEK_END) != 0) {
    return std::nullopt;
  }
  const long length = std::ftell(file_);
  return length < 0 ? std::nullopt : std::optional<std::int64_t>(length);
}

// Bytes 01 02 give 258 here and 513 in LittleEndian. The unsigned char cast keeps a byte of 0x80
// or more from spreading its sign over the higher bits.
std::uint32_t BigEndian(const std::string& bytes, std::size_t pos, int width) {
  std::uint32_t value = 0;
  for (int i = 0; i < width; ++i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[pos + i]);
  }
  return value;
}

std::uint32_t LittleEndian(const std::string& bytes, std::size_t pos, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[pos + i]);
  }
  return value;
}

}  // namespace platform::internal
