// One tick of the host is one shown frame. The flip sets the pace: a pass
// that shows nothing (fast motion neither draws nor flips every other frame)
// is followed at once by the next, so two updates share one shown frame and
// fast motion stays fast; a pass that the settings overlay or a message holds
// is a tick's whole work. However many passes show nothing, a tick ends
// after kMostPassesPerTick of them, so a page is never left waiting.
#include "platform/platform_internal.h"
#include "platform/system/frame_host.h"

namespace platform {
namespace internal {
namespace {

bool& FlippedThisPass() {
  static bool flipped = false;
  return flipped;
}

}  // namespace

void NoteFlipped() { FlippedThisPass() = true; }

bool RunTick(const std::function<bool()>& pass) {
  for (int run = 0; run < kMostPassesPerTick; ++run) {
    FlippedThisPass() = false;
    if (!pass()) {
      return false;
    }
    if (FlippedThisPass() || IsFrameHeld()) {
      return true;
    }
  }
  return true;
}

}  // namespace internal

void RunFrames(const std::function<bool()>& pass) {
  host::RunTicks([&pass] { return internal::RunTick(pass); });
}

}  // namespace platform
