// The fixable clock and date, and the message box without a display.
#include <ctime>

#include "platform/system/host.h"
#include "platform_test_support.h"

namespace {

// Fixes the platform's clock and date to known values, reads them back through the public calls,
// then releases them with -1 and nullptr so that later tests get real time again. The message box
// is checked by capturing standard error.
TEST(Clock, MillisecondsCanBeFixedAndReleased) {
  platform::test::FixMilliseconds(123456);
  EXPECT_EQ(platform::GetMilliseconds(), 123456);
  platform::test::FixMilliseconds(-1);
  int first = platform::GetMilliseconds();
  SDL_Delay(20);
  int second = platform::GetMilliseconds();
  // The delay asks for 20 ms; 15 allows for a coarse tick and 2000 for a busy machine, while a
  // clock still fixed would give 0.
  EXPECT_GE(second - first, 15);
  EXPECT_LT(second - first, 2000);
}

TEST(Clock, DateCanBeFixedAndOtherwiseIsLocalTime) {
  platform::DateTime fixed{2024, 3, 3, 14, 5, 9};
  platform::test::FixDateTime(&fixed);
  platform::DateTime read;
  ASSERT_EQ(platform::GetLocalDateTime(&read), 0);
  EXPECT_EQ(read.year, 2024);
  EXPECT_EQ(read.month, 3);
  EXPECT_EQ(read.day, 3);
  EXPECT_EQ(read.hour, 14);
  EXPECT_EQ(read.minute, 5);
  EXPECT_EQ(read.second, 9);

  platform::test::FixDateTime(nullptr);
  std::time_t now = std::time(nullptr);
  std::tm local{};
  ASSERT_TRUE(platform::host::ToLocalTime(now, &local));
  ASSERT_EQ(platform::GetLocalDateTime(&read), 0);
  // std::tm counts years from 1900 and months from 0, so March 2024 is held as 124 and 2.
  EXPECT_EQ(read.year, local.tm_year + 1900);
  EXPECT_EQ(read.month, local.tm_mon + 1);
  EXPECT_EQ(read.day, local.tm_mday);
  EXPECT_EQ(platform::GetLocalDateTime(nullptr), -1);
}

TEST(MessageBox, WithoutADisplayTheTextGoesToStandardError) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(platform::ShowMessageBox("[ERROR]ファイルオープンに失敗しました.\n>resource/config/image.txt", "message"), 0);
  std::string written = testing::internal::GetCapturedStderr();
  EXPECT_NE(written.find("message"), std::string::npos);
  EXPECT_NE(written.find("[ERROR]ファイルオープンに失敗しました."), std::string::npos);
}

}  // namespace
