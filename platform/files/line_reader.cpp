// The line reader. A file is read whole at open; lines end only at CR LF,
// which is dropped. A lone CR or LF is part of the line. A line longer than
// the buffer is cut at a character boundary and its rest is the next line. A
// zero byte ends a line too (nothing after it could be seen in a C string);
// reading goes on after it. A folder, or a file whose first read fails,
// cannot be opened; a read that fails later ends the file after its last
// whole line.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "platform/platform_internal.h"
#include "platform/files/whole_file.h"
#include "platform/system/host.h"

namespace platform {
namespace {

struct OpenFile {
  std::string bytes;
  std::size_t position = 0;
};

struct FileTable {
  std::map<int, OpenFile> files;
  int nextHandle = 1;
};

FileTable& GetFileTable() {
  static FileTable table;
  return table;
}

OpenFile* FindFile(int handle) {
  auto& files = GetFileTable().files;
  auto found = files.find(handle);
  return found == files.end() ? nullptr : &found->second;
}

bool IsUtf8Continuation(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

bool IsCrLfAt(const std::string& bytes, std::size_t at) {
  return at + 1 < bytes.size() && bytes[at] == '\r' && bytes[at + 1] == '\n';
}

// A line cut at `length` bytes from `start` must not split a character: when
// the byte after the cut continues a character, the cut moves back to where
// that character starts.
std::size_t CutAtCharacterStart(const std::string& bytes, std::size_t start, std::size_t length) {
  std::size_t cut = length;
  while (cut > 0 && IsUtf8Continuation(bytes[start + cut])) {
    --cut;
  }
  return cut > 0 ? cut : length;
}

struct Line {
  std::size_t length = 0;
  std::size_t next = 0;  // where the following line starts
};

Line FindLine(const std::string& bytes, std::size_t start, std::size_t maxLength) {
  std::size_t length = 0;
  while (true) {
    std::size_t at = start + length;
    if (at >= bytes.size()) {
      return {length, bytes.size()};
    }
    if (IsCrLfAt(bytes, at)) {
      return {length, at + 2};
    }
    if (bytes[at] == '\0') {
      return {length, at + 1};
    }
    if (length == maxLength) {
      std::size_t cut = CutAtCharacterStart(bytes, start, length);
      return {cut, start + cut};
    }
    ++length;
  }
}

}  // namespace

// C stdio rather than a stream: a failed read is an error flag here, where a
// file stream's buffer throws from under an iterator.
int OpenTextFile(const std::string& path) {
  std::FILE* stream = host::OpenFile(path, "rb");
  if (stream == nullptr) {
    return 0;
  }
  internal::WholeFile whole = internal::ReadWholeLines(stream);
  std::fclose(stream);
  if (whole.failedAfter && *whole.failedAfter == 0) {
    return 0;   // nothing could be read: a folder, for one
  }
  if (whole.failedAfter) {
    std::fprintf(stderr, "Lumen Drift Zero: reading %s failed after %zu bytes; it ends at its last whole line\n",
                 path.c_str(), *whole.failedAfter);
  }
  OpenFile file;
  file.bytes = std::move(whole.bytes);
  auto& table = GetFileTable();
  int handle = table.nextHandle++;
  table.files[handle] = std::move(file);
  return handle;
}

int IsEndOfFile(int handle) {
  const OpenFile* file = FindFile(handle);
  return file == nullptr || file->position >= file->bytes.size() ? 1 : 0;
}

int ReadLine(int handle, char* buffer, int bufferSize) {
  OpenFile* file = FindFile(handle);
  if (file == nullptr || buffer == nullptr || bufferSize < 2) {
    return -1;
  }
  buffer[0] = '\0';
  if (file->position >= file->bytes.size()) {
    return -1;
  }
  Line line = FindLine(file->bytes, file->position, static_cast<std::size_t>(bufferSize - 1));
  std::memcpy(buffer, file->bytes.data() + file->position, line.length);
  buffer[line.length] = '\0';
  file->position = line.next;
  return 0;
}

int CloseTextFile(int handle) {
  return GetFileTable().files.erase(handle) == 1 ? 0 : -1;
}

namespace internal {

void CloseAllTextFiles() {
  GetFileTable().files.clear();
}

}  // namespace internal
}  // namespace platform
