// Linux and the other POSIX desktops: the monotonic clock with absolute
// sleeps, settings under the XDG configuration folder (folders are listed by
// posix_folders.cpp, shared with the browser). Fonts and the working folder differ between the game installed
// with the system's libraries (posix_installed.cpp: fontconfig, the launcher
// picks the folder) and the portable folder (posix_portable.cpp: the font it
// ships, its own folder). The GPU present asks here whether a GPU exists
// and what its driver calls it.
#include <SDL.h>
#include <fcntl.h>
#include <glob.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/system/host.h"

namespace platform::host {
namespace {

constexpr std::int64_t kNanosPerSecond = 1'000'000'000;

}  // namespace

std::int64_t MonotonicNanos() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * kNanosPerSecond + now.tv_nsec;
}

void SleepUntil(std::int64_t deadlineNanos) {
  timespec target{};
  target.tv_sec = static_cast<time_t>(deadlineNanos / kNanosPerSecond);
  target.tv_nsec = static_cast<long>(deadlineNanos % kNanosPerSecond);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &target, nullptr) == EINTR) {
  }
}

bool ToLocalTime(std::time_t when, std::tm* out) {
  return localtime_r(&when, out) != nullptr;
}

std::FILE* OpenFile(const std::string& path, const char* mode) {
  return std::fopen(path.c_str(), mode);
}

// Opened without waiting (a FIFO's open would block until a writer came),
// then judged by what was opened, so a link swapped meanwhile changes nothing.
std::FILE* OpenRegularFile(const std::string& path, bool* notRegular) {
  *notRegular = false;
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    return nullptr;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    *notRegular = true;
    close(fd);
    return nullptr;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* file = fdopen(fd, "rb");
  if (file == nullptr) {
    close(fd);
  }
  return file;
}

// $XDG_CONFIG_HOME/lumen-drift-zero, or ~/.config/lumen-drift-zero; an unset,
// empty or relative XDG_CONFIG_HOME counts as not set.
std::string SettingsFolder() {
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  if (configHome != nullptr && configHome[0] == '/') {
    return std::string(configHome) + "/lumen-drift-zero";
  }
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') {
    return std::string(home) + "/.config/lumen-drift-zero";
  }
  return "";
}

// The player finds it in the game's folder.
void HandOverScreenshot(const std::string&) {}

// The window is the player's to size.
bool HasWindowSizes() {
  return true;
}

// SDL's OpenGL renderer: Mesa or the GPU maker's own driver.
const char* AcceleratedRendererName() {
  return "opengl";
}

// A kernel driver for a GPU makes a DRM node (or, for NVIDIA's own driver,
// /dev/nvidia*). With none, Mesa's only GL is llvmpipe on the CPU.
bool HasGpuDevice() {
  for (const char* pattern : {"/dev/dri/renderD*", "/dev/dri/card*", "/dev/nvidia*"}) {
    glob_t found{};
    const bool any = glob(pattern, 0, nullptr, &found) == 0 && found.gl_pathc > 0;
    globfree(&found);
    if (any) {
      return true;
    }
  }
  return false;
}

// GL_RENDERER of the renderer's context, which SDL keeps current after
// making it: "llvmpipe (LLVM 15.0.6, 256 bits)", "AMD Radeon RX 6600 ...".
std::string GpuDeviceName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0 || SDL_strncmp(info.name, "opengl", 6) != 0 ||
      SDL_GL_GetCurrentContext() == nullptr) {
    return "";
  }
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
  return name != nullptr ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace platform::host
