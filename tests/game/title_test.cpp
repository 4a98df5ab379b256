// The title menu: cursor moves, choices, cancels, and its music.
#include <initializer_list>

#include "frame/sound_catalogue.h"
#include "game/title.h"
#include "game_fixture.h"
#include "platform/test_hooks.h"

namespace game_test {
namespace {

using TitleTest = GameTest;

// The music belongs to the switch in frame 21 of the fade, not to the title's first update, which
// comes 22 passes later.
TEST_F(TitleTest, MusicStartsFromTheBeginningAtTheSwitch) {
  Passes(20);
  Tap(kKeyZ);   // pass 21: the logo asks for the title
  Passes(20);
  EXPECT_TRUE(SoundLog().empty());
  Pass();       // pass 42: the switch
  EXPECT_EQ(game->scene, kSceneTitle);
  EXPECT_EQ(SoundLog(), std::vector<std::string>{"play opening 3 1"});
}

// One run through the menu from a fresh title with the marker on GAMESTART. Only the last frame
// may ask for a scene, and sounds must list every call in order.
struct MenuCase {
  const char* what;
  std::vector<std::vector<int>> frames;   // keys going down together, one frame each
  int request;                            // -1: no scene asked for
  std::vector<std::string> sounds;
};

class TitleMenu : public GameTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(TitleMenu, KeysMoveTheMarkerAndChoose) {
  EnterTitle();
  // EnterTitle leaves the start of the music in the log.
  ClearSounds();
  for (const std::vector<int>& keys : GetParam().frames) {
    ASSERT_EQ(game->fadeState, 0) << "a scene was asked for before the last frame";
    for (int key : keys) Hold(key);
    Pass();
    for (int key : keys) Release(key);
    // Skipped once a scene is asked for, so the checks below see the state right after the
    // request.
    if (game->fadeState == 0) Pass();   // every key is seen up before it goes down again
  }
  if (GetParam().request < 0) {
    EXPECT_EQ(game->fadeState, 0);
  } else {
    EXPECT_EQ(game->fadeState, 1);
    EXPECT_EQ(game->nextScene, GetParam().request);
  }
  EXPECT_EQ(SoundLog(), GetParam().sounds);
}

// These must match SoundLog's text exactly: the name, the play type and the from-start flag. The
// menu's effects are expected with type 1, the music with type 3.
const std::string kCursor = "play cursor 1 1";
const std::string kDecide = "play decide 1 1";
const std::string kCansel = "play cansel 1 1";
const std::string kStopMusic = "stop opening";

// The items are 0 GAMESTART, 1 RANKING and 2 END, and the marker wraps both ways: up, down, up, up
// goes 2, 0, 2, 1 and so chooses RANKING. A cancel moves the marker to END, or leaves if it is
// already there, with the same sound. Keys of one frame all count: up and down play two sounds and
// cancel out, and a move takes effect before Z chooses. X and Escape together are one cancel; if
// they were two, the second would leave at once.
INSTANTIATE_TEST_SUITE_P(
    Sequences, TitleMenu,
    ::testing::Values(
        MenuCase{"StartGame", {{kKeyZ}}, kSceneStage, {kDecide, kStopMusic}},
        MenuCase{"UpWrapsToEnd", {{kKeyUp}, {kKeyZ}}, kSceneEnding, {kCursor, kDecide}},
        MenuCase{"DownToRanking", {{kKeyDown}, {kKeyZ}}, kSceneRanking, {kCursor, kDecide}},
        MenuCase{"DownWrapsToStart",
                 {{kKeyDown}, {kKeyDown}, {kKeyDown}, {kKeyZ}},
                 kSceneStage,
                 {kCursor, kCursor, kCursor, kDecide, kStopMusic}},
        MenuCase{"UpThreeTimes", {{kKeyUp}, {kKeyUp}, {kKeyUp}, {kKeyZ}}, kSceneStage,
                 {kCursor, kCursor, kCursor, kDecide, kStopMusic}},
        MenuCase{"UpThenDownUpToRanking", {{kKeyUp}, {kKeyDown}, {kKeyUp}, {kKeyUp}, {kKeyZ}}, kSceneRanking,
                 {kCursor, kCursor, kCursor, kCursor, kDecide}},
        MenuCase{"UpAndDownTogetherStay", {{kKeyUp, kKeyDown}, {kKeyZ}}, kSceneStage,
                 {kCursor, kCursor, kDecide, kStopMusic}},
        MenuCase{"CancelMovesToEnd", {{kKeyX}}, -1, {kCansel}},
        MenuCase{"CancelThenChoose", {{kKeyX}, {kKeyZ}}, kSceneEnding, {kCansel, kDecide}},
        MenuCase{"CancelTwice", {{kKeyX}, {kKeyX}}, kSceneEnding, {kCansel, kCansel}},
        MenuCase{"EscapeTwice", {{kKeyEscape}, {kKeyEscape}}, kSceneEnding, {kCansel, kCansel}},
        MenuCase{"EscapeFromRanking", {{kKeyDown}, {kKeyEscape}, {kKeyX}}, kSceneEnding, {kCursor, kCansel, kCansel}},
        MenuCase{"CancelOnEndLeaves", {{kKeyUp}, {kKeyX}}, kSceneEnding, {kCursor, kCansel}},
        MenuCase{"XAndEscapeTogetherCancelOnce", {{kKeyX, kKeyEscape}}, -1, {kCansel}},
        MenuCase{"ChooseAndCancelTogether", {{kKeyZ, kKeyX}}, kSceneStage, {kDecide, kStopMusic, kCansel}},
        MenuCase{"MoveAndChooseTogether", {{kKeyDown, kKeyZ}}, kSceneRanking, {kCursor, kDecide}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(TitleTest, ChooseAndCancelTogetherKeepTheStageRequestWithTheMarkerOnEnd) {
  EnterTitle();
  Hold(kKeyZ);
  Hold(kKeyX);
  Pass();
  EXPECT_TRUE(Requested(kSceneStage));
  // The cancel still moves the marker in the update that made the request, but it does not replace
  // the stage with another scene.
  EXPECT_EQ(game->title->cursor, 2);
}

TEST_F(TitleTest, HeldDownMovesOneItem) {
  EnterTitle();
  ClearSounds();
  Hold(kKeyDown);
  // Six passes are two full rounds of three items, so a move in every pass would end on GAMESTART.
  // Reaching RANKING, with one cursor sound, shows a single move.
  Passes(6);
  Release(kKeyDown);
  Tap(kKeyZ);
  EXPECT_TRUE(Requested(kSceneRanking));
  EXPECT_EQ(SoundLog(), (std::vector<std::string>{kCursor, kDecide}));
}

TEST_F(TitleTest, KeysHeldThroughTheFadeDoNothing) {
  Passes(20);
  Hold(kKeyZ);   // the Z that skips the logo stays down
  Pass();
  ASSERT_TRUE(Requested(kSceneTitle));
  // Reaches frame 30, in the middle of the fade-in, so Down and X below go down before the title
  // can react to them.
  Passes(30);
  Hold(kKeyDown);
  Hold(kKeyX);
  // Ends at frame 60, after 18 updates of the title with all three keys held.
  Passes(30);    // well past the title's first update
  EXPECT_EQ(game->scene, kSceneTitle);
  EXPECT_EQ(game->fadeState, 0);
  // The log runs from the start of the test: the logo adds nothing, and neither do the held keys.
  EXPECT_EQ(SoundLog(), std::vector<std::string>{"play opening 3 1"});
  Release(kKeyZ);
  Release(kKeyDown);
  Release(kKeyX);
  // Lets the game see Z up; without this pass the tap below would look like the old press still
  // held.
  Pass();
  Tap(kKeyZ);
  EXPECT_TRUE(Requested(kSceneStage)) << "the marker never moved from GAMESTART";
}

// The mixer itself: the music going on through the ranking is restarted on
// the way back, never joined by a second copy out of step.
TEST_F(TitleTest, MusicSoundsOnceAfterEveryVisitToTheRanking) {
  EnterTitle();
  const int opening = game->Sounds().GetHandle("opening");
  // Counts what the mixer is playing, which the log of requests cannot show.
  EXPECT_EQ(platform::test::SoundingPlaysOf(opening), 1);
  // Each round relies on the marker being back on GAMESTART, since one Down must reach RANKING.
  // From RANKING it would reach END, and the request check would fail.
  for (int visit = 1; visit <= 3; ++visit) {
    Tap(kKeyDown);
    Pass();
    Tap(kKeyZ);
    ASSERT_TRUE(Requested(kSceneRanking));
    Passes(42);
    // Going to the ranking does not stop the music, so the one play from the title is still
    // sounding.
    EXPECT_EQ(platform::test::SoundingPlaysOf(opening), 1) << "in the ranking, visit " << visit;
    // Frame 43, the ranking's first update and the earliest in which X counts.
    Tap(kKeyX);
    ASSERT_TRUE(Requested(kSceneTitle));
    Passes(42);
    EXPECT_EQ(platform::test::SoundingPlaysOf(opening), 1) << "back on the title, visit " << visit;
  }
}

TEST_F(TitleTest, ComingBackRestartsTheMusicAndPutsTheMarkerOnGameStart) {
  EnterTitle();
  Tap(kKeyDown);
  Pass();
  Tap(kKeyZ);    // to the ranking, music going on
  Passes(42);
  Tap(kKeyX);    // back to the title
  ASSERT_TRUE(Requested(kSceneTitle));
  // Drops the sounds of the way there and the cancel, so the log shows only what the return
  // brings.
  ClearSounds();
  // Just as far as the switch, where the music restarts although nothing stopped it before.
  Passes(21);
  EXPECT_EQ(game->scene, kSceneTitle);
  EXPECT_EQ(SoundLog(), std::vector<std::string>{"play opening 3 1"});
  Passes(21);
  // Reaching the stage proves the marker was put back, as it was left on RANKING.
  Tap(kKeyZ);
  EXPECT_TRUE(Requested(kSceneStage));
  EXPECT_EQ(SoundLog(), (std::vector<std::string>{"play opening 3 1", kDecide, kStopMusic}));
}

// One whole game: the title music gives way to the stage's and comes back from its start.
TEST_F(TitleTest, GivingUpAStageBringsTheTitleMusicBackFromItsStart) {
  EnterTitle();
  Tap(kKeyZ);    // GAMESTART
  Passes(42);
  EXPECT_EQ(game->scene, kSceneStage);
  // The stage's first update already takes the key. The three taps need no pass between them
  // because each uses a different key.
  Tap(kKeyEscape);   // the pause menu
  Tap(kKeyDown);     // its second item gives up
  Tap(kKeyZ);
  ASSERT_TRUE(Requested(kSceneTitle));
  Passes(42);
  // One step down must give RANKING, which it does only from GAMESTART.
  Tap(kKeyDown);
  Pass();
  Tap(kKeyZ);
  EXPECT_TRUE(Requested(kSceneRanking)) << "the marker started on GAMESTART again";
  std::vector<std::string> music;
  for (const std::string& call : SoundLog()) {
    // Keeps the two pieces of music and drops the menu effects, whose number is of no interest
    // here.
    if (call.find("opening") != std::string::npos || call.find("main1-1") != std::string::npos) {
      music.push_back(call);
    }
  }
  // Each piece is stopped before the other starts, so the two never overlap, and the title's music
  // has its from-start flag set both times.
  EXPECT_EQ(music, (std::vector<std::string>{"play opening 3 1", "stop opening", "play main1-1 3 1", "stop main1-1",
                                             "play opening 3 1"}));
}

}  // namespace
}  // namespace game_test
