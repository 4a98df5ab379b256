// No audio device: the game says so once, loads every sound on the silent
// driver, and plays on to its title as usual.
#include <gtest/gtest.h>

#include <regex>

#include "e2e/play_session.h"
#include "e2e/screen_judges.h"

namespace e2e {
namespace {

class E2eSilentAudio : public PlaySession {};

// An audio driver that this machine does not have, as a player's environment might name.
TEST_F(E2eSilentAudio, GameRunsSilentToTheTitle) {
  CopyOurResources(GameFolder());
  StartGame({{"SDL_AUDIODRIVER", "nonexistent"}});

  keys->Press("z");
  ASSERT_TRUE(Sees([](const Picture& p) { return ShowsTitle(p, 0); }, 30)) << game->Stderr();
  EXPECT_TRUE(game->Running());
  EXPECT_NE(game->Stderr().find("no audio device; running silent"), std::string::npos) << game->Stderr();
  // The silent driver still decodes every sound, so none of ours failed.
  EXPECT_TRUE(std::regex_match(ReadFile(Config("sound_error.txt")),
                               std::regex(R"(\d{4}/\d{2}/\d{2}/\d{2}:\d{2}:\d{2}\r\n音声の読み込みは正常に行われました\r\n)")))
      << ReadFile(Config("sound_error.txt"));
}

}  // namespace
}  // namespace e2e
