/*
 * Checks the sound catalogue a system builds from the music folder: the list file, the error log
 * and the handles looked up by name. Files must be in place before the system is constructed,
 * since both text files are written then. Playing and stopping are checked through the platform
 * calls that a hook records.
 */
#include <gtest/gtest.h>

#include "frame/sound_catalogue.h"
#include "frame_fixture.h"
#include "support/media_files.h"

namespace {

using frame_test::FrameTest;
using frame_test::RecordingSystem;
using test_support::DamagedFile;
using test_support::MakeWav;
namespace hooks = platform::test;

const platform::DateTime kStampDate{2024, 12, 31, 23, 59, 58};
constexpr const char* kStamp = "2024/12/31/23:59:58\r\n";

class SoundCatalogue : public FrameTest {
 protected:
  // The log opens with the current date and time, so the clock must be fixed before a system is
  // built or its text could not be compared.
  SoundCatalogue() { hooks::FixDateTime(&kStampDate); }
  // The content is a good wav whatever extension the name carries, so "cursor.ogg" and "shot.mp3"
  // hold wav data too.
  static void Sound(const std::string& name) { Write("resource/music/" + name, MakeWav()); }
};

TEST_F(SoundCatalogue, ListAndLogOfGoodSounds) {
  Sound("opening.wav");
  Sound("se/cursor.wav");
  Sound("[1]jingle.wav");
  Sound(".hidden.wav");
  Write("resource/music/decide.WAV", MakeWav());
  Write("resource/music/notes.txt", "text");
  RecordingSystem system;
  // The order is that of the paths' bytes: "[" comes before "o", and "o" before the "s" of "se/".
  // The file starting with a dot, the upper-case extension and the text file are left out.
  EXPECT_EQ(Read("resource/config/sound.txt"),
            "[1]jingle\tresource/music/[1]jingle.wav\r\n"
            "opening\tresource/music/opening.wav\r\n"
            "cursor\tresource/music/se/cursor.wav\r\n");
  EXPECT_EQ(Read("resource/config/sound_error.txt"), std::string(kStamp) + "音声の読み込みは正常に行われました\r\n");
  const SOUND& sounds = system.Sounds();
  EXPECT_TRUE(sounds.Exists("[1]jingle")) << "sound names keep their brackets";
  EXPECT_FALSE(sounds.Exists("jingle"));
  EXPECT_FALSE(sounds.Exists("decide"));
  EXPECT_GT(sounds.GetHandle("cursor"), 0);
  EXPECT_EQ(sounds.GetHandle("decide"), -1);
}

TEST_F(SoundCatalogue, DuplicatesAndDamagedFilesAreLoggedInListOrder) {
  Sound("cursor.ogg");   // listed before cursor.wav: "o" < "w"
  Write("resource/music/cursor.wav", MakeWav());
  Write("resource/music/broken.wav", DamagedFile());
  Sound("a/shot.wav");
  Sound("b/shot.mp3");
  RecordingSystem system;
  // The full order is a/shot.wav, b/shot.mp3, broken.wav, cursor.ogg, cursor.wav; "b/" precedes
  // "br" because "/" sorts before letters. The first file of a name wins, and later ones are
  // logged under the same heading as failed loads.
  EXPECT_EQ(Read("resource/config/sound_error.txt"), std::string(kStamp) +
                                                         "以下の音声ファイルの読み込みに失敗\r\n"
                                                         "resource/music/b/shot.mp3\r\n"
                                                         "resource/music/broken.wav\r\n"
                                                         "resource/music/cursor.wav\r\n");
  const SOUND& sounds = system.Sounds();
  EXPECT_TRUE(sounds.Exists("broken")) << "a failed load keeps its name";
  EXPECT_EQ(sounds.GetHandle("broken"), -1);
  EXPECT_GT(sounds.GetHandle("shot"), 0) << "the first shot was a good wav; the mp3 only a duplicate";
  EXPECT_GT(sounds.GetHandle("cursor"), 0);
}

TEST_F(SoundCatalogue, FolderWithoutSoundsLogsThreeLines) {
  Write("resource/music/readme.txt", "nothing to hear");
  RecordingSystem system;
  // The list file is still expected to be empty, while the log names the folder that was searched.
  EXPECT_EQ(Read("resource/config/sound.txt"), "");
  EXPECT_EQ(Read("resource/config/sound_error.txt"),
            std::string(kStamp) + "読み込める音声は\r\nresource/music/\r\nにはありませんでした\r\n");
}

TEST_F(SoundCatalogue, PlayAndStopGoThroughTheCatalogue) {
  Sound("opening.wav");
  Write("resource/music/broken.wav", DamagedFile());
  Write("resource/music/decide.WAV", MakeWav());
  RecordingSystem system;
  const int opening = system.Sounds().GetHandle("opening");
  // Drops whatever was recorded so far, so that the indexes below count only this test's calls.
  hooks::ClearSoundCalls();

  EXPECT_EQ(system.PlaySound("decide", 1, 1), -1);
  EXPECT_EQ(system.StopSound("nothing"), -1);
  EXPECT_TRUE(hooks::SoundCalls().empty()) << "an unknown name never reaches the platform";

  // Unlike an unknown name, this one is in the catalogue, so its handle of -1 is passed on to the
  // platform; that is the first recorded call.
  EXPECT_EQ(system.PlaySound("broken", 1, 1), -1);
  EXPECT_EQ(system.PlaySound("opening", 3, 1), 0);
  EXPECT_EQ(system.StopSound("opening"), 0);
  EXPECT_EQ(system.PlaySound("opening", 1, 0), 0);

  const auto& calls = hooks::SoundCalls();
  // An assertion that stops the test, because the indexing below would run past the end of a
  // shorter list.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].kind, hooks::SoundCall::kPlay);
  EXPECT_EQ(calls[0].handle, -1);
  EXPECT_EQ(calls[1].kind, hooks::SoundCall::kPlay);
  EXPECT_EQ(calls[1].handle, opening);
  EXPECT_EQ(calls[1].playType, 3);
  EXPECT_EQ(calls[1].fromStart, 1);
  EXPECT_EQ(calls[2].kind, hooks::SoundCall::kStop);
  EXPECT_EQ(calls[2].handle, opening);
  EXPECT_EQ(calls[3].playType, 1);
  EXPECT_EQ(calls[3].fromStart, 0);
}

}  // namespace
