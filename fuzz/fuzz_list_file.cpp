// Any bytes as the paths a folder listing gave (one per line break): the list
// file written from them reads back as one row per listed path, holding its
// base name and the path itself, whenever neither holds a tab or CR LF and the
// base name is not empty. Any bytes as a list file read straight back: every
// row the catalogue keeps has a key and a division of at least one by one.
#include <cstdint>
#include <string>
#include <vector>

#include "frame/catalogue_files.h"
#include "frame/image_catalogue.h"
#include "frame/image_naming.h"
#include "fuzz/scratch_file.h"

namespace {

const std::vector<std::string> kExtensions = {"png", "bmp", "wav"};

std::vector<std::string> PathsOf(const std::string& text) {
  std::vector<std::string> paths;
  std::string::size_type start = 0;
  while (start <= text.size()) {
    const auto end = text.find('\n', start);
    paths.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return paths;
}

bool ReadsBackWhole(const std::string& path) {
  const std::string base = GetBaseName(path);
  return !base.empty() && path.find('\t') == std::string::npos && path.find("\r\n") == std::string::npos &&
         path.find('\0') == std::string::npos && path.back() != '\r';
}

void CheckRoundTrip(const std::string& text) {
  const std::vector<std::string> paths = PathsOf(text);
  WriteListFile(fuzz::ScratchFolder(), "list.txt", paths, kExtensions);
  const CSV list = ReadListFile(fuzz::ScratchFolder(), "list.txt");

  std::vector<std::string> listed;
  bool allClean = true;
  for (const std::string& path : paths) {
    const std::string extension = GetExtension(path);
    if (extension != "png" && extension != "bmp" && extension != "wav") continue;
    listed.push_back(path);
    allClean = allClean && ReadsBackWhole(path);
  }
  if (!allClean) return;   // such names cannot stand in the tab-separated list; they only must not crash
  fuzz::Require(list.GetRowCount() == static_cast<int>(listed.size()), "one row per listed path");
  for (std::size_t i = 0; i < listed.size(); ++i) {
    const auto& row = list.rows[i];
    fuzz::Require(row.size() == 2, "a row of two fields");
    fuzz::Require(row[0] == GetBaseName(listed[i]), "field 1 is the base name");
    fuzz::Require(row[1] == listed[i], "field 2 is the path");
  }
}

void CheckRowsAsCatalogue(const std::uint8_t* data, std::size_t size) {
  fuzz::WriteScratch("image.txt", data, size);
  const CSV list = ReadListFile(fuzz::ScratchFolder(), "image.txt");
  for (const auto& row : list.rows) {
    if (row.size() < 2) continue;
    const std::string key = ImageKey(row[0]);
    const ImageDivision division = DivisionOf(ImageTag(row[0]));
    fuzz::Require(division.columns >= 1 && division.rows >= 1, "at least one piece");
    fuzz::Require(key.size() <= row[0].size(), "the key is part of the name");
    (void)GetExtension(row[1]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CheckRoundTrip(std::string(reinterpret_cast<const char*>(data), size));
  CheckRowsAsCatalogue(data, size);
  return 0;
}
