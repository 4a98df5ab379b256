// A whole evening with the game as a player has it, on our own resources:
// the logo, the title menu and the ranking, a game with a time stop, fast and
// slow motion and the pause menu, giving up, and "END" with the closing screen.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>

#include "e2e/play_session.h"
#include "e2e/screen_judges.h"

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

class E2ePlayThrough : public PlaySession {};

TEST_F(E2ePlayThrough, LogoTitleRankingAGameGivenUpAndTheEnd) {
  CopyOurResources(GameFolder());
  StartGame();

  // The logo shows for 142 frames unless Z skips it.
  ASSERT_TRUE(Sees(ShowsLogo, 15)) << "no logo";
  keys->Press("z");
  ASSERT_TRUE(Sees([](const Picture& p) { return ShowsTitle(p, 0); })) << "no title after the logo";

  // The title menu: the marker walks down, Z on RANKING shows ten rows, X comes back.
  keys->Press("Down");
  ASSERT_TRUE(Sees([](const Picture& p) { return ShowsTitle(p, 1); })) << "the marker did not move to RANKING";
  keys->Press("z");
  ASSERT_TRUE(Sees(ShowsRanking)) << "no ranking";
  keys->Press("x");
  ASSERT_TRUE(Sees([](const Picture& p) { return ShowsTitle(p, 0); })) << "X on the ranking did not lead back";

  // A game.
  keys->Press("z");
  std::optional<Picture> stage = ScreenUntil(ShowsStage, 20);
  ASSERT_TRUE(stage && ShowsStage(*stage)) << "no stage";
  EXPECT_LT(GaugeLength(*stage), 298) << "the gauge starts empty and only kills have filled it";

  // Fast motion (LCONTROL) fills the gauge; slow motion (LSHIFT) drains it.
  keys->Press("Control_L", 3.0);
  std::optional<Picture> filled = ScreenUntil([](const Picture& p) { return GaugeLength(p) == 298; }, 10);
  ASSERT_TRUE(filled);
  EXPECT_EQ(GaugeLength(*filled), 298) << "three seconds of fast motion fill the gauge, and no further";
  keys->Press("Shift_L", 0.5);
  std::optional<Picture> drained = TakeScreenshot(*keys, GameFolder());
  ASSERT_TRUE(drained);
  EXPECT_LT(GaugeLength(*drained), 298) << "slow motion drains the gauge";
  EXPECT_GT(GaugeLength(*drained), 0);

  // X stops time: the background turns to its time-stop picture for 299 frames.
  const auto stopPressed = Clock::now();
  keys->Press("x");
  ASSERT_TRUE(Sees(ShowsTimeStop, 10)) << "X showed no time stop";
  ASSERT_TRUE(Sees([](const Picture& p) { return ShowsStage(p) && !ShowsTimeStop(p); }, 30))
      << "the time stop never ended";
  EXPECT_GT(SecondsBetween(stopPressed, Clock::now()), 4.5) << "299 frames last about five seconds";

  // ESC pauses; DOWN moves to "あきらめる"; Z gives up and the title comes back.
  keys->Press("Escape");
  ASSERT_TRUE(Sees([](const Picture& p) { return ShowsPauseMenu(p, 0); })) << "no pause menu";
  keys->Press("Down");
  ASSERT_TRUE(Sees([](const Picture& p) { return ShowsPauseMenu(p, 1); })) << "the pause marker did not move";
  keys->Press("z");
  ASSERT_TRUE(Sees([](const Picture& p) { return ShowsTitle(p, 0); })) << "giving up did not lead to the title";

  // UP from GAMESTART goes round to END; Z ends the game 164 frames later.
  keys->Press("Up");
  ASSERT_TRUE(Sees([](const Picture& p) { return ShowsTitle(p, 2); })) << "the marker did not go round to END";
  const auto endChosen = Clock::now();
  keys->Press("z");
  EXPECT_TRUE(Sees(ShowsEnding, 10)) << "no closing screen";
  const std::optional<int> status = game->WaitForExit(30);
  ASSERT_TRUE(status.has_value()) << "the game did not end after END";
  EXPECT_EQ(*status, 0);
  const double closing = SecondsBetween(endChosen, game->ExitTime());
  EXPECT_GT(closing, 2.6) << "164 frames at 60 per second";
  EXPECT_LT(closing, 15.0);

  // Our own resources load without a complaint.
  EXPECT_EQ(game->Stderr().find("[ERROR]"), std::string::npos) << game->Stderr();
  EXPECT_TRUE(std::regex_match(ReadFile(Config("img_error.txt")),
                               std::regex(R"(\d{4}/\d{2}/\d{2}/\d{2}:\d{2}:\d{2}\r\n画像の読み込みは正常に行われました\r\n)")));
  EXPECT_TRUE(std::regex_match(ReadFile(Config("sound_error.txt")),
                               std::regex(R"(\d{4}/\d{2}/\d{2}/\d{2}:\d{2}:\d{2}\r\n音声の読み込みは正常に行われました\r\n)")));
  EXPECT_NE(ReadFile(Config("image.txt")).find("main_back\tresource/image/main_back.png\r\n"), std::string::npos);
  EXPECT_NE(ReadFile(Config("sound.txt")).find("opening\tresource/music/opening.wav\r\n"), std::string::npos);
}

}  // namespace
}  // namespace e2e
