// Linux and the other POSIX desktops: the monotonic clock with absolute
// sleeps, folders through dirent, settings under the XDG configuration
// folder. Fonts and the working folder differ between the game installed
// with the system's libraries (posix_installed.cpp: fontconfig, the launcher
// picks the folder) and the portable folder (posix_portable.cpp: the font it
// ships, its own folder).
#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "platform/system/host.h"

namespace platform::host {
namespace {

constexpr std::int64_t kNanosPerSecond = 1'000'000'000;

bool StatFolder(const std::string& path, FolderId* id) {
  struct stat info {};
  if (stat(path.empty() ? "." : path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    return false;
  }
  *id = FolderId{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
  return true;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) {
    return name;
  }
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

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

bool ReadFolder(const std::string& folder, std::vector<FolderEntry>* entries) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) {
    return false;
  }
  while (const dirent* found = readdir(dir)) {
    const std::string name = found->d_name;
    if (name == "." || name == "..") {
      continue;
    }
    FolderEntry entry;
    entry.name = name;
    entry.isHidden = name[0] == '.';
    entry.isFolder = StatFolder(JoinPath(folder, name), &entry.id);
    entries->push_back(std::move(entry));
  }
  closedir(dir);
  return true;
}

bool IdentifyFolder(const std::string& path, FolderId* id) {
  return StatFolder(path, id);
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

}  // namespace platform::host
