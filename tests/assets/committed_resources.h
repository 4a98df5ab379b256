// Where the committed resources live, how their file names read, and small
// readers for the phase files, shared by the resource checks.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace assets_test {

// The environment may point at another checkout; otherwise the tree this program was built from.
inline std::filesystem::path ResourceDir() {
  const char* source = std::getenv("LDZ_SOURCE_DIR");
  return std::filesystem::path(source ? source : LDZ_ASSETS_SOURCE_DIR) / "resource";
}

struct ImageFile {
  std::filesystem::path path;
  int columns = 1;
  int rows = 1;
};

// Key -> file, by the game's naming rule: an optional "[columns,rows]" tag before the key.
inline std::map<std::string, ImageFile> ImageFilesByKey() {
  std::map<std::string, ImageFile> files;
  for (const auto& entry : std::filesystem::directory_iterator(ResourceDir() / "image")) {
    if (entry.path().extension() != ".png") continue;
    std::string stem = entry.path().stem().string();
    ImageFile file{entry.path()};
    if (!stem.empty() && stem[0] == '[') {
      const auto close = stem.find(']');
      const std::string tag = stem.substr(1, close - 1);
      file.columns = std::atoi(tag.c_str());
      file.rows = std::atoi(tag.substr(tag.find(',') + 1).c_str());
      stem = stem.substr(close + 1);
    }
    files[stem] = file;
  }
  return files;
}

struct EnemyLine {
  int time = 0;
  double x = 0;
  double y = 0;
  std::string name;
  int wave = 0;
  int slot = 0;
  double radius = 0;
  int hp = 0;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Splits at CR LF only; a final CR LF leaves no empty line behind.
inline std::vector<std::string> CrLfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(start));
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

inline std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  std::string field;
  while (std::getline(in, field, ',')) fields.push_back(field);
  if (!line.empty() && line.back() == ',') fields.emplace_back();
  return fields;
}

inline std::vector<EnemyLine> ReadPhase(int number) {
  const auto lines = CrLfLines(ReadBytes(ResourceDir() / "stage" / ("phase" + std::to_string(number) + ".csv")));
  std::vector<EnemyLine> enemies;
  for (size_t i = 1; i < lines.size(); ++i) {
    const auto f = Fields(lines[i]);
    if (f.size() != 8) continue;
    enemies.push_back({std::atoi(f[0].c_str()), std::strtod(f[1].c_str(), nullptr), std::strtod(f[2].c_str(), nullptr), f[3],
                       std::atoi(f[4].c_str()), std::atoi(f[5].c_str()), std::strtod(f[6].c_str(), nullptr),
                       std::atoi(f[7].c_str())});
  }
  return enemies;
}

}  // namespace assets_test
