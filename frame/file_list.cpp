#include "frame/file_list.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <utility>

#include "frame/fatal_error.h"

namespace {

// A folder's identity on disk, so that a link back up the tree is not
// followed round and round.
using FolderId = std::pair<dev_t, ino_t>;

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

bool FolderIdOf(const std::string& path, FolderId* id) {
  struct stat info {};
  if (stat(path.empty() ? "." : path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    return false;
  }
  *id = {info.st_dev, info.st_ino};
  return true;
}

void ListInto(const std::string& folder, std::vector<FolderId>* descent, std::vector<std::string>* fileList) {
  std::string prefix = folder;
  if (!prefix.empty() && prefix.back() != '/') {
    prefix += '/';
  }

  std::vector<std::string> names;
  if (!ReadFolderNames(prefix, &names)) {
    FailAndExit("[ERROR]ファイル一覧を取得できませんでした\n>" + folder);
  }

  for (const std::string& name : names) {
    if (IsDotEntry(name)) {
      continue;
    }
    const std::string path = prefix + name;
    FolderId id;
    if (FolderIdOf(path, &id)) {
      // Hidden folders are entered all the same; only hidden files are passed over.
      if (std::find(descent->begin(), descent->end(), id) == descent->end()) {
        descent->push_back(id);
        ListInto(path, descent, fileList);
        descent->pop_back();
      }
    } else if (!IsHiddenName(name)) {
      fileList->push_back(path);
    }
  }
}

}  // namespace

std::vector<std::string> GetFileList(std::string folder) {
  std::vector<FolderId> descent;
  FolderId top;
  if (FolderIdOf(folder, &top)) {
    descent.push_back(top);
  }
  std::vector<std::string> fileList;
  ListInto(folder, &descent, &fileList);
  return fileList;
}
