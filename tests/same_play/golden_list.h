// A golden list: one checkpoint a line, its frame and its hash in hexadecimal
// ("300 1f3a..."); lines starting with '#' are comments.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct Checkpoint {
  int frame = 0;
  std::uint64_t hash = 0;
  bool operator==(const Checkpoint&) const = default;
};
using GoldenList = std::vector<Checkpoint>;

// Nothing when the file cannot be read or a line is not a checkpoint.
std::optional<GoldenList> ReadGoldenList(const std::filesystem::path& path);
// The comment goes first, each of its lines behind a '#'. False when the file cannot be written.
bool WriteGoldenList(const std::filesystem::path& path, const GoldenList& list, const std::string& comment);

// Where `actual` first departs from `expected`, in words; empty when they are equal.
std::string FirstDifference(const GoldenList& expected, const GoldenList& actual);

std::string Hex(std::uint64_t hash);
