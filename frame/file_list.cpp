#include "frame/file_list.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "frame/fatal_error.h"

namespace {

bool IsHiddenName(const std::string& name) { return !name.empty() && name[0] == '.'; }

bool IsDotEntry(const std::string& name) { return name == "." || name == ".."; }

// Every entry of one folder, sorted by the bytes of their names so that the
// listing, and with it the choice among duplicate names, is the same everywhere.
bool ReadFolderNames(const std::string& folder, std::vector<std::string>* names) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) {
    return false;
  }
  while (const dirent* entry = readdir(dir)) {
    names->push_back(entry->d_name);
  }
  closedir(dir);
  std::sort(names->begin(), names->end());
  return true;
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::vector<std::string> GetFileList(std::string folder) {
  std::string prefix = folder;
  if (!prefix.empty() && prefix.back() != '/') {
    prefix += '/';
  }

  std::vector<std::string> names;
  if (!ReadFolderNames(prefix, &names)) {
    FailAndExit("[ERROR]ファイル一覧を取得できませんでした\n>" + folder);
  }

  std::vector<std::string> fileList;
  for (const std::string& name : names) {
    if (IsDotEntry(name)) {
      continue;
    }
    const std::string path = prefix + name;
    if (IsFolder(path)) {
      // Hidden folders are entered all the same; only hidden files are passed over.
      std::vector<std::string> inner = GetFileList(path);
      fileList.insert(fileList.end(), inner.begin(), inner.end());
    } else if (!IsHiddenName(name)) {
      fileList.push_back(path);
    }
  }
  return fileList;
}
