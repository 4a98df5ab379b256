// The ranking, the result screen and the closing screen.
#include <algorithm>
#include <string>
#include <vector>

#include "game/ending.h"
#include "game/ranking.h"
#include "game/result.h"
#include "game/title.h"
#include "game/stage/stage.h"
#include "game_fixture.h"
#include "platform/test_hooks.h"

namespace game_test {
namespace {

using Screen = std::vector<std::uint32_t>;

// Compares whole back screens: a scene draws itself, the picture is copied, and the same picture
// is then built from GAME's own drawing calls. No pass runs here, so neither a fade nor an update
// interferes. Both pictures use the one back screen, so the first must be read before the second
// is drawn.
class ScreenTest : public GameTest {
 protected:
  static Screen Backdrop(GAME& game) {
    // The picture is as large as the screen, so drawing it also wipes whatever an earlier step
    // left there.
    game.DrawImage(0, 0, "main_back", 0, 0, 0);
    return platform::test::ReadBackScreen();
  }
  // The ranking as it should look with these ten texts for its rows.
  Screen ExpectedRanking(const std::vector<std::string>& rows) {
    game->DrawImage(0, 0, "main_back", 0, 0, 0);
    game->PutFontText(400, 150, "SCORE RANKING", "white", "hiscore", "black", 0);
    // Needs at least ten rows; they stand 45 apart, from y 200 to 605.
    for (int i = 0; i < 10; ++i) {
      game->PutFontText(400, 200 + 45 * i, rows[i], "white", "hiscore", "black", 0);
    }
    return platform::test::ReadBackScreen();
  }
  Screen DrawnRanking() {
    game->ranking->Draw();
    return platform::test::ReadBackScreen();
  }
};

TEST_F(ScreenTest, RankingShowsTenNumberedRowsReadFromTheStageEveryFrame) {
  std::vector<std::string> rows;
  for (int rank = 1; rank <= 10; ++rank) {
    rows.push_back((rank < 10 ? "0" : "") + std::to_string(rank) + " : 0000000000");
  }
  const Screen zeros = DrawnRanking();
  EXPECT_EQ(zeros, ExpectedRanking(rows));
  // Without this, the comparison above would also pass if no text were drawn on either side.
  EXPECT_NE(zeros, Backdrop(*game)) << "the rows must show";

  game->stage->hiscore[0] = 123;
  // The largest 32-bit int has exactly ten digits, so it fills the row with no leading zero.
  game->stage->hiscore[9] = 2147483647;
  rows[0] = "01 : 0000000123";
  rows[9] = "10 : 2147483647";
  // Nothing is rebuilt between the two draws, so the new scores show only if Draw reads them from
  // the stage again.
  const Screen scores = DrawnRanking();
  EXPECT_EQ(scores, ExpectedRanking(rows));
  EXPECT_NE(scores, zeros);
}

TEST_F(ScreenTest, ResultShowsTheScoreCopiedWhenTheGameWasBuilt) {
  // Set after the GAME was built, so it must not reach the screen: the result still prints 0.
  game->stage->score = 4321;
  Backdrop(*game);
  game->result->Draw();
  const Screen drawn = platform::test::ReadBackScreen();

  Backdrop(*game);
  game->PutTextF(100, 30, "black", "%d", 0);
  EXPECT_EQ(drawn, platform::test::ReadBackScreen());
  Backdrop(*game);
  // Shows that 4321 would have looked different, so the match with 0 means something.
  game->PutTextF(100, 30, "black", "%d", 4321);
  EXPECT_NE(drawn, platform::test::ReadBackScreen());
}

TEST_F(ScreenTest, TitleShowsItsNameTheItemsAndTheMarkerBesideTheChosenOne) {
  // The first and last items. The marker stands 40 lower per item, so cursor 2 gives y 580, level
  // with END.
  for (int cursor : {0, 2}) {
    game->title->cursor = cursor;
    game->title->Draw();
    const Screen drawn = platform::test::ReadBackScreen();
    game->DrawImage(0, 0, "main_back", 0, 0, 0);
    game->PutFontText(20, 150, "Lumen Drift Zero", "white", "title", "black", 0);
    game->PutFontText(500, 500, "GAMESTART", "white", "title2", "black", 0);
    game->PutFontText(500, 540, "RANKING", "white", "title2", "black", 0);
    game->PutFontText(500, 580, "END", "white", "title2", "black", 0);
    game->PutFontText(450, 500 + 40 * cursor, "■", "white", "title2", "black", 0);
    EXPECT_EQ(drawn, platform::test::ReadBackScreen()) << "cursor " << cursor;
    EXPECT_NE(drawn, Backdrop(*game));
  }
}

TEST_F(ScreenTest, ClosingScreenShowsItsLine) {
  game->ending->Draw();
  const Screen drawn = platform::test::ReadBackScreen();
  game->DrawImage(0, 0, "main_back", 0, 0, 0);
  game->PutFontText(200, 400, "THANK YOU FOR PLAYING !!", "white", "end", "black", 0);
  EXPECT_EQ(drawn, platform::test::ReadBackScreen());
  EXPECT_NE(drawn, Backdrop(*game));
}

using SceneTest = GameTest;

TEST_F(SceneTest, RankingLeavesOnXOnlyWithItsSound) {
  EnterTitle();
  Tap(kKeyDown);
  Pass();
  Tap(kKeyZ);
  // X goes down in frame 31, and the 12 passes after it reach frame 43, the ranking's first
  // update. fadeState still 0 there means the early press was not kept.
  Passes(30);
  Tap(kKeyX);    // during the fade in: missed
  Passes(12);
  ASSERT_EQ(game->fadeState, 0);
  ClearSounds();
  Tap(kKeyEscape);
  Tap(kKeyZ);
  Tap(kKeyUp);
  EXPECT_EQ(game->fadeState, 0);
  EXPECT_TRUE(SoundLog().empty());
  Hold(kKeyX);
  Pass();
  EXPECT_TRUE(Requested(kSceneTitle));
  // Stops at frame 20, one before the switch, where the title's music would add a line to the log.
  Passes(20);
  EXPECT_EQ(SoundLog(), std::vector<std::string>{"play cansel 1 1"}) << "held X leaves once";
}

TEST_F(SceneTest, ResultLeavesOnXSilently) {
  Passes(21);
  // Set directly, without a request, so no fade runs and the next pass already updates the result
  // screen.
  game->scene = kSceneResult;   // nothing in the game leads here
  Tap(kKeyZ);
  Tap(kKeyEscape);
  EXPECT_EQ(game->fadeState, 0);
  Hold(kKeyX);
  Pass();
  EXPECT_TRUE(Requested(kSceneTitle));
  Passes(5);
  // One fade has counted on undisturbed for five passes. The switch is still ahead, so the title's
  // music cannot break the silence checked below.
  EXPECT_EQ(game->fadeCount, 5) << "held X asks once";
  EXPECT_TRUE(SoundLog().empty());
}

TEST_F(SceneTest, ProgramEnds164FramesAfterEndIsChosen) {
  EnterTitle();
  // Up from GAMESTART wraps round to END.
  Tap(kKeyUp);
  Pass();
  Tap(kKeyZ);    // frame 0
  ASSERT_TRUE(Requested(kSceneEnding));
  for (int frame = 1; frame <= 164; ++frame) {
    // Keys on the closing screen change nothing.
    const int key = frame % 2 ? kKeyX : kKeyEscape;
    Hold(key);
    platform::test::SetMouseButtons(frame % 3 == 0 ? platform::kMouseLeft : 0);
    ASSERT_TRUE(Pass()) << "frame " << frame;
    Release(key);
    // The closing screen gets no update while the fades run; its first comes in frame 43.
    if (frame <= 42) {
      EXPECT_EQ(game->ending->count, 0) << "frame " << frame;
    }
  }
  EXPECT_EQ(game->scene, kSceneEnding);
  // Frames 43 to 164 make 122 updates.
  EXPECT_EQ(game->ending->count, 122);
  // Called directly because Passes would report the end of the loop as a failure.
  EXPECT_FALSE(Pass());
  EXPECT_EQ(game->ending->count, 122) << "no update after the last frame";
  const std::vector<std::string> sounds = SoundLog();
  // Choosing END leaves the music alone, unlike GAMESTART, which stops it.
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "stop opening"), 0) << "the music plays to the end";
}

}  // namespace
}  // namespace game_test
