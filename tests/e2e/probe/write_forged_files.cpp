// Writes the forged-file table's files (those that are files: Windows has no
// FIFOs) into a game folder's resource/image and resource/music, and prints
// for each the line the game must write on standard error when it refuses
// it, one a line, for the Windows zip's run under wine (scripts/windows/zip-e2e).
// Usage: write_forged_files GAME_FOLDER
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/forged_files.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_forged_files GAME_FOLDER\n");
    return 2;
  }
  const std::filesystem::path resource = std::filesystem::path(argv[1]) / "resource";
  for (const test_support::ForgedFile& file : test_support::ForgedFiles()) {
    if (file.kind != test_support::ForgedKind::kBytes) {
      continue;
    }
    const std::string relative = std::string(file.folder) + "/" + file.name;
    std::ofstream out(resource / relative, std::ios::binary);
    out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
    if (!out) {
      std::fprintf(stderr, "write_forged_files: cannot write %s\n", relative.c_str());
      return 1;
    }
    std::printf("Lumen Drift Zero: resource/%s %s\n", relative.c_str(), file.reason);
  }
  return 0;
}
