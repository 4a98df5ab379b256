#include "frame/file_list.h"

#include <cstdio>
#include <set>
#include <utility>

#include "frame/fatal_error.h"
#include "platform/platform.h"

namespace {

// Each folder is entered once, by its identity on disk, however many links
// lead to it: a link back up cannot loop, and links fanning out to the same
// folders cannot list it millions of times.
struct Walk {
  std::set<std::pair<std::uint64_t, std::uint64_t>> visited;
  int entriesLeft = platform::kMostListedEntries;
  std::string top;
};

bool Visit(Walk* walk, const platform::FolderId& id) { return walk->visited.emplace(id.volume, id.node).second; }

void ListInto(const std::string& folder, Walk* walk, std::vector<std::string>* fileList) {
  std::string prefix = folder;
  if (!prefix.empty() && prefix.back() != '/') {
    prefix += '/';
  }

  std::vector<platform::FolderEntry> entries;
  if (platform::ReadFolder(prefix, &entries) != 0) {
    FailAndExit("[ERROR]ファイル一覧を取得できませんでした\n>" + folder);
  }

  for (const platform::FolderEntry& entry : entries) {
    if (walk->entriesLeft-- == 0) {
      std::fprintf(stderr, "Lumen Drift Zero: %s holds more than %d entries; the rest are not loaded\n",
                   walk->top.c_str(), platform::kMostListedEntries);
    }
    if (walk->entriesLeft < 0) {
      return;
    }
    const std::string path = prefix + entry.name;
    if (entry.isFolder) {
      // Hidden folders are entered all the same; only hidden files are passed over.
      if (Visit(walk, entry.id)) {
        ListInto(path, walk, fileList);
      }
    } else if (!entry.isHidden) {
      fileList->push_back(path);
    }
  }
}

}  // namespace

std::vector<std::string> GetFileList(std::string folder) {
  Walk walk;
  walk.top = folder;
  platform::FolderId top;
  if (platform::IdentifyFolder(folder, &top) == 0) {
    Visit(&walk, top);
  }
  std::vector<std::string> fileList;
  ListInto(folder, &walk, &fileList);
  return fileList;
}
