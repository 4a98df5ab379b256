/*
 * Cases drive a system one pass at a time through RunPass, while the platform hooks fix the clock,
 * the date, the keys and the window's state. What a pass did is read from its return value, the
 * frame count, the recorded Update and Draw calls and the pixels of the back screen. A hook acts
 * on the passes that follow it, so the order of hook calls and passes is part of each case. The
 * later cases call the drawing, font and screenshot methods directly, without running a pass.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "frame_fixture.h"
#include "platform/platform.h"

namespace {

using frame_test::FrameTest;
using frame_test::PlainSystem;
using frame_test::RecordingSystem;
namespace hooks = platform::test;

class MainLoop : public FrameTest {};

// A window spans 61 passes, and its rate is 60 intervals * 1000 / elapsed ms. The clock is set to
// other values between the two ends, which must leave no trace in the result.
TEST_F(MainLoop, FpsIsMeasuredOverSixtyIntervalsInACycleOfSixtyOnePasses) {
  RecordingSystem system;
  hooks::FixMilliseconds(1000);
  system.RunPass();   // pass 1 reads the start
  hooks::FixMilliseconds(1500);
  for (int pass = 2; pass <= 60; ++pass) {
    system.RunPass();
    ASSERT_EQ(system.GetFps(), 0.0) << "pass " << pass;
  }
  hooks::FixMilliseconds(2000);
  system.RunPass();   // pass 61 reads the end: 1000 ms over 60 intervals
  EXPECT_DOUBLE_EQ(system.GetFps(), 60.0);

  // The 3000 ms since pass 61 belong to no window, because pass 62 reads a new start instead of
  // reusing the last end.
  hooks::FixMilliseconds(5000);
  system.RunPass();   // pass 62 starts the next window
  hooks::FixMilliseconds(9999);
  for (int pass = 63; pass <= 121; ++pass) {
    system.RunPass();
    ASSERT_DOUBLE_EQ(system.GetFps(), 60.0) << "the last value stays, pass " << pass;
  }
  // 5500 - 5000 = 500 ms for 60 intervals gives 120.
  hooks::FixMilliseconds(5500);
  system.RunPass();   // pass 122
  EXPECT_DOUBLE_EQ(system.GetFps(), 120.0);
  EXPECT_EQ(system.GetCnt(), 122);
}

TEST_F(MainLoop, ExitEndsTheLoopAfterThatPassesDraw) {
  RecordingSystem system;
  system.exitAtCnt = 2;
  system.Run();
  EXPECT_EQ(system.passes, (std::vector<std::string>{"Update 1", "Draw 1", "Update 2", "Draw 2"}));
  // A pass asked for after the end does nothing and is not counted, so the count stays at 2.
  EXPECT_FALSE(system.RunPass());
  EXPECT_EQ(system.GetCnt(), 2);
}

// F1 opens the settings overlay: its passes go on but the game's frame
// stands still, not a count of it, until Esc closes it.
TEST_F(MainLoop, PassesWithTheSettingsOverlayOpenLeaveTheGameAsItIs) {
  RecordingSystem system;
  system.RunPass();
  ASSERT_TRUE(hooks::TapKeyInWindow(0x3B));   // F1
  for (int pass = 0; pass < 5; ++pass) {
    // Passes under the overlay still return true; a loop that took them for the end would close
    // the game.
    EXPECT_TRUE(system.RunPass());
  }
  EXPECT_EQ(system.GetCnt(), 1);
  ASSERT_TRUE(hooks::TapKeyInWindow(0x01));   // Esc
  EXPECT_TRUE(system.RunPass());
  // The numbering goes straight from 1 to 2, although five passes ran in between.
  EXPECT_EQ(system.passes, (std::vector<std::string>{"Update 1", "Draw 1", "Update 2", "Draw 2"}));
}

// A closed window stays closed for the rest of the process, so this runs in a
// forked child that reports by its exit status (not under node, which the
// browser build's tests run in: it starts no child).
#if GTEST_HAS_DEATH_TEST
TEST_F(MainLoop, ClosedWindowEndsTheNextPassAtItsFirstStep) {
  RecordingSystem system;
  auto closeDuringRun = [&system] {
    const bool firstRan = system.RunPass();
    hooks::RequestQuit();
    const bool secondRan = system.RunPass();
    // The refused pass must leave no Update or Draw behind and must not raise the count.
    const bool right = firstRan && !secondRan && system.GetCnt() == 1 &&
                       system.passes == std::vector<std::string>{"Update 1", "Draw 1"};
    std::fprintf(stderr, right ? "loop ended\n" : "loop went on\n");
    // Ends the child process. The parent sees just this status and the text on stderr, so the
    // verdict has to be packed into both.
    std::exit(right ? 0 : 1);
  };
  EXPECT_EXIT(closeDuringRun(), testing::ExitedWithCode(0), "loop ended");
}
#endif

// Frames 1 to 59 must not end the loop. The 60th still returns true because it is carried through,
// and the end shows in the return value of the pass after it.
TEST_F(MainLoop, DefaultUpdateExitsOnceEscapeIsHeldSixtyFrames) {
  PlainSystem system;
  hooks::SetKey(0x01, true);
  for (int pass = 1; pass <= 59; ++pass) {
    ASSERT_TRUE(system.RunPass()) << "pass " << pass;
  }
  EXPECT_TRUE(system.RunPass());   // the 60th held frame asks to end, after its Draw
  EXPECT_FALSE(system.RunPass());
  EXPECT_EQ(system.GetCnt(), 60);
}

TEST_F(MainLoop, DefaultDrawWritesItsPlaceholderInRed) {
  PlainSystem system;
  // White has green and blue at 255 and fails the reddish test below, so the background itself can
  // never count as a hit.
  system.PutBox(0, 0, 1280, 720, "white", 1);
  system.RunPass();
  auto hasReddish = [](int x1, int y1, int x2, int y2) {
    for (int y = y1; y < y2; ++y) {
      for (int x = x1; x < x2; ++x) {
        const std::uint32_t p = hooks::ReadPixel(x, y);
        // The channels are compared with thresholds and not with pure red, which leaves room for
        // the blended edges of the letters.
        if (((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) < 80 && (p & 0xFF) < 80) {
          return true;
        }
      }
    }
    return false;
  };
  EXPECT_TRUE(hasReddish(240, 240, 480, 280));
  EXPECT_TRUE(hasReddish(240, 300, 400, 340));
  EXPECT_FALSE(hasReddish(0, 0, 230, 230));
}

class Screenshot : public FrameTest {};

TEST_F(Screenshot, NamedFromTheDateAndHoldingTheBackScreen) {
  RecordingSystem system;
  const platform::DateTime date{2024, 3, 3, 14, 5, 9};
  hooks::FixDateTime(&date);
  system.PutBox(0, 0, 1280, 720, "white", 1);
  system.PutBox(10, 20, 30, 40, "blue", 1);
  // Touches the bottom right corner, so a picture cut short by even one row or column would show.
  system.PutBox(1270, 710, 1280, 720, "green", 1);
  ASSERT_EQ(system.ScreenShot("SS"), 0);
  ASSERT_TRUE(std::filesystem::exists("SS_2024_03_03_14_05_09.png"));

  // Read the file back by drawing it over a cleared screen.
  system.PutBox(0, 0, 1280, 720, "black", 1);
  const int shot = platform::LoadImage("SS_2024_03_03_14_05_09.png");
  ASSERT_GT(shot, 0);
  int width = 0;
  int height = 0;
  platform::GetImageSize(shot, &width, &height);
  EXPECT_EQ(width, 1280);
  EXPECT_EQ(height, 720);
  platform::DrawImage(0, 0, shot, 0);
  // The screen was black just before the file was drawn, so these colours can only come from the
  // file.
  EXPECT_EQ(hooks::ReadPixel(10, 20), 0x0000FFu);
  EXPECT_EQ(hooks::ReadPixel(29, 39), 0x0000FFu);
  // A box leaves out its right and bottom edge: 29, 39 is still blue, 30, 40 is already
  // background.
  EXPECT_EQ(hooks::ReadPixel(30, 40), 0xFFFFFFu);
  EXPECT_EQ(hooks::ReadPixel(1279, 719), 0x00FF00u);
  platform::DeleteImage(shot);
}

// The name is exact to the second, so with a fixed date both shots share one file and the second
// overwrites it.
TEST_F(Screenshot, SameSecondReplacesTheFileAndAFailedSaveGivesMinusOne) {
  RecordingSystem system;
  const platform::DateTime date{2025, 1, 2, 3, 4, 5};
  hooks::FixDateTime(&date);
  ASSERT_EQ(system.ScreenShot("SS"), 0);
  ASSERT_EQ(system.ScreenShot("SS"), 0);
  int shots = 0;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    shots += entry.path().extension() == ".png";
  }
  EXPECT_EQ(shots, 1);
  // A missing folder is not created; the save fails and says so.
  EXPECT_EQ(system.ScreenShot("no-such-folder/SS"), -1);
}

class ColoursAndFonts : public FrameTest {};

TEST_F(ColoursAndFonts, NineColoursAndUnknownNamesFiledAsBlack) {
  RecordingSystem system;
  EXPECT_EQ(system.color.size(), 9u);
  EXPECT_EQ(system.ColorOf("red"), platform::ColorValue(255, 0, 0));
  EXPECT_EQ(system.ColorOf("gray"), platform::ColorValue(128, 128, 128));
  EXPECT_EQ(system.ColorOf("violet"), platform::ColorValue(255, 0, 255));
  EXPECT_EQ(system.frameColor, platform::ColorValue(255, 0, 0));
  // The first lookup files the unknown name with the value 0 and the second finds it there, so two
  // lookups raise the size by one, from 9 to 10.
  EXPECT_EQ(system.ColorOf("purple"), 0);
  EXPECT_EQ(system.ColorOf("purple"), 0);
  EXPECT_EQ(system.color.size(), 10u);

  system.PutBox(0, 0, 20, 20, "white", 1);
  system.PutBox(5, 5, 10, 10, "no such colour", 1);
  // Drawing with an unknown colour still draws, in black.
  EXPECT_EQ(hooks::ReadPixel(5, 5), 0x000000u);
  EXPECT_EQ(hooks::ReadPixel(10, 10), 0xFFFFFFu);
}

TEST_F(ColoursAndFonts, FontsByNameAndUnknownFontsRefused) {
  RecordingSystem system;
  EXPECT_EQ(system.PutFontText(0, 0, "x", "white", "nofont", "black", 0), -1);
  // The refused name is filed with handle 0, which is why the formatted variant is refused as
  // well.
  EXPECT_EQ(system.font.at("nofont"), 0);
  EXPECT_EQ(system.PutFontTextF(0, 0, "white", "nofont", "FPS : %.2f ", 60.0), -1);

  const int first = system.MakeFont("fps", "メイリオ", 25, 10, 3, 0, -1, -1, 0, "");
  EXPECT_GT(first, 0);
  EXPECT_EQ(system.font.at("fps"), first);
  // Making a font under a name already in use gives a new handle, and the name then leads to that
  // one.
  const int second = system.MakeFont("fps", "メイリオ", 35, 10, 3, 0, -1, -1, 0, "");
  EXPECT_GT(second, 0);
  EXPECT_NE(second, first);
  EXPECT_EQ(system.font.at("fps"), second);
  EXPECT_EQ(system.PutFontText(0, 0, "フレーム", "white", "fps", "black", 0), 0);
  EXPECT_EQ(system.PutFontText(0, 0, "縦", "white", "fps", "black", 1), 0);
  EXPECT_EQ(system.PutFontTextF(0, 0, "white", "fps", "FPS : %.2f ", 59.94), 0);
  // Empty text is a success and not a refusal; -1 here is kept for a font that does not exist.
  EXPECT_EQ(system.PutFontText(0, 0, "", "white", "fps", "black", 0), 0);
}

TEST_F(ColoursAndFonts, FormattedTextIsCutRatherThanOverrun) {
  RecordingSystem system;
  // The length comes in through %s, so the format string alone does not reveal it. The call must
  // still return 0 for 2000 characters.
  const std::string longText(2000, 'w');
  EXPECT_EQ(system.PutTextF(0, 0, "red", "%s", longText.c_str()), 0);
  EXPECT_EQ(system.PutText(0, 0, "", "red", "black"), 0);
}

}  // namespace
