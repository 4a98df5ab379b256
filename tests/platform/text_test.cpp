// Text in made fonts and the default font puts real glyphs down, Latin and Japanese.
#include "platform_test_support.h"

namespace {

using namespace platform_test;
using platform::test::ReadPixel;

// Every test starts on a white screen, so whatever is no longer white counts as ink. The blend
// mode is shared state and is put back afterwards, since the last test leaves alpha blending on.
class Text : public ::testing::Test {
 protected:
  void SetUp() override { PaintScreen(kWhite); }
  void TearDown() override { platform::SetBlendMode(platform::kBlendNone, 0); }

  static int MakeFont(int size, int type) {
    return platform::CreateFont("メイリオ", size, 10, type, -1, -1, 0, 0);
  }

  // Pixels in the area that show exactly this colour.
  static int CountOf(std::uint32_t color, int x1, int y1, int x2, int y2) {
    // The right and bottom bounds are exclusive here and in the other scans: 0 to 400 reads
    // columns 0 to 399.
    int count = 0;
    for (int y = y1; y < y2; ++y) {
      for (int x = x1; x < x2; ++x) {
        count += ReadPixel(x, y) == color ? 1 : 0;
      }
    }
    return count;
  }

  // Pixels in the area dark in every channel: an edge's core, whatever
  // shades the rasteriser gives its rim (FreeType's builds differ there).
  static int CountDark(int x1, int y1, int x2, int y2) {
    int count = 0;
    for (int y = y1; y < y2; ++y) {
      for (int x = x1; x < x2; ++x) {
        const std::uint32_t pixel = ReadPixel(x, y);
        // All three channels must be below 0x40: 0x3F3F3F counts and 0x403F3F does not. Saturated
        // red or blue text is therefore never taken for its black edge.
        const bool dark = ((pixel >> 16) & 0xFF) < 0x40 && ((pixel >> 8) & 0xFF) < 0x40 && (pixel & 0xFF) < 0x40;
        count += dark ? 1 : 0;
      }
    }
    return count;
  }

  static int CountOther(int x1, int y1, int x2, int y2) { return CountOtherThan(kWhite, x1, y1, x2, y2); }

  static int RightmostInk(int x1, int y1, int x2, int y2) {
    // An area without ink gives x1 itself, so a width taken from the left bound comes out as 0.
    int rightmost = x1;
    for (int y = y1; y < y2; ++y) {
      for (int x = x1; x < x2; ++x) {
        if (ReadPixel(x, y) != kWhite) {
          rightmost = std::max(rightmost, x);
        }
      }
    }
    return rightmost;
  }
};

TEST_F(Text, MadeFontDrawsAsciiAndJapaneseGlyphs) {
  int font = MakeFont(35, 3);
  ASSERT_GT(font, 0);
  const std::string samples[] = {"GAMESTART", "ポーズ中", "■", "★", "つづける", "あきらめる"};
  int y = 0;
  for (const std::string& sample : samples) {
    EXPECT_EQ(platform::DrawFontText(10, y, sample, kRed, font, kBlack, 0), 0) << sample;
    EXPECT_GT(CountOf(kRed, 0, y, 400, y + 50), 20) << sample;
    EXPECT_GT(CountDark(0, y, 400, y + 50), 10) << sample << " has no edge";
    // Lines are 60 pixels apart while each check covers 50 rows, so one sample's ink is not
    // counted for the next.
    y += 60;
  }
}

TEST_F(Text, FilledSquareIsARealGlyphNotAnEmptyBox) {
  // The fallback for a missing glyph is a hollow box; the real "■" is solid.
  int font = MakeFont(40, 2);
  ASSERT_GT(font, 0);
  platform::DrawFontText(100, 100, "■", kBlack, font, kBlack, 0);
  // Text and edge colour are both black here, so fill and any edge add to the same count. The area
  // is 70 by 70, 4900 pixels, and a thin outline of a 40-pixel box stays far below 600.
  int black = CountOf(kBlack, 90, 90, 160, 160);
  EXPECT_GT(black, 600);
}

TEST_F(Text, DefaultFontDrawsAsciiAndJapaneseWithEdge) {
  platform::SetDefaultFontType(1);
  EXPECT_EQ(platform::DrawDefaultText(10, 10, "cnt : 12", kRed, kBlack), 0);
  EXPECT_GT(CountOf(kRed, 0, 0, 200, 40), 10);
  EXPECT_GT(CountOf(kBlack, 0, 0, 200, 40), 10);
  // The second text sits at row 50 and is counted from row 40, where the first check stopped, so
  // the two areas don't overlap.
  EXPECT_EQ(platform::DrawDefaultText(10, 50, "つづける", kBlue, kBlack), 0);
  EXPECT_GT(CountOf(kBlue, 0, 40, 200, 80), 10);
}

TEST_F(Text, PlainFontHasNoEdge) {
  int font = MakeFont(30, 0);
  ASSERT_GT(font, 0);
  platform::DrawFontText(10, 10, "ABC", kRed, font, kBlack, 0);
  EXPECT_GT(CountOf(kRed, 0, 0, 200, 60), 20);
  // A black edge colour is passed, yet a type 0 font must not use it. Red blended into white gives
  // no black either, so the count can be exactly 0.
  EXPECT_EQ(CountOf(kBlack, 0, 0, 200, 60), 0);
}

TEST_F(Text, TextStartsAtItsPositionAndVerticalTextRunsDown) {
  int font = MakeFont(30, 2);
  ASSERT_GT(font, 0);
  platform::DrawFontText(300, 100, "WWWW", kBlack, font, kBlack, 0);
  // These two areas are everything left of and everything above the given position, so a single
  // pixel drawn too early fails.
  EXPECT_EQ(CountOther(0, 0, 300, 720), 0);
  EXPECT_EQ(CountOther(0, 0, 1280, 100), 0);
  int horizontalWidth = RightmostInk(300, 100, 800, 140) - 300;

  // Without a fresh screen the horizontal line's ink would still be there when the vertical text
  // is measured.
  PaintScreen(kWhite);
  platform::DrawFontText(300, 100, "WWWW", kBlack, font, kBlack, 1);
  int inkRight = RightmostInk(300, 100, 800, 400);
  // Vertical text is one letter wide, about a quarter of the four-letter line, so half leaves room
  // for differences in glyph spacing.
  EXPECT_LT(inkRight - 300, horizontalWidth / 2);
  EXPECT_GT(CountOther(300, 200, 340, 260), 20);  // the third letter is far below the first
}

TEST_F(Text, RefusedFontsAndEmptyText) {
  EXPECT_EQ(platform::DrawFontText(0, 0, "A", kBlack, 0, kBlack, 0), -1);
  EXPECT_EQ(platform::DrawFontText(0, 0, "A", kBlack, -1, kBlack, 0), -1);
  EXPECT_EQ(platform::DrawFontText(0, 0, "A", kBlack, 424242, kBlack, 0), -1);
  int font = MakeFont(20, 3);
  // Empty text with a valid font counts as success and draws nothing, while the unusable handles
  // above give -1.
  EXPECT_EQ(platform::DrawFontText(0, 0, "", kBlack, font, kBlack, 0), 0);
  EXPECT_EQ(platform::DrawDefaultText(0, 0, "", kBlack, kBlack), 0);
  EXPECT_EQ(CountOther(0, 0, 100, 100), 0);
}

TEST_F(Text, CachedTextFollowsColourChangesAndBlend) {
  int font = MakeFont(30, 0);
  platform::DrawFontText(10, 10, "I", kRed, font, kBlack, 0);
  // Same text, font and place with another colour: a cache that ignored the colour would draw red
  // again and fail both checks below.
  platform::DrawFontText(10, 10, "I", kBlue, font, kBlack, 0);
  EXPECT_EQ(CountOf(kRed, 0, 0, 60, 60), 0);
  EXPECT_GT(CountOf(kBlue, 0, 0, 60, 60), 10);
  PaintScreen(kWhite);
  platform::SetBlendMode(platform::kBlendAlpha, 128);
  platform::DrawFontText(10, 10, "I", kBlue, font, kBlack, 0);
  // At 128 the blue mixes with the white below it, so no pixel keeps the full colour although the
  // glyph's ink is there.
  EXPECT_EQ(CountOf(kBlue, 0, 0, 60, 60), 0);
  EXPECT_GT(CountOther(0, 0, 60, 60), 10);
}

}  // namespace
