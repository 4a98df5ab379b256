/*
 * Turns a list of checkpoints into text and back, and names the first place where two lists part.
 * Reading is all or nothing: one malformed line gives no list at all, not a shortened one. Writing
 * goes through Hex, whose fixed 16 digits are the width the reader demands.
 */
#include "golden_list.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

std::string Hex(std::uint64_t hash) {
  // Zero padding matters: 0x1f becomes 000000000000001f, and ReadGoldenList refuses any hash that
  // is not 16 characters long.
  char text[24];
  std::snprintf(text, sizeof text, "%016" PRIx64, hash);
  return text;
}

std::optional<GoldenList> ReadGoldenList(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  GoldenList list;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();  // a checkout with CR LF endings
    if (line.empty() || line.front() == '#') continue;
    std::istringstream fields(line);
    Checkpoint checkpoint;
    std::string hex;
    if (!(fields >> checkpoint.frame >> hex) || hex.size() != 16) return std::nullopt;
    std::size_t used = 0;
    try {
      checkpoint.hash = std::stoull(hex, &used, 16);
    } catch (const std::exception&) {
      return std::nullopt;
    }
    // stoull stops quietly at the first character that is no hex digit: 1f3a00000000000g converts
    // 15 of its 16 characters and is refused here.
    if (used != hex.size()) return std::nullopt;
    list.push_back(checkpoint);
  }
  return list;
}

bool WriteGoldenList(const std::filesystem::path& path, const GoldenList& list, const std::string& comment) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  std::istringstream lines(comment);
  for (std::string line; std::getline(lines, line);) out << "# " << line << "\n";
  for (const Checkpoint& checkpoint : list) out << checkpoint.frame << " " << Hex(checkpoint.hash) << "\n";
  return static_cast<bool>(out);
}

std::string FirstDifference(const GoldenList& expected, const GoldenList& actual) {
  const std::size_t common = std::min(expected.size(), actual.size());
  for (std::size_t i = 0; i < common; ++i) {
    const Checkpoint& e = expected[i];
    const Checkpoint& a = actual[i];
    if (e == a) continue;
    if (e.frame != a.frame) {
      return "checkpoint " + std::to_string(i + 1) + " is frame " + std::to_string(a.frame) +
             ", the golden list has it at frame " + std::to_string(e.frame);
    }
    return "first differing checkpoint: frame " + std::to_string(a.frame) + ", hash " + Hex(a.hash) +
           ", golden " + Hex(e.hash);
  }
  // Reached only when all common entries are equal, so a list that is merely cut short or longer
  // is still reported.
  if (expected.size() != actual.size()) {
    return std::to_string(actual.size()) + " checkpoints, the golden list has " + std::to_string(expected.size());
  }
  return "";
}
