// The desktop's host: a plain loop, each tick followed by the wait for the
// next 1/60 s deadline, so the game runs 60 updates a second whatever the
// display does. A message box here is modal: it has been confirmed before
// anything that ends the program runs.
#include <cstdlib>

#include "platform/platform_internal.h"
#include "platform/system/frame_host.h"

namespace platform::host {

void RunTicks(const std::function<bool()>& tick) {
  while (tick()) {
    internal::WaitForNextTick();
  }
}

bool CanWaitInPlace() { return true; }

void EndProgram(int status) { std::exit(status); }

}  // namespace platform::host
