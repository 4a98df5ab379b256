// Taps quicker than a frame, as fast players and some keyboards make them:
// each moves the title's marker as a held press would, and a double tap of X
// cancels twice.
#include <gtest/gtest.h>

#include "e2e/play_session.h"
#include "e2e/screen_judges.h"

namespace e2e {
namespace {

class E2eQuickTaps : public PlaySession {};

TEST_F(E2eQuickTaps, EveryTapOnTheTitleCounts) {
  CopyOurResources(GameFolder());
  StartGame();
  ASSERT_TRUE(Sees(ShowsLogo, 15)) << "no logo";
  keys->Press("z");
  ASSERT_TRUE(Sees([](const Picture& p) { return ShowsTitle(p, 0); })) << "no title";

  keys->Tap("Down");
  EXPECT_TRUE(Sees([](const Picture& p) { return ShowsTitle(p, 1); }, 5)) << "the tap of Down was lost";
  keys->Tap("Down");
  EXPECT_TRUE(Sees([](const Picture& p) { return ShowsTitle(p, 2); }, 5)) << "the second tap of Down was lost";
  keys->Tap("Up");
  EXPECT_TRUE(Sees([](const Picture& p) { return ShowsTitle(p, 1); }, 5)) << "the tap of Up was lost";
  keys->Tap("x");
  EXPECT_TRUE(Sees([](const Picture& p) { return ShowsTitle(p, 2); }, 5)) << "the tap of X was lost";

  keys->Tap("Down");   // round to GAMESTART
  ASSERT_TRUE(Sees([](const Picture& p) { return ShowsTitle(p, 0); }, 5));
  keys->Tap("x", 2);   // to END, then out
  EXPECT_TRUE(Sees(ShowsEnding, 10)) << "a double tap of X did not cancel twice";
}

}  // namespace
}  // namespace e2e
