#include "platform/files/whole_file.h"

#include <array>

namespace platform::internal {
namespace {

// A line ends only at CR LF, so anything after the last one may be a line cut short.
void KeepWholeLines(std::string& bytes) {
  const std::string::size_type lastEnd = bytes.rfind("\r\n");
  bytes.resize(lastEnd == std::string::npos ? 0 : lastEnd + 2);
}

}  // namespace

WholeFile ReadWholeLines(std::FILE* stream) {
  WholeFile file;
  std::array<char, 65536> chunk;
  std::size_t got = 0;
  do {
    got = std::fread(chunk.data(), 1, chunk.size(), stream);
    file.bytes.append(chunk.data(), got);
  } while (got == chunk.size());
  if (std::ferror(stream) != 0) {
    file.failedAfter = file.bytes.size();
    KeepWholeLines(file.bytes);
  }
  return file;
}

}  // namespace platform::internal
