// One scratch file per fuzzing process: each input is written to it whole,
// so that the loaders under test read it the way they read a real file.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

// In memory where the machine offers it: a file written and read back per
// input costs ten times more on disk.
// Removed with what it holds when the run ends.
class ScratchFolderOwner {
 public:
  ScratchFolderOwner() {
    for (const char* parent : {"/dev/shm", "/tmp"}) {
      std::string pattern = std::string(parent) + "/ldz-fuzz-XXXXXX";
      if (mkdtemp(pattern.data()) != nullptr) {
        path = pattern + "/";
        return;
      }
    }
    std::abort();
  }
  ~ScratchFolderOwner() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};

inline const std::string& ScratchFolder() {
  static const ScratchFolderOwner owner;
  return owner.path;
}

// Writes the bytes to name inside the scratch folder and returns its path.
inline std::string WriteScratch(const std::string& name, const std::uint8_t* data, std::size_t size) {
  const std::string path = ScratchFolder() + name;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
  return path;
}

// A broken rule stops the run with the reason on standard error; libFuzzer
// keeps the input that broke it.
inline void Require(bool holds, const char* rule) {
  if (!holds) {
    std::fprintf(stderr, "rule broken: %s\n", rule);
    std::abort();
  }
}

}  // namespace fuzz
