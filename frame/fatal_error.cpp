#include "frame/fatal_error.h"

#include "platform/platform.h"

void ShowMessage(const std::string& text) { platform::ShowMessageBox(text, "message"); }

void FailAndExit(const std::string& text) {
  ShowMessage(text);
  // The platform is deliberately left running: a start-up failure ends the
  // process once the message is confirmed, and the operating system reclaims everything.
  platform::EndProgram(1);
}
