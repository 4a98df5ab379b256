// Reading a text file whole for the line reader, without exceptions: a read
// error part-way ends the file after its last whole line.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace platform::internal {

struct WholeFile {
  std::string bytes;                      // after a failed read: up to and with the last CR LF before it
  std::optional<std::size_t> failedAfter;  // how many bytes came before a read failed
};

WholeFile ReadWholeLines(std::FILE* stream);

}  // namespace platform::internal
