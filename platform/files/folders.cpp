// Folder listing: the system reads the entries, and we put them in byte order
// of their names so that the listing, and with it the choice among duplicate
// names, is the same on every machine.
#include <algorithm>

#include "platform/system/host.h"

namespace platform {

int ReadFolder(const std::string& folder, std::vector<FolderEntry>* entries) {
  if (entries == nullptr) {
    return -1;
  }
  entries->clear();
  if (!host::ReadFolder(folder, entries)) {
    return -1;
  }
  std::sort(entries->begin(), entries->end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  return 0;
}

int IdentifyFolder(const std::string& path, FolderId* id) {
  return id != nullptr && host::IdentifyFolder(path, id) ? 0 : -1;
}

}  // namespace platform
