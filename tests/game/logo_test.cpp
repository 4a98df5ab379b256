// The logo: shown for 121 updates, skipped by Z or a click once the fade-in is over.
#include "game/logo.h"
#include "game_fixture.h"
#include "platform/test_hooks.h"

namespace game_test {
namespace {

using LogoTest = GameTest;

TEST_F(LogoTest, DrawsTheEmblemEnlargedOverTheBackdrop) {
  // The fade-in ends with pass 20, so pass 21 is drawn without a veil and the colours can be
  // compared exactly.
  Passes(21);
  EXPECT_EQ(platform::test::ReadPixel(640, 360), kLogoColor);
  // 32 by 16 enlarged four times about (640, 360): x 576 to 703, y 328 to 391.
  EXPECT_EQ(platform::test::ReadPixel(577, 329), kLogoColor);
  EXPECT_EQ(platform::test::ReadPixel(702, 390), kLogoColor);
  EXPECT_EQ(platform::test::ReadPixel(574, 360), kBackColor);
  EXPECT_EQ(platform::test::ReadPixel(640, 394), kBackColor);
  EXPECT_EQ(Probe(), kBackColor);
}

TEST_F(LogoTest, AsksForTheTitleByItselfInTheUpdateThatSees121) {
  Passes(141);   // updates in passes 21 to 141 see 0 to 120
  // Not yet asked for after 121 updates; the request must come from the very next pass.
  EXPECT_EQ(game->fadeState, 0);
  Pass();
  EXPECT_TRUE(Requested(kSceneTitle));
  EXPECT_TRUE(SoundLog().empty()) << "the logo is silent";
}

struct SkipCase {
  const char* what;
  bool z;
  bool click;
  int pass;   // the pass in which the input goes down, for that pass only
  // The pass that must ask for the title: the pass of the input itself when it counts, or 142 when
  // it is missed and the logo runs out by itself.
  int requestPass;
};

class LogoSkip : public GameTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(LogoSkip, ZOrAClickSkipsOnlyOnceTheFadeInIsOver) {
  const SkipCase& c = GetParam();
  // Stops one short, so that the Pass below is number c.pass.
  Passes(c.pass - 1);
  if (c.z) Hold(kKeyZ);
  if (c.click) platform::test::SetMouseButtons(platform::kMouseLeft);
  Pass();
  Release(kKeyZ);
  platform::test::SetMouseButtons(0);
  while (passes < c.requestPass) {
    ASSERT_NE(game->fadeState, 1) << "asked for the title early, in pass " << passes;
    Pass();
  }
  // Requested also wants fadeCount 0, which holds only in the pass of the request, so a late check
  // would fail too.
  EXPECT_TRUE(Requested(kSceneTitle)) << "pass " << passes;
}

// Pass 20 is the last of the fade-in and 21 the first update, so these two mark the edge between
// missed and seen. Pass 141 is the last in which a skip still comes before the logo's own request.
INSTANTIATE_TEST_SUITE_P(Inputs, LogoSkip,
                         ::testing::Values(SkipCase{"ZFirstUpdate", true, false, 21, 21},
                                           SkipCase{"ClickFirstUpdate", false, true, 21, 21},
                                           SkipCase{"ZAndClick", true, true, 60, 60},
                                           SkipCase{"ZLastChance", true, false, 141, 141},
                                           SkipCase{"ZDuringFade", true, false, 20, 142},
                                           SkipCase{"ClickDuringFade", false, true, 5, 142}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(LogoTest, InputHeldThroughTheFadeSkipsOnlyWhenPressedAgain) {
  Hold(kKeyZ);
  platform::test::SetMouseButtons(platform::kMouseLeft);
  Passes(60);
  // Forty updates have run with both inputs down, yet no scene was asked for.
  EXPECT_EQ(game->fadeState, 0);
  Release(kKeyZ);
  platform::test::SetMouseButtons(0);
  Passes(5);
  EXPECT_EQ(game->fadeState, 0);
  // This is pass 66, far from 142, so the request can only come from the new press.
  Tap(kKeyZ);
  EXPECT_TRUE(Requested(kSceneTitle));
}

}  // namespace
}  // namespace game_test
