/*
 * Checks how an image's file name decides its catalogue entry. Plain text functions cut a path
 * into extension and base name, then the base name into a key and a bracketed tag, and the tag
 * into columns and rows. The entry tests then build IMGDATA from such names with pictures that
 * cannot be loaded, so that what comes from the name shows apart from what needs the file.
 */
#include <gtest/gtest.h>

#include "frame/image_catalogue.h"
#include "frame/image_naming.h"

namespace {

struct TextCase {
  std::string in;
  std::string out;
};

TEST(ImageNaming, Extension) {
  // The last dot of the whole path counts, even one in a folder's name: "dir.x/file" gives
  // "x/file". Case is kept, so "PNG" and "png" stay different.
  const TextCase cases[] = {
      {"resource/image/enemy/boss.png", "png"}, {"a.b.png", "png"}, {"noext", ""},
      {"dir.x/file", "x/file"},                 {"Logo.PNG", "PNG"}, {".png", "png"},
      {"trailing.", ""},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(GetExtension(c.in), c.out) << c.in;
  }
}

TEST(ImageNaming, BaseName) {
  // The folder part goes first and only then the last extension, so the dot in "dir.x/file" does
  // no harm here.
  const TextCase cases[] = {
      {"resource/image/enemy/boss.png", "boss"},
      {"a.b.png", "a.b"},
      {"plain", "plain"},
      {"plain.png", "plain"},
      {"dir.x/file", "file"},
      {"dir/file", "file"},
      {"resource/image/[4,2]explosion.png", "[4,2]explosion"},
      {"resource/image/.png", ""},
      {"resource/image/", ""},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(GetBaseName(c.in), c.out) << c.in;
  }
}

TEST(ImageNaming, KeyIsTheTextAfterTheFirstClosingBracket) {
  // No opening bracket is needed: everything up to and including the first "]" is dropped, and
  // spaces after it stay in the key.
  const TextCase cases[] = {
      {"[4,2]explosion", "explosion"}, {"main_back", "main_back"}, {"[a]]b", "]b"},
      {"x]y", "y"},                    {"[0,3]star", "star"},      {"[ 1,1] Sp ace", " Sp ace"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(ImageKey(c.in), c.out) << c.in;
  }
}

TEST(ImageNaming, TagNeedsAnOpeningBracketFirstAndSomethingBetween) {
  // "]x[1,2]" has no tag, because its first "]" stands before its first "[". An empty tag and a
  // missing one look the same to the caller.
  const TextCase cases[] = {
      {"[4,2]explosion", "4,2"}, {"[]empty", ""}, {"]x[1,2]", ""}, {"no tag", ""},
      {"pre[3,1]post", "3,1"},   {"[blend]fade", "blend"},         {"[ 3, 1 ]a", " 3, 1 "},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(ImageTag(c.in), c.out) << c.in;
  }
}

TEST(ImageNaming, DivisionIsReadLikeAtoi) {
  struct Case {
    std::string tag;
    int columns, rows;
  };
  // Leading spaces are skipped and reading stops at the first character that is not a digit, so
  // "2abc,3z" is 2 by 3. If either number is below 1 or the comma is missing, both become 1: "0,3"
  // gives 1 by 1, not 1 by 3. A third number is ignored.
  const Case cases[] = {
      {"4,2", 4, 2}, {" 3, 1 ", 3, 1}, {"4x2", 1, 1}, {"0,3", 1, 1}, {"3,0", 1, 1}, {"-2,2", 1, 1},
      {"2abc,3z", 2, 3}, {"a,b", 1, 1}, {"", 1, 1}, {"1,1", 1, 1}, {"5,1,9", 5, 1},
  };
  for (const Case& c : cases) {
    const ImageDivision division = DivisionOf(c.tag);
    EXPECT_EQ(division.columns, c.columns) << c.tag;
    EXPECT_EQ(division.rows, c.rows) << c.tag;
  }
}

TEST(ImageEntry, KindFromTheName) {
  struct Case {
    std::string name;
    std::string kind;
    int divX, divY;
  };
  // The paths do not exist: what is decided from the name alone does not depend on the picture.
  const Case cases[] = {
      {"[4,2]explosion", "div", 4, 2}, {"[ 3, 1 ]row", "div", 3, 1}, {"[4x2]odd", "normal", 1, 1},
      {"[0,3]star", "normal", 1, 1},   {"plain", "normal", 1, 1},    {"[blend]fade", "blend", 1, 1},
      {"[blend50]veil", "blend", 1, 1},
  };
  for (const Case& c : cases) {
    const IMGDATA entry(c.name, "missing/" + c.name + ".png");
    EXPECT_EQ(entry.kind, c.kind) << c.name;
    EXPECT_EQ(entry.div_x, c.divX) << c.name;
    EXPECT_EQ(entry.div_y, c.divY) << c.name;
    // The count follows from the name even though nothing was loaded: "[4,2]" gives 8 pieces, yet
    // GetHandle(0) is -1.
    EXPECT_EQ(entry.count, c.divX * c.divY) << c.name;
    EXPECT_EQ(entry.ext, "png");
    EXPECT_EQ(entry.GetHandle(0), -1) << c.name;
    EXPECT_EQ(entry.GetWidth(), 0) << c.name;
  }
}

TEST(ImageEntry, BlendEntryHoldsNoHandles) {
  const IMGDATA entry("[blend]fade", "resource/image/[blend]fade.png");
  EXPECT_TRUE(entry.handles.empty());
  EXPECT_EQ(entry.GetHandle(0), -1);
  EXPECT_EQ(entry.GetHandle(3), -1);
}

TEST(ImageEntry, HugeDivisionOfAMissingPictureDoesNotAllocatePieces) {
  // The product, 4,000,000,000,000,000,000, is far beyond a 32-bit int, so the table of handles
  // must not be sized from the name alone.
  const IMGDATA entry("[2000000000,2000000000]huge", "missing/huge.png");
  EXPECT_EQ(entry.kind, "div");
  EXPECT_LE(entry.handles.size(), 1u);
  EXPECT_EQ(entry.GetHandle(12345), -1);
}

}  // namespace
