// Shows the present checks' picture and holds it in the window, for a reader
// outside the program (the Windows build under wine, whose window the X
// server's own probe reads):
//   present_show SETTINGS_FOLDER WIDTH HEIGHT SCREENSHOT STOP_FILE
// starts the platform with the settings folder given (and so its present
// way), sizes the window, draws the picture, flips past the first pictures a
// new way shows whole and saves a screenshot of the back screen. Then it
// writes one line,
//   way=<present way> x=<client left> y=<client top>
// and keeps the window up until STOP_FILE exists (at most a minute).
// Exits 0 once it has shown the picture, 2-5 when a step fails.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/e2e/probe/detailed_picture.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/test_hooks.h"

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: present_show SETTINGS_FOLDER WIDTH HEIGHT SCREENSHOT STOP_FILE\n");
    return 2;
  }
  const int width = std::atoi(argv[2]);
  const int height = std::atoi(argv[3]);
  const std::filesystem::path stopFile = argv[5];
  platform::test::UseSettingsFolder(argv[1]);
  platform::SetWindowTitle("present show");
  if (platform::Start() != 0) {
    return 3;
  }
  if (const int failed = present_check::ShowDetailedPicture(width, height, argv[4]); failed != 0) {
    return failed;
  }
  SDL_Window* window = platform::internal::GetVideo().window;
  int x = 0;
  int y = 0;
  SDL_GetWindowPosition(window, &x, &y);
  std::printf("way=%s x=%d y=%d\n", platform::internal::PresentWayDescription().c_str(), x, y);
  std::fflush(stdout);
  // Paced flips of the same picture: nothing new is presented, the window stays as it is.
  int frame = 0;
  platform::RunFrames([&] {
    platform::ProcessMessages();
    platform::Flip();
    return ++frame < 60 * 60 && !std::filesystem::exists(stopFile);
  });
  platform::Shutdown();
  return 0;
}
