// The browser's host: the page calls one tick from each of its animation
// frames (requestAnimationFrame, through emscripten_set_main_loop), so the
// page gets control back every frame. Nothing here may wait: a modal box or
// a sound played to its end would stop the page. When the game is over the
// page shows what comes after it (page.js).
#include <emscripten.h>

#include "platform/platform.h"
#include "platform/system/frame_host.h"

namespace platform::host {
namespace {

// Set once: the page's loop never unwinds the stack of the code that started
// it (simulate_infinite_loop), so the tick it was handed stays valid.
const std::function<bool()>* runningTick = nullptr;
int endingStatus = 0;

void ShowThePageAfterTheGame(int status) {
  emscripten_cancel_main_loop();
  platform::Shutdown();
  EM_ASM({ if (Module.ldzGameOver) Module.ldzGameOver($0); }, status);
}

void TickOnce() {
  if (!(*runningTick)()) {
    ShowThePageAfterTheGame(0);
  }
}

// After a failure, the passes serve the message alone until it is confirmed.
void ServeTheLastMessage() {
  if (platform::IsFrameHeld() && platform::ProcessMessages() == 0) {
    return;
  }
  ShowThePageAfterTheGame(endingStatus);
}

// Node, where the tests run, has no animation frames to call ticks from.
bool HasAnimationFrames() {
  return EM_ASM_INT({ return typeof requestAnimationFrame === 'function' ? 1 : 0; }) != 0;
}

}  // namespace

void RunTicks(const std::function<bool()>& tick) {
  if (!HasAnimationFrames()) {
    while (tick()) {
    }
    return;
  }
  runningTick = &tick;
  // 0: at the display's own rate; the flip keeps the game's 60 updates a second.
  emscripten_set_main_loop(TickOnce, 0, 1);
}

bool CanWaitInPlace() { return false; }

void EndProgram(int status) {
  endingStatus = status;
  emscripten_cancel_main_loop();
  emscripten_set_main_loop(ServeTheLastMessage, 0, 1);
  // Not reached: the call above hands the stack over to the page's loop.
  __builtin_unreachable();
}

}  // namespace platform::host
