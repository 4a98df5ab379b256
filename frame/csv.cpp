#include "frame/csv.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include "platform/platform.h"

std::vector<std::string> Split(std::string text, std::string separator) {
  std::vector<std::string> pieces;
  std::string rest = std::move(text);
  if (separator.empty()) {
    // Nothing to cut at: the whole text is one piece.
    if (!rest.empty()) {
      pieces.push_back(rest);
    }
    return pieces;
  }
  std::string::size_type at;
  while ((at = rest.find(separator)) != std::string::npos) {
    if (at > 0) {
      pieces.push_back(rest.substr(0, at));
    }
    rest = rest.substr(at + separator.size());
  }
  if (!rest.empty()) {
    pieces.push_back(rest);
  }
  return pieces;
}

int CSV::Load(const char* path, std::string separator) {
  const int file = platform::OpenTextFile(path);
  if (file == 0) {
    return 0;
  }
  // One line buffer a thread for every file it loads: a fresh 64 KiB for
  // each file cost more than reading a short file does.
  constexpr int kLineBufferSize = 65536;
  thread_local std::vector<char> buffer(kLineBufferSize);
  while (!platform::IsEndOfFile(file)) {
    buffer[0] = '\0';
    if (platform::ReadLine(file, buffer.data(), kLineBufferSize) != 0) {
      break;   // a reader that cannot go on must not spin here
    }
    std::string line(buffer.data());
    if (line.empty()) {
      continue;
    }
    rows.push_back(Split(line, separator));
  }
  platform::CloseTextFile(file);
  return 1;
}

int CSV::GetRowCount() const { return static_cast<int>(rows.size()); }

std::string CSV::GetString(int row, int column) const {
  if (row < 0 || row >= GetRowCount()) {
    return "";
  }
  const std::vector<std::string>& fields = rows[row];
  if (column < 0 || column >= static_cast<int>(fields.size())) {
    return "";
  }
  return fields[column];
}

// atoi's reading, but a number beyond the int range saturates instead of
// being undefined.
int CSV::GetInt(int row, int column) const {
  const std::string field = GetString(row, column);
  const long value = std::strtol(field.c_str(), nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// strtod, not atof: Windows' atof does not read "nan" or "inf".
double CSV::GetDouble(int row, int column) const { return std::strtod(GetString(row, column).c_str(), nullptr); }
