// Quick taps between two reads of the key state: the frame reads keys once a
// frame, and a key (or the left mouse button) that went down and up in
// between still shows as down in the next read, then up.
#include <string>
#include <vector>

#include "platform_test_support.h"

namespace {

constexpr int kCodeX = 0x2D;

void PushKeyX(bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = SDL_SCANCODE_X;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
}

void PushMouseLeft(bool down) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
}

bool ReadKeyX() {
  unsigned char keys[256] = {};
  EXPECT_EQ(platform::GetKeyboardState(keys), 0);
  return keys[kCodeX] != 0;
}

bool ReadMouseLeft() {
  return (platform::GetMouseButtons() & platform::kMouseLeft) != 0;
}

struct TapCase {
  const char* what;
  // Per frame: the presses (true) and releases (false) that arrive in that
  // frame's pump, before the one read.
  std::vector<std::vector<bool>> events;
  std::string reads;   // '1' down, '0' up, one per frame
};

class Taps : public ::testing::TestWithParam<TapCase> {
 protected:
  void SetUp() override { platform::test::ReleaseAllInput(); }
  void TearDown() override { platform::test::ReleaseAllInput(); }

  std::string Play(void (*push)(bool), bool (*read)()) {
    std::string reads;
    for (const std::vector<bool>& frame : GetParam().events) {
      for (bool down : frame) push(down);
      EXPECT_EQ(platform::ProcessMessages(), 0);
      reads += read() ? '1' : '0';
    }
    return reads;
  }
};

TEST_P(Taps, EveryPressAndReleaseShowsInARead) {
  EXPECT_EQ(Play(PushKeyX, ReadKeyX), GetParam().reads) << "key";
  EXPECT_EQ(Play(PushMouseLeft, ReadMouseLeft), GetParam().reads) << "mouse";
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, Taps,
    ::testing::Values(
        TapCase{"TapWithinOneFrame", {{true, false}, {}, {}}, "100"},
        TapCase{"HeldThenReleased", {{true}, {}, {}, {false}, {}}, "11100"},
        TapCase{"KeyRepeatChangesNothing", {{true}, {true, true}, {false}}, "110"},
        TapCase{"TapsInFollowingFrames", {{true, false}, {true, false}, {}, {}}, "1010"},
        TapCase{"TwoTapsWithinOneFrame", {{true, false, true, false}, {}, {}, {}, {}}, "10100"},
        TapCase{"ReleasedAndPressedAgainWhileHeld", {{true}, {}, {false, true}, {}, {false}}, "11010"},
        TapCase{"ABurstIsShownAtMostTwoTapsLate",
                {{true, false, true, false, true, false, true, false}, {}, {}, {}, {}}, "10100"}),
    [](const ::testing::TestParamInfo<TapCase>& info) { return std::string(info.param.what); });

}  // namespace
