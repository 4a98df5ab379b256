// Every test program starts the platform headless, once, before any test runs:
// SDL can be started only once per process.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "platform/files/decoder.h"
#include "platform/platform.h"
#include "platform/test_hooks.h"
#include "support/environment_default.h"

int main(int argc, char** argv) {
  // As the game does first thing: the decoder processes are forked from one
  // made before any thread.
  platform::internal::StartDecoders();
  testing::InitGoogleTest(&argc, argv);
  test_support::SetEnvironmentDefault("LDZ_SOURCE_DIR", LDZ_SOURCE_DIR_DEFAULT);
  test_support::SetEnvironmentDefault("LDZ_BINARY", LDZ_BINARY_DEFAULT);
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
