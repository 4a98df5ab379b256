// Every test program starts the platform headless, once, before any test runs:
// SDL can be started only once per process.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/test_hooks.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  platform::test::UseHeadless();
  platform::test::SetPacing(false);
  if (platform::Start() != 0) {
    fprintf(stderr, "headless platform failed to start\n");
    return 1;
  }
  int result = RUN_ALL_TESTS();
  platform::Shutdown();
  return result;
}
