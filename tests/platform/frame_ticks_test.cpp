// The host's ticks: a tick runs passes until one flips, so frames that show
// nothing (fast motion) run at once, but never more than kMostPassesPerTick;
// a pass the settings overlay holds is a tick of its own; RunFrames ends with
// the first pass that returns false.
#include <vector>

#include "platform/platform_internal.h"
#include "platform_test_support.h"

namespace {

// A pass that flips when flips[n] says so for its n-th run, and ends the
// frames at run endAt (counted from 1; 0 never).
struct ScriptedPass {
  std::vector<bool> flips;
  int endAt = 0;
  int runs = 0;

  bool operator()() {
    ++runs;
    if (runs == endAt) {
      return false;
    }
    if (runs <= static_cast<int>(flips.size()) && flips[runs - 1]) {
      platform::Flip();
    }
    return true;
  }
};

TEST(FrameTicks, ATickRunsPassesUpToTheFirstFlipAndNoFurtherThanTheBound) {
  constexpr int kMost = platform::kMostPassesPerTick;
  struct Case {
    const char* what;
    ScriptedPass pass;
    bool goesOn;
    int runs;
  };
  Case cases[] = {
      {"every pass flips", {{true, true}}, true, 1},
      {"fast motion: the first of two shows nothing", {{false, true}}, true, 2},
      {"three unshown, then a flip", {{false, false, false, true}}, true, 4},
      {"nothing is ever shown", {std::vector<bool>(kMost + 4, false)}, true, kMost},
      {"a flip just at the bound", {[] { std::vector<bool> f(kMost, false); f.back() = true; return f; }()}, true,
       kMost},
      {"the frames end before any flip", {{false, false, false}, 2}, false, 2},
      {"the frames end at once", {{true}, 1}, false, 1},
  };
  for (Case& c : cases) {
    EXPECT_EQ(platform::internal::RunTick(std::ref(c.pass)), c.goesOn) << c.what;
    EXPECT_EQ(c.pass.runs, c.runs) << c.what;
  }
}

TEST(FrameTicks, APassTheSettingsOverlayHoldsIsATickOfItsOwn) {
  platform::test::ReleaseAllInput();
  ASSERT_TRUE(platform::test::TapKeyInWindow(0x3B));   // F1
  int runs = 0;
  const auto heldPass = [&runs] {
    ++runs;
    platform::ProcessMessages();
    return true;
  };
  EXPECT_TRUE(platform::internal::RunTick(heldPass));
  EXPECT_EQ(runs, 1) << "the pass that opened it shows the overlay: the tick is done";
  EXPECT_TRUE(platform::IsFrameHeld());
  EXPECT_TRUE(platform::internal::RunTick(heldPass));
  EXPECT_EQ(runs, 2);

  ASSERT_TRUE(platform::test::TapKeyInWindow(0x01));   // Esc closes it
  EXPECT_TRUE(platform::internal::RunTick(heldPass));
  EXPECT_FALSE(platform::IsFrameHeld());
  EXPECT_EQ(runs, 2 + platform::kMostPassesPerTick) << "closed, and this pass never flips";
}

TEST(FrameTicks, RunFramesCallsThePassUntilItReturnsFalse) {
  ScriptedPass pass{{false, true, true, false, false, true}, 6};
  platform::RunFrames(std::ref(pass));
  EXPECT_EQ(pass.runs, 6);
}

}  // namespace
