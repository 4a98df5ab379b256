// The line reader on the line ends, cuts and bytes that matter.
#include <stdio.h>  // fopencookie

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/files/whole_file.h"
#include "platform_test_support.h"

namespace {

using namespace platform_test;

// Byte strings go to a temporary file and come back through the open, end-of-file test, read and
// close calls, so the lines can be compared with what was written. Tests that read whole files
// share the fixture's ReadAll; the handle and small-buffer tests make the calls themselves.
// FailingStream leaves the disk out and feeds ReadWholeLines a stream that breaks. A buffer of
// 65536 bytes holds 65535 bytes of text and the closing zero, which is where the cut lengths below
// come from.
constexpr int kBufferSize = 65536;

class LineReader : public ::testing::Test {
 protected:
  // Writes the bytes to a file and reads every line back, the end test before each read.
  std::vector<std::string> ReadAll(const std::string& bytes) {
    std::string path = folder_.File("lines.txt");
    // The unnamed stream closes at the end of this statement, so the bytes are in the file before
    // it is opened for reading.
    std::ofstream(path, std::ios::binary) << bytes;
    int handle = platform::OpenTextFile(path);
    EXPECT_NE(handle, 0);
    std::vector<std::string> lines;
    std::vector<char> buffer(kBufferSize);
    // The cap of 100 lines stops the loop should the end never be reported.
    while (platform::IsEndOfFile(handle) == 0 && lines.size() < 100) {
      EXPECT_EQ(platform::ReadLine(handle, buffer.data(), kBufferSize), 0);
      // The copy stops at the first zero byte, so text the reader left behind one in the same
      // buffer would be missing from the result.
      lines.emplace_back(buffer.data());
    }
    EXPECT_EQ(platform::CloseTextFile(handle), 0);
    return lines;
  }

  TempFolder folder_;
};

using Lines = std::vector<std::string>;

TEST_F(LineReader, LinesEndOnlyAtCrLf) {
  struct Case {
    std::string bytes;
    Lines lines;
  };
  // A lone CR or LF stays in the text: in a\r\r\nb only the second CR belongs to the line end. A
  // closing CRLF adds no empty line, and an empty file gives no line at all.
  const Case cases[] = {
      {"a,b\r\nc\r\n", {"a,b", "c"}},
      {"a\r\nb", {"a", "b"}},
      {"one\ntwo\nthree", {"one\ntwo\nthree"}},
      {"one\rtwo\r\nthree", {"one\rtwo", "three"}},
      {"\r\n\r\nx\r\n", {"", "", "x"}},
      {"a\r\r\nb", {"a\r", "b"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadAll(c.bytes), c.lines) << "bytes: " << ::testing::PrintToString(c.bytes);
  }
}

TEST_F(LineReader, ZeroByteEndsTheLineAndReadingGoesOnAfterIt) {
  // The length of 9 is needed because a plain literal would end at its zero byte.
  EXPECT_EQ(ReadAll(std::string("ab\0cd\r\nef", 9)), (Lines{"ab", "cd", "ef"}));
}

TEST_F(LineReader, LongLineIsCutAt65535BytesAndGoesOnInTheNextLine) {
  // 70000 bytes come back as 65535 and then 4465.
  std::string longLine(70000, 'x');
  longLine[65534] = 'A';  // last byte of the first piece
  longLine[65535] = 'B';  // first byte of the rest
  Lines lines = ReadAll(longLine + "\r\nnext");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].size(), 65535u);
  EXPECT_EQ(lines[0].back(), 'A');
  EXPECT_EQ(lines[1].size(), 70000u - 65535u);
  EXPECT_EQ(lines[1].front(), 'B');
  EXPECT_EQ(lines[2], "next");
}

// After 65534 bytes only one more fits, so the three-byte character moves whole to the next piece
// and the first piece stays one byte short.
TEST_F(LineReader, CutNeverSplitsAUtf8Character) {
  // "あ" is three bytes; place it across the 65,535-byte mark.
  std::string text(65534, 'x');
  text += "あ";
  text += "tail";
  Lines lines = ReadAll(text);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::string(65534, 'x'));
  EXPECT_EQ(lines[1], "あtail");
}

// The text fills the buffer exactly. The CRLF behind it has to be used up with that piece, or an
// empty line would stand before z.
TEST_F(LineReader, LineOfExactly65535BytesEndedByCrLfLeavesNoEmptyLine) {
  std::string text(65535, 'y');
  Lines lines = ReadAll(text + "\r\nz\r\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), 65535u);
  EXPECT_EQ(lines[1], "z");
}

TEST_F(LineReader, MissingFileAndBadHandles) {
  EXPECT_EQ(platform::OpenTextFile(folder_.File("missing.txt")), 0);
  char buffer[16];
  // An unknown handle counts as at its end, so a loop that reads until the end stops at once.
  EXPECT_NE(platform::IsEndOfFile(12345), 0);
  EXPECT_EQ(platform::ReadLine(12345, buffer, sizeof buffer), -1);
  EXPECT_EQ(platform::CloseTextFile(12345), -1);
}

TEST_F(LineReader, AFolderCannotBeOpened) {
  std::filesystem::create_directory(folder_.File("phase1.csv"));
  EXPECT_EQ(platform::OpenTextFile(folder_.File("phase1.csv")), 0);
}

// A stream that hands out its bytes and then fails, as a disk that breaks
// part-way would.
class FailingStream {
 public:
  FailingStream(std::string bytes) : bytes(std::move(bytes)) {}
  std::FILE* Open() {
    // Only the read function is set. The stream keeps a bare pointer to this object, which must
    // therefore outlive it and stay where it is.
    cookie_io_functions_t functions{};
    functions.read = [](void* self, char* buffer, std::size_t size) -> ssize_t {
      return static_cast<FailingStream*>(self)->Read(buffer, size);
    };
    return fopencookie(this, "r", functions);
  }

 private:
  ssize_t Read(char* buffer, std::size_t size) {
    // Returning 0 here would mean a normal end of file; -1 with errno set makes it a read error.
    if (position == bytes.size()) {
      errno = EIO;
      return -1;
    }
    // A few bytes at a time, so the failure can fall anywhere.
    const std::size_t count = std::min<std::size_t>({size, bytes.size() - position, 3});
    std::memcpy(buffer, bytes.data() + position, count);
    position += count;
    return static_cast<ssize_t>(count);
  }

  std::string bytes;
  std::size_t position = 0;
};

TEST(WholeFile, AReadErrorEndsTheFileAfterItsLastWholeLine) {
  struct Case {
    std::string before;   // what came before the read failed
    std::string kept;
  };
  // Only bytes up to the last CRLF are kept. The 13 bytes of the first case arrive as 3, 3, 3, 3
  // and 1, which splits its second CRLF between two reads.
  const Case cases[] = {
      {"a,b\r\nc,d\r\ne,f", "a,b\r\nc,d\r\n"},
      {"a,b\r\nc,d\r\n", "a,b\r\nc,d\r\n"},
      {"half a line\r", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    FailingStream failing(c.before);
    std::FILE* stream = failing.Open();
    ASSERT_NE(stream, nullptr);
    const platform::internal::WholeFile whole = platform::internal::ReadWholeLines(stream);
    std::fclose(stream);
    EXPECT_EQ(whole.bytes, c.kept) << ::testing::PrintToString(c.before);
    ASSERT_TRUE(whole.failedAfter.has_value());
    // The count covers all bytes read, not just those kept: 13 against 10 in the first case.
    EXPECT_EQ(*whole.failedAfter, c.before.size());
  }
}

TEST_F(LineReader, SmallBufferCutsEarlier) {
  std::string path = folder_.File("short.txt");
  std::ofstream(path, std::ios::binary) << "abcdefg\r\n";
  int handle = platform::OpenTextFile(path);
  // Room for three bytes and the closing zero, so abcdefg comes back as abc, def and g.
  char buffer[4];
  ASSERT_EQ(platform::ReadLine(handle, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "abc");
  ASSERT_EQ(platform::ReadLine(handle, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "def");
  ASSERT_EQ(platform::ReadLine(handle, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "g");
  EXPECT_NE(platform::IsEndOfFile(handle), 0);
  platform::CloseTextFile(handle);
}

}  // namespace
