// resource/ is found, and list files and screenshots written, beside the game.
#include "platform/platform.h"
#include "platform/system/host.h"

namespace platform {

void EnterProgramFolder() {
  host::EnterProgramFolder();
}

}  // namespace platform
