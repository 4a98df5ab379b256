/*
 * Checks the counters that tell for how many frames each key and the left mouse button have been
 * held. Hooks set the simulated input, Refresh samples it once per frame, and Get only reads the
 * resulting count. The last test drives the same counters through a system, where each pass of the
 * main loop does the refresh.
 */
#include <gtest/gtest.h>

#include "frame/key.h"
#include "frame_fixture.h"
#include "platform/test_hooks.h"

namespace {

using frame_test::FrameTest;
using frame_test::RecordingSystem;
namespace hooks = platform::test;

constexpr int kZ = 0x2C;

class KeyCounts : public testing::Test {
 protected:
  // The simulated input belongs to the process, not to the KEY object, so a key left down would
  // leak into the next test.
  ~KeyCounts() override { hooks::ReleaseAllInput(); }
  KEY key;
};

TEST_F(KeyCounts, CountHeldFramesAndFallBackToZero) {
  key.Refresh();
  EXPECT_EQ(key.Get("Z"), 0);
  hooks::SetKey(kZ, true);
  // Only Refresh advances the count, so any number of queries within a frame agree.
  for (int frame = 1; frame <= 3; ++frame) {
    key.Refresh();
    EXPECT_EQ(key.Get("Z"), frame);
    EXPECT_EQ(key.Get("Z"), frame) << "a second query in the same frame";
  }
  hooks::SetKey(kZ, false);
  key.Refresh();
  EXPECT_EQ(key.Get("Z"), 0);
}

TEST_F(KeyCounts, UnknownNamesGiveMinusOneAndAreNeverAdded) {
  hooks::SetKey(kZ, true);
  // Escape and Z are really down here, so a lookup that ignored case would return a positive count
  // instead of -1.
  hooks::SetKey(0x01, true);
  for (int frame = 0; frame < 2; ++frame) {
    key.Refresh();
    for (const char* name : {"z", "Escape", "escape", "", "NUMPAD", "ENTER"}) {
      EXPECT_EQ(key.Get(name), -1) << name;
    }
  }
  // Asking for an unknown name must not insert it, as operator[] on a map would.
  EXPECT_EQ(key.Table().size(), 109u);
}

TEST_F(KeyCounts, NamesMapToTheirOwnScanCodes) {
  struct Case {
    const char* name;
    int code;
  };
  // Keys that share a meaning but not a code, and names that differ from the usual constant names.
  const Case cases[] = {{"RETURN", 0x1C}, {"NUMPADENTER", 0x9C}, {"1", 0x02},     {"NUMPAD1", 0x4F},
                        {"PGUP", 0xC9},   {"PGDN", 0xD1},        {"LALT", 0x38},  {"RALT", 0xB8},
                        {"CAPSLOCK", 0x3A}, {"PREVTRACK", 0x90}, {"BACK", 0x0E},  {"ESCAPE", 0x01},
                        {"0", 0x0B},      {"LSHIFT", 0x2A},      {"LCONTROL", 0x1D}, {"P", 0x19}};
  for (const Case& c : cases) {
    hooks::SetKey(c.code, true);
    key.Refresh();
    for (const Case& other : cases) {
      // One key is down at a time and all the other names must read 0, so two names sharing a code
      // would be caught: NUMPAD1 down must leave "1" at 0.
      EXPECT_EQ(key.Get(other.name), other.code == c.code ? 1 : 0) << c.name << " down, asking " << other.name;
    }
    hooks::SetKey(c.code, false);
    key.Refresh();
  }
}

TEST_F(KeyCounts, MouseLeftIsCountedLikeAKey) {
  hooks::SetMouseButtons(platform::kMouseLeft);
  key.Refresh();
  key.Refresh();
  EXPECT_EQ(key.GetMouseLeft(), 2);
  hooks::SetMouseButtons(0);
  key.Refresh();
  EXPECT_EQ(key.GetMouseLeft(), 0);
}

class SystemKeys : public FrameTest {};

TEST_F(SystemKeys, KeyAlreadyHeldReadsOneInTheFirstFrame) {
  RecordingSystem system;
  hooks::SetKey(kZ, true);
  EXPECT_EQ(system.GetKey("Z"), 0) << "nothing is read before the first pass";
  system.RunPass();
  EXPECT_EQ(system.GetKey("Z"), 1);
  system.RunPass();
  EXPECT_EQ(system.GetKey("Z"), 2);
  EXPECT_EQ(system.GetKey("z"), -1);
  hooks::SetMouseButtons(platform::kMouseLeft);
  system.RunPass();
  // The button went down after two passes, so its count starts at 1 while Z has reached 3.
  EXPECT_EQ(system.GetMouseLeft(), 1);
}

}  // namespace
