// A fresh temporary folder that the test works in: the constructor makes it
// and changes into it, the destructor changes back and removes it with
// everything the test wrote. Relative paths in a test therefore land inside it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>

namespace test_support {

class TempFolder {
 public:
  TempFolder() : previous(std::filesystem::current_path()), root(MakeUniqueFolder()) {
    std::filesystem::current_path(root);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous, ignored);
    std::filesystem::remove_all(root, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Root() const { return root; }

  // Writes bytes to a path relative to the folder, making its parent folders.
  static void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    if (path.has_parent_path()) {
      std::filesystem::create_directories(path.parent_path());
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  static void MakeFolder(const std::filesystem::path& path) { std::filesystem::create_directories(path); }

  // The whole file as bytes; empty when it cannot be read.
  static std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  // A folder of a random name that did not exist before: create_directory is
  // true only for the one caller that made it, so parallel tests never share.
  static std::filesystem::path MakeUniqueFolder() {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
      auto candidate = std::filesystem::temp_directory_path() / ("ldz-test-" + std::to_string(random()));
      if (std::filesystem::create_directory(candidate)) {
        return candidate;
      }
    }
    throw std::runtime_error("cannot make a temporary folder");
  }

  std::filesystem::path previous;
  std::filesystem::path root;
};

}  // namespace test_support
