// The portable Linux folder (lumen-drift-zero-<version>-linux-x86_64.tar.gz):
// the player unpacks it anywhere and starts ./lumen-drift-zero, which runs in
// its own folder as ./play runs in the checkout. No fontconfig on every
// system, nor a Japanese font: the folder ships IPAex Gothic in fonts/.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/system/host.h"

namespace platform::host {
namespace {

// The folder of the running program, with a trailing slash; empty when the
// system does not say.
std::string ProgramFolder() {
  std::string path(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<size_t>(length) >= path.size()) {
    return std::string();
  }
  path.resize(static_cast<size_t>(length));
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool FileExists(const std::string& path) {
  return access(path.c_str(), R_OK) == 0;
}

}  // namespace

// Whatever face is asked for, the shipped one: it covers Japanese, which the
// menus need, and is the same on every system.
FontFile FindFontFile(const std::string&) {
  FontFile result;
  for (const std::string& candidate : {ProgramFolder() + "fonts/ipaexg.ttf", std::string("fonts/ipaexg.ttf")}) {
    if (FileExists(candidate)) {
      result.path = candidate;
      return result;
    }
  }
  std::fprintf(stderr, "Lumen Drift Zero: fonts/ipaexg.ttf is missing beside the game; text will not show.\n");
  return result;
}

// Started from a file manager or another folder, the game still finds its
// resource/ and writes its lists and screenshots beside itself.
void EnterProgramFolder() {
  const std::string folder = ProgramFolder();
  if (!folder.empty() && chdir(folder.c_str()) != 0) {
    std::perror("Lumen Drift Zero: cannot enter the game's folder");
  }
}

}  // namespace platform::host
