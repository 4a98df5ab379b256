// Builds a SYSTEM from the folders on its command line, headless, and ends
// with status 0 once the catalogues stand. Tests run it as a child process to
// see the start-up failures that end the program with status 1.
#include <cstdio>

#include "frame/system.h"
#include "platform/platform.h"
#include "platform/test_hooks.h"

namespace {

class ProbeSystem final : public SYSTEM {
 public:
  using SYSTEM::SYSTEM;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: frame_probe <image folder> <music folder> <config folder>\n");
    return 2;
  }
  platform::test::UseHeadless();
  platform::test::SetPacing(false);
  if (platform::Start() != 0) {
    std::fprintf(stderr, "headless platform failed to start\n");
    return 3;
  }
  ProbeSystem probe(argv[1], argv[2], argv[3]);
  platform::Shutdown();
  return 0;
}
