// The browser (WebAssembly built with Emscripten): the page's clock, the
// page's in-memory file system with the player's files kept in IndexedDB,
// the font packed into the page's data, and no waiting: the browser calls
// each frame on its own display rhythm, so a frame never sleeps.
#include <SDL.h>
#include <emscripten.h>
#include <sys/stat.h>

#include <cstring>

#include "platform/system/host.h"

namespace platform::host {
namespace {

bool WritesFile(const char* mode) {
  return std::strpbrk(mode, "wa+") != nullptr;
}

}  // namespace

// emscripten_get_now is the page's performance.now(), in milliseconds with
// a fraction; it never jumps.
std::int64_t MonotonicNanos() {
  return static_cast<std::int64_t>(emscripten_get_now() * 1'000'000.0);
}

// A page that waits freezes: the browser's own frame callback sets the pace.
void SleepUntil(std::int64_t) {}

bool ToLocalTime(std::time_t when, std::tm* out) {
  return localtime_r(&when, out) != nullptr;
}

// A file opened for writing is one of the player's (settings, lists, logs):
// the page copies them to IndexedDB once the frame is over (page.js).
std::FILE* OpenFile(const std::string& path, const char* mode) {
  if (WritesFile(mode)) {
    EM_ASM(if (Module.ldzFilesChanged) Module.ldzFilesChanged(););
  }
  return std::fopen(path.c_str(), mode);
}

// The page's files are the ones shipped in it and those the game wrote, all
// in memory or IndexedDB; only a regular one is opened all the same.
std::FILE* OpenRegularFile(const std::string& path, bool* notRegular) {
  struct stat info {};
  *notRegular = stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
  return *notRegular ? nullptr : std::fopen(path.c_str(), "rb");
}

// The page packs one font, IPAex Gothic cut down to what the game shows; it
// covers the Japanese of the menus whatever face is asked for. The tests run
// under node on the build machine, where the whole of that font is installed.
FontFile FindFontFile(const std::string&) {
  FontFile result;
  for (const char* candidate : {"/fonts/game.ttf", "/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf"}) {
    struct stat info {};
    if (stat(candidate, &info) == 0) {
      result.path = candidate;
      return result;
    }
  }
  return result;
}

// Kept in IndexedDB across reloads: page.js mounts it before the game starts.
std::string SettingsFolder() {
  return "/persist/settings";
}

// The page's working folder is the root, where its data is unpacked.
void EnterProgramFolder() {}

// A page's files are out of the player's reach: the picture becomes a download.
void HandOverScreenshot(const std::string& path) {
  EM_ASM({ if (Module.ldzOfferDownload) Module.ldzOfferDownload(UTF8ToString($0)); }, path.c_str());
}

// The canvas fills the page, whatever its size: nothing to pick.
bool HasWindowSizes() {
  return false;
}

// Composing is SDL's software renderer everywhere; the page shows the result
// through its canvas.
const char* AcceleratedRendererName() {
  return "opengles2";
}

bool HasGpuDevice() {
  return false;
}

std::string GpuDeviceName(SDL_Renderer*) {
  return "";
}

}  // namespace platform::host
