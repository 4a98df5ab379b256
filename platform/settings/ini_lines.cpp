/*
 * Splits an INI text into numbered lines and sorts them into entries and lines that are not INI.
 * SplitLines does the cutting, so that ScanIniLines can take line numbers straight from the
 * vector's index. The scan goes once from top to bottom, because a section name holds for the
 * lines below it until the next header.
 */
#include "platform/settings/ini_lines.h"

#include <algorithm>
#include <cctype>

namespace platform::internal {
namespace {

constexpr char kUtf8Signature[] = "\xEF\xBB\xBF";

std::string Trimmed(const std::string& text) {
  // The unsigned char matters: isspace is undefined for a negative char, which a UTF-8 byte can
  // be.
  const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
  auto begin = std::find_if_not(text.begin(), text.end(), isSpace);
  auto end = std::find_if_not(text.rbegin(), text.rend(), isSpace).base();
  // In a blank text the two searches pass each other, begin at the end and end at the start, so
  // this test yields an empty string.
  return begin < end ? std::string(begin, end) : std::string();
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The lines of the text without their line ends; a zero byte ends the text.
std::vector<std::string> SplitLines(const std::string& text, bool* cutAtZero) {
  std::vector<std::string> lines;
  std::string::size_type start = text.rfind(kUtf8Signature, 0) == 0 ? 3 : 0;
  const std::string::size_type zero = text.find('\0');
  const std::string::size_type end = std::min(zero, text.size());
  *cutAtZero = zero != std::string::npos;
  // With start equal to end one more, empty line is pushed: "a\n" gives "a" and "". A zero byte
  // right after a line end thus still has a line of its own to report.
  while (start <= end) {
    std::string::size_type newline = text.find_first_of("\r\n", start);
    if (newline == std::string::npos || newline > end) {
      newline = end;
    }
    lines.push_back(text.substr(start, newline - start));
    // A CR LF pair counts as one line end; taken as two it would put every later number off.
    if (newline + 1 < text.size() && text[newline] == '\r' && text[newline + 1] == '\n') {
      ++newline;
    }
    start = newline + 1;
  }
  return lines;
}

}  // namespace

IniLines ScanIniLines(const std::string& text) {
  IniLines result;
  bool cutAtZero = false;
  const std::vector<std::string> lines = SplitLines(text, &cutAtZero);
  std::string section;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    const std::string line = Trimmed(lines[i]);
    const bool last = i + 1 == lines.size();
    // The line cut by a zero byte is reported as strange even if it reads as key = value, and
    // never becomes an entry.
    if (last && cutAtZero) {
      result.strange.push_back({number, lines[i]});
      break;
    }
    if (line.empty() || line[0] == ';' || line[0] == '#') {
      continue;
    }
    const std::string::size_type close = line.find(']');
    // A "[" without "]" is no header and goes on to the key = value test.
    if (line[0] == '[' && close != std::string::npos) {
      section = Lower(Trimmed(line.substr(1, close - 1)));
      continue;
    }
    const std::string::size_type equals = line.find('=');
    if (equals == std::string::npos || equals == 0) {
      result.strange.push_back({number, lines[i]});
      continue;
    }
    result.entries[{section, Lower(Trimmed(line.substr(0, equals)))}] = {number, line};
  }
  return result;
}

}  // namespace platform::internal
