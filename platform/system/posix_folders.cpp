// Folders through dirent and stat, as Linux has them and as a page's
// file system (Emscripten's) has them too: both systems list with this file.
#include <dirent.h>
#include <sys/stat.h>

#include "platform/system/host.h"

namespace platform::host {
namespace {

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

}  // namespace platform::host
