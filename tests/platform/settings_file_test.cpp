// The settings file: what it says is read, what cannot be used keeps its
// default with a line that points at it, and writing it back keeps what the
// player wrote around our entries. On disk it is replaced whole or not at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/settings/settings_text.h"
#include "platform/test_hooks.h"
#include "platform_test_support.h"

namespace {

using platform::internal::ParseSettings;
using platform::internal::Settings;
using platform::internal::SettingsText;

// ParseSettings turns text into a Settings value and a list of problems with line numbers, and
// SettingsText merges a Settings value into existing text. The first tests check these two on
// strings alone, including a round trip from one to the other. The SettingsOnDisk tests then go
// through LoadSettings, GetSettings and SaveSettings, which share one set of settings for the
// whole process. The enumerators here serve as indexes into the key and button bindings, so their
// order must match those arrays.
enum GameKey { kUp, kDown, kLeft, kRight, kZ, kX, kLShift, kLControl, kEscape, kP };

TEST(SettingsFile, ReadsEveryEntryWithCommentsAndAnyCase) {
  // Section names, entry names and values come in mixed case, and LF and CRLF line ends are mixed
  // too. X stands in both [keys] and [pad], so the section decides which binding it sets.
  const auto read = ParseSettings(
      "; written by hand\n"
      "[Audio]\n"
      "music_volume = 30      ; 0..100\n"
      "Effects_Volume=0\n"
      "[display]\n"
      "fullscreen = TRUE      ; true or false\n"
      "window_scale = 2\n"
      "renderer = GPU\n"
      "[keys]\r\n"
      "z = Z, Space\r\n"
      "X = q\n"
      "LSHIFT = Comma\n"
      "[pad]\n"
      "X = y\n"
      "P = x\n"
      "ESCAPE =\n");
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(read.problems.empty()) << read.problems.front().line << ": " << read.problems.front().why;
  const Settings& s = read.settings;
  EXPECT_EQ(s.musicVolume, 30);
  EXPECT_EQ(s.effectsVolume, 0);
  EXPECT_TRUE(s.fullscreen);
  EXPECT_EQ(s.windowScale, 2);
  EXPECT_EQ(s.renderer, platform::internal::RendererSetting::kGpu);
  EXPECT_EQ(s.bindings.keys[kZ], (std::array{SDL_SCANCODE_Z, SDL_SCANCODE_SPACE}));
  // Each game key has two places for keys; with one key given, the second is emptied and does not
  // keep a default.
  EXPECT_EQ(s.bindings.keys[kX], (std::array{SDL_SCANCODE_Q, SDL_SCANCODE_UNKNOWN}));
  EXPECT_EQ(s.bindings.keys[kLShift][0], SDL_SCANCODE_COMMA);
  EXPECT_EQ(s.bindings.keys[kUp], Settings{}.bindings.keys[kUp]) << "an entry not given keeps its default";
  EXPECT_EQ(s.bindings.buttons[kX], SDL_CONTROLLER_BUTTON_Y);
  EXPECT_EQ(s.bindings.buttons[kP], SDL_CONTROLLER_BUTTON_X);
  EXPECT_EQ(s.bindings.buttons[kEscape], SDL_CONTROLLER_BUTTON_INVALID) << "nothing after = is no button";
}

// One entry or line that cannot be used: everything keeps its default and
// one problem names the line.
struct BadCase {
  const char* what;
  std::string text;
  // Counted from 1, with blank lines and section headings included.
  int line;
};

// The text of a literal, zero bytes included.
template <std::size_t N>
std::string Bytes(const char (&text)[N]) {
  // N counts the literal's closing zero as well, which is left off.
  return std::string(text, N - 1);
}

class BadEntry : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadEntry, KeepsTheDefaultAndNamesTheLine) {
  const auto read = ParseSettings(GetParam().text);
  // Comparing the whole value also shows that a bad entry changes nothing besides itself.
  EXPECT_EQ(read.settings, Settings{});
  ASSERT_EQ(read.problems.size(), 1u);
  EXPECT_EQ(read.problems[0].line, GetParam().line) << read.problems[0].why;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadEntry,
    ::testing::Values(BadCase{"VolumeOutOfRange", "[audio]\nmusic_volume = 101\n", 2},
                      BadCase{"VolumeNotANumber", "[audio]\n\neffects_volume = loud\n", 3},
                      BadCase{"VolumeWithTrailingGarbage", "[audio]\nmusic_volume = 50%\n", 2},
                      BadCase{"FullscreenNeitherTrueNorFalse", "[display]\nfullscreen = yes\n", 2},
                      BadCase{"WindowScaleNegative", "[display]\nwindow_scale = -1\n", 2},
                      BadCase{"RendererNoneOfTheThree", "[display]\nrenderer = vulkan\n", 2},
                      BadCase{"KeyNameSdlDoesNotKnow", "[keys]\nUP = Up\nX = Qq\n", 3},
                      BadCase{"ThreeKeys", "[keys]\nZ = A, B, C\n", 2},
                      BadCase{"TheSameKeyTwice", "[keys]\nZ = A, a\n", 2},
                      BadCase{"TheSettingsKey", "[keys]\nZ = F1\n", 2},
                      BadCase{"AKeyAnotherGameKeyKeeps", "[keys]\nX = Z\n", 2},
                      BadCase{"PadButtonSdlDoesNotKnow", "[pad]\nZ = banana\n", 2},
                      BadCase{"PadBackOpensTheSettings", "[pad]\nP = back\n", 2},
                      BadCase{"APadButtonAnotherGameKeyKeeps", "[pad]\nP = a\n", 2},
                      BadCase{"ALineThatIsNotIni", "[audio]\nthis is not ini\n", 2},
                      BadCase{"AZeroByte", Bytes("[audio]\nmu\0sic_volume = 0\n"), 2}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.what); });

TEST(SettingsFile, OfTwoEntriesWantingOneKeyTheLaterKeepsItsDefault) {
  const auto read = ParseSettings("[keys]\nX = Q\nZ = Q, Space\n[pad]\nP = y\nX = y\n");
  EXPECT_EQ(read.settings.bindings.keys[kX][0], SDL_SCANCODE_Q);
  EXPECT_EQ(read.settings.bindings.keys[kZ], Settings{}.bindings.keys[kZ]);
  EXPECT_EQ(read.settings.bindings.buttons[kP], SDL_CONTROLLER_BUTTON_Y);
  EXPECT_EQ(read.settings.bindings.buttons[kX], SDL_CONTROLLER_BUTTON_B);
  ASSERT_EQ(read.problems.size(), 2u);
  EXPECT_EQ(read.problems[0].line, 3);
  EXPECT_EQ(read.problems[1].line, 6);
}

TEST(SettingsFile, RandomBytesGiveTheDefaultsAndOneProblem) {
  // The fixed seed gives the same bytes on every run.
  std::mt19937 random(17);
  std::string bytes(4096, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  const auto read = ParseSettings(bytes);
  EXPECT_EQ(read.settings, Settings{});
  // Text that is no settings file is reported once, not once for each bad line.
  EXPECT_EQ(read.problems.size(), 1u);
}

TEST(SettingsFile, WritingKeepsThePlayersCommentsAndUnknownEntriesAndReadsBackTheSame) {
  // There is no [display], [keys] or [pad] here, so writing has to add what is missing for the
  // text to read back equal.
  const std::string theirs =
      "; my settings\n"
      "\n"
      "[audio]\n"
      "music_volume = 100      ; 0..100\n"
      "surround = on\n"
      "[later]\n"
      "something = kept\n";
  Settings settings;
  settings.musicVolume = 40;
  settings.fullscreen = true;
  settings.renderer = platform::internal::RendererSetting::kSoftware;
  // In the file a semicolon starts a comment, so this key has to be written in a form that
  // survives reading.
  settings.bindings.keys[kX] = {SDL_SCANCODE_Q, SDL_SCANCODE_SEMICOLON};
  settings.bindings.buttons[kP] = SDL_CONTROLLER_BUTTON_Y;
  const std::string written = SettingsText(theirs, settings);
  for (const char* kept : {"; my settings", "music_volume = 40      ; 0..100", "surround = on", "[later]",
                           "something = kept"}) {
    EXPECT_NE(written.find(kept), std::string::npos) << kept << " is gone from:\n" << written;
  }
  const auto read = ParseSettings(written);
  // Entries and sections the program does not know are kept without being reported as problems.
  EXPECT_TRUE(read.problems.empty()) << written;
  EXPECT_EQ(read.settings, settings);
  EXPECT_EQ(SettingsText(written, settings), written) << "a second write changes nothing";
}

// The file on disk, through the folder tests may name.
class SettingsOnDisk : public ::testing::Test {
 protected:
  // Each test has a new temporary folder, and its config folder does not exist until the test
  // makes it.
  void SetUp() override { platform::test::UseSettingsFolder(folder.File("config")); }
  void TearDown() override {
    platform::test::UseSettingsFolder("");
    platform::internal::LoadSettings();   // back to the defaults for the tests after
  }
  std::string File() const { return folder.File("config/settings.ini"); }
  // A file that cannot be opened reads as empty text.
  static std::string Read(const std::string& path) {
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
  }
  platform_test::TempFolder folder;
};

TEST_F(SettingsOnDisk, AWriteThatCannotFinishLeavesTheOldFileWhole) {
  // A folder of this name cannot be opened as a file for writing, so the save fails before the old
  // file is touched. Making it also creates the config folder that the next line writes into.
  std::filesystem::create_directories(File() + ".new");   // where the new text would go first
  { std::ofstream(File(), std::ios::binary) << "[audio]\nmusic_volume = 60\n"; }
  platform::internal::LoadSettings();
  ASSERT_EQ(platform::internal::GetSettings().musicVolume, 60);
  // GetSettings hands out the live settings, so this changes what the next save writes.
  platform::internal::GetSettings().musicVolume = 20;
  testing::internal::CaptureStderr();
  platform::internal::SaveSettings();
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Read(File()), "[audio]\nmusic_volume = 60\n");
  EXPECT_NE(errors.find("cannot be saved"), std::string::npos) << errors;

  // With the obstacle gone the same save works. The failed one left the value 20 in memory, and
  // after success no .new file stays behind.
  std::filesystem::remove(File() + ".new");
  platform::internal::SaveSettings();
  EXPECT_NE(Read(File()).find("music_volume = 20"), std::string::npos) << Read(File());
  EXPECT_FALSE(std::filesystem::exists(File() + ".new"));
}

TEST_F(SettingsOnDisk, AFileThatCannotBeReadLeavesTheDefaultsWithOneLine) {
  std::filesystem::create_directories(File());   // a folder where the file should be
  testing::internal::CaptureStderr();
  platform::internal::LoadSettings();
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_EQ(platform::internal::GetSettings(), Settings{});
  // Exactly one line end means exactly one message, and it must name the path so the player can
  // find the file.
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  EXPECT_NE(errors.find(File()), std::string::npos) << errors;
}

}  // namespace
