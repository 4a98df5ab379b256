/*
 * Pins down how delimited text becomes rows and fields. Split is tried on bare strings, while the
 * CSV cases go through the disk: LoadText writes table.csv, loads it by the same relative name and
 * hands the table back for the getters to query. A temporary folder has to exist before any load.
 * Rows end at CR LF and empty fields are dropped, so a column number counts the fields that are
 * left, not the separators passed.
 */
#include <gtest/gtest.h>

#include "frame/csv.h"
#include "support/temp_folder.h"

namespace {

using test_support::TempFolder;

struct SplitCase {
  std::string text;
  std::vector<std::string> pieces;
};

TEST(Split, DropsEmptyFieldsAndKeepsEverythingElse) {
  const SplitCase cases[] = {
      {"a,b,c", {"a", "b", "c"}},
      {"a,,c", {"a", "c"}},
      {",1,2,", {"1", "2"}},
      {"", {}},
      {",,,", {}},
      {" a , \"b\" ", {" a ", " \"b\" "}},
      {"single", {"single"}},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(Split(c.text, ","), c.pieces) << "text: " << c.text;
  }
  EXPECT_EQ(Split("name\tpath\t", "\t"), (std::vector<std::string>{"name", "path"}));
}

class CsvFile : public testing::Test {
 protected:
  // A failed load is reported with EXPECT_EQ because gtest's ASSERT macros cannot be used in a
  // function that returns a value; the test then goes on with whatever the table holds.
  CSV LoadText(const std::string& bytes, const std::string& separator = ",") {
    TempFolder::WriteFile("table.csv", bytes);
    CSV table;
    EXPECT_EQ(table.Load("table.csv", separator), 1);
    return table;
  }
  TempFolder folder;
};

TEST_F(CsvFile, HeaderAndNumbers) {
  const CSV table = LoadText("one two three\r\n10,20.5,30");
  ASSERT_EQ(table.GetRowCount(), 2);
  EXPECT_EQ(table.GetString(0, 0), "one two three");
  EXPECT_EQ(table.GetInt(1, 0), 10);
  EXPECT_DOUBLE_EQ(table.GetDouble(1, 1), 20.5);
  EXPECT_EQ(table.GetInt(1, 2), 30);
}

TEST_F(CsvFile, BlankLinesAreNoRowsAndAFinalLineEndAddsNone) {
  const CSV table = LoadText("1,2\r\n\r\n\r\n3,4\r\n");
  ASSERT_EQ(table.GetRowCount(), 2);
  EXPECT_EQ(table.GetInt(1, 1), 4);
}

TEST_F(CsvFile, EmptyFieldsVanish) {
  const CSV table = LoadText("1,,2\r\n,1,2,\r\n");
  ASSERT_EQ(table.GetRowCount(), 2);
  EXPECT_EQ(table.rows[0], (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(table.rows[1], (std::vector<std::string>{"1", "2"}));
}

// Without a CR LF the text is one row cut at its two commas, so each line feed ends up inside a
// field.
TEST_F(CsvFile, LoneLineFeedsStayInsideOneRow) {
  const CSV table = LoadText("a,b\nc,d\ne\n");
  ASSERT_EQ(table.GetRowCount(), 1);
  EXPECT_EQ(table.rows[0], (std::vector<std::string>{"a", "b\nc", "d\ne\n"}));
}

TEST_F(CsvFile, NumbersAreReadFromTheFrontOfTheField) {
  const CSV table = LoadText("12abc,abc,-3,1e2, 7");
  EXPECT_EQ(table.GetInt(0, 0), 12);
  EXPECT_EQ(table.GetInt(0, 1), 0);
  EXPECT_EQ(table.GetInt(0, 2), -3);
  EXPECT_DOUBLE_EQ(table.GetDouble(0, 3), 100.0);
  EXPECT_EQ(table.GetInt(0, 4), 7);
  EXPECT_EQ(table.GetString(0, 4), " 7");
  // The row has fields 0 to 4; column 5 is past its end and reads as 0, just as the digitless
  // "abc" does.
  EXPECT_EQ(table.GetInt(0, 5), 0);
}

TEST_F(CsvFile, OutsideTheTableIsAnEmptyFieldOrZero) {
  const CSV table = LoadText("1,2\r\n");
  EXPECT_EQ(table.GetString(0, 2), "");
  EXPECT_EQ(table.GetString(1, 0), "");
  EXPECT_EQ(table.GetString(-1, 0), "");
  EXPECT_EQ(table.GetString(0, -1), "");
  EXPECT_EQ(table.GetInt(5, 5), 0);
  EXPECT_DOUBLE_EQ(table.GetDouble(5, 5), 0.0);
}

TEST_F(CsvFile, HugeNumbersSaturateInsteadOfOverflowing) {
  const CSV table = LoadText("99999999999999999999,-99999999999999999999");
  EXPECT_EQ(table.GetInt(0, 0), 2147483647);
  // The lowest int is written as a subtraction because 2147483648 does not fit an int, so negating
  // it would give a wider type.
  EXPECT_EQ(table.GetInt(0, 1), -2147483647 - 1);
}

TEST_F(CsvFile, TabSeparatedListLine) {
  const CSV table = LoadText("boss\tresource/image/enemy/boss.png\r\n", "\t");
  ASSERT_EQ(table.GetRowCount(), 1);
  EXPECT_EQ(table.GetString(0, 0), "boss");
  EXPECT_EQ(table.GetString(0, 1), "resource/image/enemy/boss.png");
}

// The first row takes 65535 characters of the 70000, and the remaining 4465 become the second row.
TEST_F(CsvFile, LongLinesAreCutAndReadOnAsTheNextRow) {
  const std::string longField(70000, 'x');
  const CSV table = LoadText(longField + "\r\n");
  ASSERT_EQ(table.GetRowCount(), 2);
  EXPECT_EQ(table.GetString(0, 0).size(), 65535u);
  EXPECT_EQ(table.GetString(1, 0).size(), 70000u - 65535u);
}

TEST(CsvLoad, MissingFileGivesZeroAndNoRows) {
  TempFolder folder;
  CSV table;
  EXPECT_EQ(table.Load("no-such-file.csv", ","), 0);
  EXPECT_EQ(table.GetRowCount(), 0);
}

}  // namespace
