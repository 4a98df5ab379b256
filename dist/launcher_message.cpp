// The launcher's voice: shows the player one message the way the game shows
// its own (a box captioned "message" over the game's window, or drawn in that
// window; standard error always) and ends with 1, the game's status for a
// start that cannot go on. Started from the desktop menu, a launcher that only
// wrote to standard error would tell the player nothing. A program of its
// own, installed beside the game, so that the game still takes no arguments.
#include <string>

#include "platform/platform.h"

int main(int argc, char** argv) {
  const std::string text = argc > 1 ? argv[1] : "";
  platform::SetLibraryLogEnabled(0);
  platform::SetWindowTitle("Lumen Drift Zero");
  // Without a display the text still goes to standard error.
  const bool started = platform::Start() == 0;
  platform::ShowMessageBox(text, "message");
  if (started) {
    platform::Shutdown();
  }
  return 1;
}
