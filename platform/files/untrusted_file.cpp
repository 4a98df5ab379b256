/*
 * Reads a file whole, a chunk at a time, and hands back either its bytes or the reason for
 * refusing it. Callers must look at the refusal, since an empty file also yields no bytes. Two
 * helpers assemble integers from such bytes, and the last function prints each refusal once.
 */
#include "platform/files/untrusted_file.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <utility>

#include "platform/system/host.h"

namespace platform::internal {

UntrustedFile ReadUntrustedFile(const std::string& path) {
  UntrustedFile file;
  bool notRegular = false;
  std::FILE* stream = host::OpenRegularFile(path, &notRegular);
  if (stream == nullptr) {
    file.refusal = notRegular ? "is not a regular file" : "cannot be opened";
    return file;
  }
  // One byte past the bound tells a file that is too large from one that
  // is just large enough, without trusting a size the system reports.
  std::string& bytes = file.bytes;
  constexpr std::size_t kChunk = std::size_t{1} << 20;
  std::size_t got = 0;
  // A full chunk means more may follow. At exactly 256 MiB the loop runs once more, so up to 257
  // MiB is held.
  do {
    const std::size_t before = bytes.size();
    bytes.resize(before + kChunk);
    got = std::fread(bytes.data() + before, 1, kChunk, stream);
    bytes.resize(before + got);
  } while (got == kChunk && static_cast<std::int64_t>(bytes.size()) <= kLargestFileBytes);
  const bool failed = std::ferror(stream) != 0;
  std::fclose(stream);
  if (static_cast<std::int64_t>(bytes.size()) > kLargestFileBytes) {
    file.refusal = "is larger than 256 MiB";
  } else if (failed) {
    file.refusal = "cannot be read";
  }
  if (!file.refusal.empty()) {
    // Swapping frees the buffer at once; clear() could keep its capacity.
    std::string().swap(bytes);
  }
  return file;
}

std::uint32_t BigEndian(const std::string& bytes, std::size_t pos, int width) {
  std::uint32_t value = 0;
  for (int i = 0; i < width; ++i) {
    // Without the cast, bytes from 0x80 up could sign-extend over the higher bits. Bytes 01 02
    // give 258 here, 513 in LittleEndian.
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

void ReportRefusedFile(const std::string& path, const std::string& reason) {
  static std::mutex mutex;
  static std::set<std::pair<std::string, std::string>> told;
  std::lock_guard lock(mutex);
  if (told.emplace(path, reason).second) {
    std::fprintf(stderr, "Lumen Drift Zero: %s %s; it is not loaded\n", path.c_str(), reason.c_str());
  }
}

}  // namespace platform::internal
