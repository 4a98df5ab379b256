// Child process for the platform tests.
//   platform_probe start   plain start-up, as the game does it; exits with Start's result
//   platform_probe quit    headless start, a closed window, then ProcessMessages twice;
//                          exits 0 when both calls report the close
#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "platform/test_hooks.h"

namespace {

int StartAsTheGameDoes() {
  platform::SetWindowTitle("Lumen Drift Zero");
  int result = platform::Start();
  if (result == 0) {
    platform::Shutdown();
  }
  return result;
}

int CloseTheWindow() {
  platform::test::UseHeadless();
  platform::test::SetPacing(false);
  if (platform::Start() != 0) {
    return 2;
  }
  if (platform::ProcessMessages() != 0) {
    return 3;
  }
  platform::test::RequestQuit();
  int first = platform::ProcessMessages();
  int second = platform::ProcessMessages();
  platform::Shutdown();
  return first != 0 && second != 0 ? 0 : 4;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "start") == 0) {
    return StartAsTheGameDoes();
  }
  if (argc == 2 && std::strcmp(argv[1], "quit") == 0) {
    return CloseTheWindow();
  }
  std::fprintf(stderr, "usage: platform_probe start|quit\n");
  return 64;
}
