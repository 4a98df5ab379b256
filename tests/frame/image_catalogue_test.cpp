/*
 * Cases place files under resource/image, build a RecordingSystem and compare the outcome.
 * Building the system does the work under test: it scans the folder, writes the list and the log
 * under resource/config, and fills the IMG that Images() returns. Pictures, and any obstacle or
 * old list, must therefore be in place before the system is constructed. The clock is fixed
 * beforehand, so the log's first line can be compared to the byte.
 */
#include <gtest/gtest.h>

#include "frame/image_catalogue.h"
#include "frame_fixture.h"
#include "support/media_files.h"

namespace {

using frame_test::FrameTest;
using frame_test::RecordingSystem;
using test_support::DamagedFile;
using test_support::MakeSolidBmp;

// Month, day, hour, minute and second have one digit each, so the expected stamp also proves the
// zero padding: 5, 3, 9, 7, 5 become 05/03/09:07:05.
const platform::DateTime kStampDate{2014, 5, 3, 9, 7, 5};
constexpr const char* kStamp = "2014/05/03/09:07:05\r\n";

class ImageCatalogue : public FrameTest {
 protected:
  // Runs before the test body, and so before a system can write its stamp into the log.
  ImageCatalogue() { platform::test::FixDateTime(&kStampDate); }
  // The bytes are a BMP whatever the name says. The name may carry a subfolder and a
  // [columns,rows] tag, and the size lets a test tell two pictures with the same key apart.
  static void Picture(const std::string& name, int width = 8, int height = 8) {
    Write(std::string("resource/image/") + name, MakeSolidBmp(width, height, 0x3366CC));
  }
};

// The list keeps the tag in its first column, while the key in memory drops it: "[2,1]sheet" is
// listed, "sheet" is looked up. Skipped files are not failures, so the log still reports success.
TEST_F(ImageCatalogue, ListFileHoldsTheImageFilesInListingOrderWithCrLf) {
  Picture("a.bmp");
  Picture("[2,1]sheet.bmp", 16, 8);
  Picture("sub/b.bmp");
  Picture(".hidden.bmp");
  Write("resource/image/Logo.PNG", DamagedFile());
  Write("resource/image/readme.txt", "not a picture");
  Write("resource/image/notes", "no extension");
  RecordingSystem system;
  EXPECT_EQ(Read("resource/config/image.txt"),
            "[2,1]sheet\tresource/image/[2,1]sheet.bmp\r\n"
            "a\tresource/image/a.bmp\r\n"
            "b\tresource/image/sub/b.bmp\r\n");
  EXPECT_EQ(Read("resource/config/img_error.txt"), std::string(kStamp) + "画像の読み込みは正常に行われました\r\n");
  const IMG& images = system.Images();
  EXPECT_EQ(images.Entries().size(), 3u);
  // The hidden file is tried with and without its dot, and the sheet with its tag, so that a key
  // built in another way would be noticed.
  for (const char* absent : {"Logo", "hidden", ".hidden", "readme", "[2,1]sheet"}) {
    EXPECT_FALSE(images.Entries().contains(absent)) << absent;
  }
  EXPECT_EQ(images.Entries().at("sheet")->name, "[2,1]sheet");
  EXPECT_EQ(images.Entries().at("b")->path, "resource/image/sub/b.bmp");
}

// Listing goes by name alone, so damaged contents will do. Each file is named after its extension,
// which makes the expected order alphabetical.
TEST_F(ImageCatalogue, EveryListedExtensionCountsAndCaseMatters) {
  for (const char* ext : {"bmp", "dib", "png", "jpg", "jpeg", "jpe", "jfif", "dds", "argb", "tga"}) {
    Write(std::string("resource/image/") + ext + "." + ext, DamagedFile());
  }
  for (const char* ext : {"BMP", "Png", "gif", "webp"}) {
    Write(std::string("resource/image/") + ext + "." + ext, DamagedFile());
  }
  RecordingSystem system;
  EXPECT_EQ(Read("resource/config/image.txt"),
            "argb\tresource/image/argb.argb\r\n"
            "bmp\tresource/image/bmp.bmp\r\n"
            "dds\tresource/image/dds.dds\r\n"
            "dib\tresource/image/dib.dib\r\n"
            "jfif\tresource/image/jfif.jfif\r\n"
            "jpe\tresource/image/jpe.jpe\r\n"
            "jpeg\tresource/image/jpeg.jpeg\r\n"
            "jpg\tresource/image/jpg.jpg\r\n"
            "png\tresource/image/png.png\r\n"
            "tga\tresource/image/tga.tga\r\n");
}

// A key has no folder, tag or extension, so three pairs collide here: enemy in two folders, boss
// with and without a tag, and ship with two extensions. Each picture has its own size, and the
// width shows which of a pair was kept.
TEST_F(ImageCatalogue, DuplicateKeysAreLoggedAndTheFirstStays) {
  Picture("a/enemy.bmp", 4, 4);
  Picture("b/enemy.bmp", 6, 6);
  Picture("[2,2]boss.bmp", 8, 8);
  Picture("boss.bmp", 3, 3);
  Picture("ship.bmp", 5, 5);
  Picture("ship.dib", 7, 7);
  RecordingSystem system;
  EXPECT_EQ(Read("resource/config/img_error.txt"), std::string(kStamp) +
                                                       "以下の画像ファイルの読み込みに失敗\r\n"
                                                       "resource/image/b/enemy.bmp\r\n"
                                                       "resource/image/boss.bmp\r\n"
                                                       "resource/image/ship.dib\r\n");
  const IMG& images = system.Images();
  EXPECT_EQ(images.GetWidth("enemy"), 4);
  // The sheet's piece is 8 / 2 = 4 wide; the plain boss.bmp would have given 3.
  EXPECT_EQ(images.GetWidth("boss"), 4) << "the [2,2] sheet was listed first";
  EXPECT_EQ(images.Entries().at("boss")->kind, "div");
  EXPECT_EQ(images.GetWidth("ship"), 5);
}

TEST_F(ImageCatalogue, FolderWithoutImagesLogsThreeLines) {
  Write("resource/image/readme.txt", "nothing to see");
  RecordingSystem system;
  EXPECT_EQ(Read("resource/config/image.txt"), "");
  EXPECT_EQ(Read("resource/config/img_error.txt"),
            std::string(kStamp) + "読み込める画像は\r\nresource/image/\r\nにはありませんでした\r\n");
  EXPECT_TRUE(system.Images().Entries().empty());
}

// A file that cannot be decoded still takes its key, with handle -1 and size 0. The log reports
// success all the same, so callers learn of the damage from the handle and not from the log.
TEST_F(ImageCatalogue, DamagedPictureKeepsItsKeyWithoutHandleOrSize) {
  Write("resource/image/broken.png", DamagedFile());
  Write("resource/image/[2,2]brokensheet.png", DamagedFile());
  RecordingSystem system;
  const IMG& images = system.Images();
  ASSERT_TRUE(images.Entries().contains("broken"));
  EXPECT_EQ(images.GetHandle("broken", 0), -1);
  EXPECT_EQ(images.GetWidth("broken"), 0);
  EXPECT_EQ(images.GetHeight("broken"), 0);
  // Index 3 is the last piece that a [2,2] tag promises.
  EXPECT_EQ(images.GetHandle("brokensheet", 3), -1);
  EXPECT_EQ(Read("resource/config/img_error.txt"), std::string(kStamp) + "画像の読み込みは正常に行われました\r\n");
}

// 256 / 4 = 64 and 64 / 2 = 32 give the piece size, and 4 * 2 the count of 8.
TEST_F(ImageCatalogue, SheetIsCutIntoEqualPiecesRowByRow) {
  Picture("[4,2]explosion.bmp", 256, 64);
  Picture("[3,1]odd.bmp", 100, 10);
  Picture("[0,3]star.bmp", 30, 30);
  Picture("single.bmp", 12, 9);
  RecordingSystem system;
  const IMG& images = system.Images();

  const IMGDATA& explosion = *images.Entries().at("explosion");
  EXPECT_EQ(explosion.kind, "div");
  EXPECT_EQ(explosion.count, 8);
  ASSERT_EQ(explosion.handles.size(), 8u);
  EXPECT_EQ(images.GetWidth("explosion"), 64);
  EXPECT_EQ(images.GetHeight("explosion"), 32);
  for (int piece = 0; piece < 8; ++piece) {
    EXPECT_GT(images.GetHandle("explosion", piece), 0);
  }
  EXPECT_EQ(images.GetHandle("explosion", 5), explosion.handles[5]);
  // An index outside 0 to 7 answers with the first piece instead of failing.
  EXPECT_EQ(images.GetHandle("explosion", -1), explosion.handles[0]);
  EXPECT_EQ(images.GetHandle("explosion", 8), explosion.handles[0]);

  // 100 / 3 rounds down to 33, and three pieces cover 99 of the 100 columns.
  EXPECT_EQ(images.GetWidth("odd"), 33) << "the right-most column belongs to no piece";
  // A tag with a zero in it makes no sheet: the picture stays whole and keeps its full width of
  // 30, yet the tag is still left out of the key.
  EXPECT_EQ(images.Entries().at("star")->kind, "normal");
  EXPECT_EQ(images.GetWidth("star"), 30);

  const int single = images.GetHandle("single", 0);
  EXPECT_GT(single, 0);
  // An undivided picture has one handle, which answers for an index past the end too.
  EXPECT_EQ(images.GetHandle("single", 7), single);
  EXPECT_EQ(images.GetWidth("single"), 12);
  EXPECT_EQ(images.GetHeight("single"), 9);
}

// Sheets of 256 by 256 pieces are cut; one piece more, or pieces under a
// pixel, cut nothing: one failure handle stands for them all, the picture's
// piece size is kept as the tag makes it, and stderr names the file.
TEST_F(ImageCatalogue, AbsurdSheetsCutNothing) {
  // 256 * 256 = 65536 pieces of one pixel each, exactly at the limit.
  Picture("[256,256]most.bmp", 256, 256);
  // 257 * 256 = 65792 is over the limit, while the piece width is still 514 / 257 = 2.
  Picture("[257,256]toomany.bmp", 514, 256);
  // 64 / 8000 rounds down to 0, so a piece would have no width.
  Picture("[8000,8000]dust.bmp", 64, 64);
  // The messages are written while the system is being built, so the capture has to start first.
  testing::internal::CaptureStderr();
  RecordingSystem system;
  const std::string said = testing::internal::GetCapturedStderr();
  const IMG& images = system.Images();
  EXPECT_EQ(images.Entries().at("most")->handles.size(), 65536u);
  EXPECT_GT(images.GetHandle("most", 65535), 0);
  for (const char* key : {"toomany", "dust"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(images.Entries().at(key)->handles, std::vector<int>{-1});
    EXPECT_EQ(images.GetHandle(key, 3), -1);
  }
  EXPECT_EQ(images.GetWidth("toomany"), 2);
  EXPECT_EQ(images.GetWidth("dust"), 0);
  EXPECT_NE(said.find("[257,256]toomany.bmp asks for 65792 pieces, more than 65536; it is not cut"), std::string::npos)
      << said;
  EXPECT_NE(said.find("[8000,8000]dust.bmp asks for pieces smaller than a pixel; it is not cut"), std::string::npos)
      << said;
}

// The size is checked after the three lookups, since a lookup that inserted its key would show
// there.
TEST_F(ImageCatalogue, UnknownKeysAnswerWithoutAddingEntries) {
  Picture("one.bmp");
  RecordingSystem system;
  const IMG& images = system.Images();
  EXPECT_EQ(images.GetHandle("two", 0), -1);
  EXPECT_EQ(images.GetWidth("two"), 0);
  EXPECT_EQ(images.GetHeight("two"), 0);
  EXPECT_EQ(images.Entries().size(), 1u);
}

// The old list is not read as input: its stale entry reaches neither the new file nor the
// catalogue.
TEST_F(ImageCatalogue, ListFileIsRewrittenAtEveryStart) {
  Write("resource/config/image.txt", "stale\tresource/image/stale.bmp\r\n");
  Picture("fresh.bmp");
  RecordingSystem system;
  EXPECT_EQ(Read("resource/config/image.txt"), "fresh\tresource/image/fresh.bmp\r\n");
  EXPECT_FALSE(system.Images().Entries().contains("stale"));
}

}  // namespace

namespace {

TEST_F(ImageCatalogue, LogThatCannotBeOpenedLosesOnlyItsLines) {
  test_support::TempFolder::MakeFolder("resource/config/img_error.txt");   // a folder where the log would go
  Picture("a.bmp");
  // Repeats the key "a", so there is a failure to log and the unopened log really has a line to
  // lose.
  Picture("sub/a.bmp");
  RecordingSystem system;
  EXPECT_GT(system.Images().GetHandle("a", 0), 0);
  EXPECT_EQ(system.Images().Entries().size(), 1u);
}

}  // namespace
