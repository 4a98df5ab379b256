#include "frame/file_list.h"

#include <algorithm>

#include "frame/fatal_error.h"
#include "platform/platform.h"

namespace {

void ListInto(const std::string& folder, std::vector<platform::FolderId>* descent,
              std::vector<std::string>* fileList) {
  std::string prefix = folder;
  if (!prefix.empty() && prefix.back() != '/') {
    prefix += '/';
  }

  std::vector<platform::FolderEntry> entries;
  if (platform::ReadFolder(prefix, &entries) != 0) {
    FailAndExit("[ERROR]ファイル一覧を取得できませんでした\n>" + folder);
  }

  for (const platform::FolderEntry& entry : entries) {
    const std::string path = prefix + entry.name;
    if (entry.isFolder) {
      // Hidden folders are entered all the same; only hidden files are passed
      // over. A link back up the tree is not followed round and round.
      if (std::find(descent->begin(), descent->end(), entry.id) == descent->end()) {
        descent->push_back(entry.id);
        ListInto(path, descent, fileList);
        descent->pop_back();
      }
    } else if (!entry.isHidden) {
      fileList->push_back(path);
    }
  }
}

}  // namespace

std::vector<std::string> GetFileList(std::string folder) {
  std::vector<platform::FolderId> descent;
  platform::FolderId top;
  if (platform::IdentifyFolder(folder, &top) == 0) {
    descent.push_back(top);
  }
  std::vector<std::string> fileList;
  ListInto(folder, &descent, &fileList);
  return fileList;
}
