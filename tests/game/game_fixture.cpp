/*
 * Steps a real GAME through its main loop against generated images and sounds, so tests can say
 * exactly in which pass something happens. The resource folder is made once for the suite and must
 * exist before a GAME is built on it. A fresh GAME serves each test, but the injected input and
 * the fixed date live in the platform hooks outside it, so both are reset before and after a test.
 * Keys set through the hooks take effect when Pass runs the loop, and SoundLog and Probe then read
 * back the result.
 */
#include "game_fixture.h"

#include <cstdlib>

#include "frame/sound_catalogue.h"
#include "platform/test_hooks.h"
#include "support/media_files.h"

namespace game_test {
std::unique_ptr<test_support::TempFolder> GameTest::folder;

void GameTest::SetUpTestSuite() {
  using test_support::TempFolder;
  folder = std::make_unique<TempFolder>();
  TempFolder::WriteFile("resource/image/main_back.bmp", test_support::MakeSolidBmp(1280, 720, kBackColor));
  TempFolder::WriteFile("resource/image/logo.bmp", test_support::MakeSolidBmp(32, 16, kLogoColor));
  for (const char* name : {"opening", "cursor", "decide", "cansel", "main1-1"}) {
    TempFolder::WriteFile(std::string("resource/music/") + name + ".wav", test_support::MakeWav());
  }
  TempFolder::MakeFolder("resource/config");
  TempFolder::WriteFile("resource/stage/phase1.csv",
                        "time,x,y,name,extra1,extra2,radius,hp\r\n600,400,100,enemy,0,0,16,3\r\n");
}

void GameTest::TearDownTestSuite() { folder.reset(); }

void GameTest::SetUp() {
  platform::test::ReleaseAllInput();
  platform::test::FixDateTime(nullptr);
  game = std::make_unique<GAME>("resource/image", "resource/music", "resource/config");
  ClearSounds();
}

void GameTest::TearDown() {
  platform::test::ReleaseAllInput();
  platform::test::FixDateTime(nullptr);
}

bool GameTest::Pass() {
  // Counted before the pass runs, so the number is that of the pass under way, starting at 1.
  ++passes;
  return game->RunPass();
}

void GameTest::Passes(int count) {
  for (int i = 0; i < count; ++i) {
    // A failed ASSERT leaves this helper only; the calling test carries on with the failure
    // recorded.
    ASSERT_TRUE(Pass()) << "the loop ended in pass " << passes;
  }
}

void GameTest::Tap(int scanCode) {
  platform::test::SetKey(scanCode, true);
  Pass();
  platform::test::SetKey(scanCode, false);
}

void GameTest::Hold(int scanCode) { platform::test::SetKey(scanCode, true); }

void GameTest::Release(int scanCode) { platform::test::SetKey(scanCode, false); }

void GameTest::EnterTitle() {
  Passes(20);          // the opening fade-in
  Tap(kKeyZ);          // the logo's first update sees Z and asks for the title
  ASSERT_TRUE(Requested(kSceneTitle));
  // The request was frame 0. The count climbs to 21, where the scenes switch, and is back at 0 in
  // frame 42, so 63 passes have run in all.
  Passes(42);          // fade out, switch, fade in
}

std::vector<std::string> GameTest::SoundLog() const {
  std::vector<std::string> log;
  for (const auto& call : platform::test::SoundCalls()) {
    std::string name = "?";
    for (const auto& [soundName, handle] : game->Sounds().Entries()) {
      if (handle == call.handle) {
        name = soundName;
      }
    }
    if (call.kind == platform::test::SoundCall::kStop) {
      log.push_back("stop " + name);
    } else {
      log.push_back("play " + name + " " + std::to_string(call.playType) + " " + std::to_string(call.fromStart));
    }
  }
  return log;
}

void GameTest::ClearSounds() { platform::test::ClearSoundCalls(); }

std::uint32_t GameTest::Probe() { return platform::test::ReadPixel(kProbeX, kProbeY); }

std::uint32_t Veiled(std::uint32_t color, int alpha) {
  std::uint32_t result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int channel = (color >> shift) & 0xFF;
    // The division rounds down: a channel of 200 under alpha 63 gives 200 * 192 / 255 = 150.
    result |= static_cast<std::uint32_t>(channel * (255 - alpha) / 255) << shift;
  }
  return result;
}

bool Near(std::uint32_t a, std::uint32_t b, int tolerance) {
  for (int shift = 0; shift <= 16; shift += 8) {
    // Both channels become int first, as an unsigned difference would wrap when b is the larger.
    // The top byte is not compared.
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance) {
      return false;
    }
  }
  return true;
}

}  // namespace game_test
