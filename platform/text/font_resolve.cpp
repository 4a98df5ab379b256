// Finds a font file for a face name once; the system knows where its fonts are.
#include <map>

#include "platform/system/host.h"
#include "platform/text/text_internal.h"

namespace platform::internal {

FontFile ResolveFontFile(const std::string& face) {
  static std::map<std::string, FontFile> resolved;
  auto found = resolved.find(face);
  if (found != resolved.end()) {
    return found->second;
  }
  FontFile file = host::FindFontFile(face);
  resolved[face] = file;
  return file;
}

}  // namespace platform::internal
