// A modal message owned by the window; standard error always gets the text,
// and is the only place it goes when nobody could see a window. Where the
// native box cannot be shown (SDL's X11 box needs the server's core fonts),
// the message is drawn in the game's own window instead.
#include <cstdio>
#include <cstring>

#include "platform/platform_internal.h"
#include "platform/messages/window_message_box.h"
#include "platform/system/frame_host.h"

namespace platform {
namespace {

bool CanShowWindows() {
  const auto& video = internal::GetVideo();
  if (video.window == nullptr || internal::GetTestSwitches().headless) {
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

}  // namespace

int ShowMessageBox(const std::string& text, const std::string& caption) {
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  std::fflush(stderr);
  if (!CanShowWindows()) {
    return 0;
  }
  // The system's box is modal: only where the host may wait for the player.
  if (host::CanWaitInPlace() && SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text.c_str(),
                                                         internal::GetVideo().window) == 0) {
    return 0;
  }
  return internal::ShowMessageInWindow(text, caption);
}

// The desktop's box has been confirmed by now; a page's host waits for its own.
void EndProgram(int status) { host::EndProgram(status); }

}  // namespace platform
