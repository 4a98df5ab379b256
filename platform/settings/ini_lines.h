// Where each entry of an INI text stands, and which lines are not INI at all,
// so that a message can point at the line. SimpleIni reads the values; it
// keeps no line numbers and passes over lines it cannot read without a word.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace platform::internal {

struct IniLine {
  int number = 0;     // from 1
  std::string text;
};

struct IniLines {
  // By section and key, both in lower case (SimpleIni ignores case); the
  // last of two equal keys, as SimpleIni keeps the last value.
  std::map<std::pair<std::string, std::string>, IniLine> entries;
  // Neither blank, a comment, a [section] nor key = value. A zero byte ends
  // the text for SimpleIni, so its line is the last one looked at.
  std::vector<IniLine> strange;
};

IniLines ScanIniLines(const std::string& text);

}  // namespace platform::internal
