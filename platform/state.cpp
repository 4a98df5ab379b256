// One instance of each piece of shared state, alive for the whole process.
#include "platform/platform_internal.h"

namespace platform::internal {

Video& GetVideo() {
  static Video video;
  return video;
}

DrawState& GetDrawState() {
  static DrawState drawState;
  return drawState;
}

Input& GetInput() {
  static Input input;
  return input;
}

TestSwitches& GetTestSwitches() {
  static TestSwitches switches;
  return switches;
}

}  // namespace platform::internal
