/*
 * Gives a test a scratch copy of a checkout's resources as its working directory for as long as
 * the object lives. The constructor notes the current folder, copies image, music and stage beside
 * an empty config folder, and enters the copy last; the destructor goes back and deletes it. The
 * working directory belongs to the whole process, so nested objects must end in reverse order.
 */
#include "checkout_resources.h"

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

// A folder name nobody else holds: a clock reading, counted up past any taken name.
fs::path MakeUniqueFolder() {
  const fs::path temp = fs::temp_directory_path();
  auto stamp = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  for (int attempt = 0; attempt < 1000; ++attempt, ++stamp) {
    const fs::path candidate = temp / ("ldz-same-play-" + std::to_string(stamp));
    if (fs::create_directory(candidate)) return candidate;
  }
  throw std::runtime_error("cannot make a scratch folder in " + temp.string());
}

}  // namespace

CheckoutResources::CheckoutResources(const fs::path& checkout)
    : previous(fs::current_path()), root(MakeUniqueFolder()) {
  try {
    fs::create_directories(root / "resource" / "config");
    for (const char* folder : {"image", "music", "stage"}) {
      fs::copy(checkout / "resource" / folder, root / "resource" / folder, fs::copy_options::recursive);
    }
  } catch (const fs::filesystem_error&) {
    // A constructor that throws gets no destructor call, so a half-made copy has to be removed
    // here.
    std::error_code ignored;
    fs::remove_all(root, ignored);
    throw;
  }
  fs::current_path(root);
}

CheckoutResources::~CheckoutResources() {
  std::error_code ignored;
  // Leaving comes first, as Windows won't delete a process's current folder.
  fs::current_path(previous, ignored);
  fs::remove_all(root, ignored);
}

fs::path CheckoutResources::Checkout() {
  const char* source = std::getenv("LDZ_SOURCE_DIR");
  if (source == nullptr) throw std::runtime_error("LDZ_SOURCE_DIR is not set");
  return fs::path(source);
}
