// The same inputs give the same play, on every system and with every
// compiler: the real stage (our committed phase files and resources) played
// headless for 3,600 frames with a fixed script of keys that runs through a
// time stop, slow and fast motion, the three lasers and the pause menu. Every
// 300 frames the stage's state is hashed and must equal the committed golden
// list; the back screen's pixels are hashed too and only reported, since text
// is drawn with whatever font the system resolves (and the platform's own
// rotation and blending may round otherwise on another system), while the
// state must never differ.
//
// On purpose only, when the play is meant to change:
//   LDZ_WRITE_GOLDEN=$PWD/tests/same_play build-test/tests/same_play_tests
//                                      writes both golden lists there (and skips the comparison)
// To find where two systems part:
//   LDZ_SAME_PLAY_TRACE=file           writes every frame's state hash, "frame hash" a line
//   LDZ_SAME_PLAY_DUMP_FRAME=n         with the trace, adds frame n's whole state, doubles bit for bit
// Diff two traces for the first differing frame, then dump that frame on both.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "checkout_resources.h"
#include "fnv_hash.h"
#include "frame/random.h"
#include "frame/sound_catalogue.h"
#include "game/game.h"
#include "game/stage/stage.h"
#include "golden_list.h"
#include "platform/platform.h"
#include "platform/test_hooks.h"
#include "stage_state.h"
#include "support/scan_codes.h"

namespace {

namespace fs = std::filesystem;
using namespace scan_code;

constexpr int kFrames = 3600;
constexpr int kCheckpointEvery = 300;
constexpr const char* kStateGolden = "same_play.golden";
constexpr const char* kPixelGolden = "same_play_pixels.golden";

// A key held down from frame `from` up to, not including, frame `to`; frames
// count the passes of the main loop from 1. The game asks for the stage at
// once, so its fades end and play begins on frame 43.
struct Held {
  int key;
  int from;
  int to;
};

constexpr Held kScript[] = {
    // Ship: across and up and down the field, diagonals, both sides at once.
    {kLeft, 100, 160}, {kRight, 300, 400}, {kUp, 450, 500}, {kLeft, 700, 760}, {kUp, 700, 730},
    {kDown, 900, 960}, {kRight, 1100, 1150}, {kDown, 1100, 1120}, {kLeft, 1400, 1500},
    {kLeft, 1550, 1600}, {kRight, 1550, 1600}, {kUp, 1650, 1680}, {kDown, 1650, 1680},
    {kRight, 1900, 1960}, {kLeft, 2200, 2300}, {kDown, 2500, 2540}, {kRight, 2700, 2800},
    {kUp, 3000, 3040}, {kLeft, 3300, 3400},
    // Fast motion fills the gauge, and from half of it on the ship fires three lasers.
    {kLControl, 200, 800},
    // Slow motion drains it; both at once run at normal speed.
    {kLShift, 1000, 1060}, {kLShift, 1200, 1240}, {kLControl, 1200, 1240},
    // A time stop, with a second X and both time keys during it, which do nothing.
    {kX, 1500, 1501}, {kX, 1600, 1601}, {kLShift, 1650, 1700}, {kLControl, 1700, 1720},
    // Pause, cursor down and up, continue with Z.
    {kEscape, 2000, 2001}, {kDown, 2010, 2011}, {kUp, 2020, 2021}, {kZ, 2030, 2031},
    // Pause in fast motion (drawn on odd frames only), left with ESCAPE.
    {kLControl, 2300, 2500}, {kEscape, 2400, 2401}, {kEscape, 2440, 2441},
    // Pause in slow motion on an odd frame (an even one is skipped unseen), faint background kept.
    {kLShift, 2600, 2700}, {kEscape, 2651, 2652}, {kEscape, 2680, 2681},
    // Gauge up again, then a second time stop with lasers flying.
    {kLControl, 2750, 2850}, {kX, 2900, 2901},
    {kLShift, 3300, 3360},
};

void SetKeysFor(int frame) {
  std::vector<bool> down(256);
  for (const Held& held : kScript) {
    if (frame >= held.from && frame < held.to) down[held.key] = true;
  }
  for (int key : {kLeft, kRight, kUp, kDown, kLControl, kLShift, kX, kEscape, kZ}) {
    platform::test::SetKey(key, down[key]);
  }
}

// That the script really went through what it is meant to cover.
struct Coverage {
  int timeStopFrames = 0;
  int slowFrames = 0;
  int fastFrames = 0;
  int pausedFrames = 0;
  int laserFrames = 0;
  int kills = 0;
};

void Count(GAME& game, Coverage& coverage) {
  const STAGE& stage = *game.stage;
  coverage.timeStopFrames += stage.freeze;
  coverage.pausedFrames += stage.paused;
  coverage.slowFrames += stage.paused == 0 ? stage.slow : 0;
  coverage.fastFrames += stage.paused == 0 ? stage.fast : 0;
  for (const BULLET& shot : stage.shot) {
    if (shot.active != 0 && shot.image == "lazer") {
      coverage.laserFrames += 1;
      break;
    }
  }
  const int killSound = game.Sounds().GetHandle("enemy_dead");
  for (const auto& call : platform::test::SoundCalls()) {
    if (call.kind == platform::test::SoundCall::kPlay && call.handle == killSound) coverage.kills += 1;
  }
}

// Row by row from the top left, each pixel's 0xRRGGBB as an 8-byte little-endian word.
std::uint64_t BackScreenHash() {
  FnvHash hash;
  for (std::uint32_t pixel : platform::test::ReadBackScreen()) hash.Word(pixel & 0xFFFFFF);
  return hash.Value();
}

// Optional per-frame trace for finding where two systems part.
class Trace {
 public:
  Trace() {
    const char* path = std::getenv("LDZ_SAME_PLAY_TRACE");
    if (path != nullptr) out = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
    const char* dump = std::getenv("LDZ_SAME_PLAY_DUMP_FRAME");
    dumpFrame = dump != nullptr ? std::atoi(dump) : -1;
  }
  void Frame(GAME& game, int frame) {
    if (!out) return;
    *out << frame << " " << Hex(StageStateHash(game)) << "\n";
    if (frame == dumpFrame) *out << StageStateText(game);
  }

 private:
  std::unique_ptr<std::ofstream> out;
  int dumpFrame = -1;
};

struct Play {
  GoldenList state;
  GoldenList pixels;
  Coverage coverage;
};

// F1 before a frame of the script: the settings overlay stays open for this
// many passes, then Esc closes it and the frame is played.
struct SettingsVisit {
  int beforeFrame = 0;
  int passes = 0;
};

// The passes the overlay holds; how many of them touched the game's frame count.
int VisitTheSettings(GAME& game, const SettingsVisit& visit) {
  const int cnt = game.GetCnt();
  int moved = 0;
  platform::test::TapKeyInWindow(kF1);
  for (int pass = 0; pass < visit.passes; ++pass) {
    game.RunPass();
    moved += game.GetCnt() != cnt ? 1 : 0;
  }
  platform::test::TapKeyInWindow(kEscape);
  return moved;
}

Play PlayTheScript(std::optional<SettingsVisit> visit = std::nullopt) {
  // Whatever ran before in this process, the game's generator starts as at start-up.
  SeedRand(1);
  platform::test::ReleaseAllInput();
  GAME game("resource/image", "resource/music", "resource/config");
  game.RequestScene(kSceneStage);
  Trace trace;
  Play play;
  for (int frame = 1; frame <= kFrames; ++frame) {
    SetKeysFor(frame);
    // A clock of exactly 60 frames a second, so the frame-rate line reads the same every run.
    platform::test::FixMilliseconds(frame * 1000 / 60);
    if (visit && visit->beforeFrame == frame) {
      EXPECT_EQ(VisitTheSettings(game, *visit), 0) << "the game moved while the overlay was open";
      EXPECT_TRUE(platform::IsFrameHeld());
    }
    game.RunPass();
    if (visit && visit->beforeFrame == frame) {
      EXPECT_FALSE(platform::IsFrameHeld()) << "Esc closed the overlay";
    }
    Count(game, play.coverage);
    platform::test::ClearSoundCalls();
    trace.Frame(game, frame);
    if (frame % kCheckpointEvery == 0) {
      play.state.push_back({frame, StageStateHash(game)});
      play.pixels.push_back({frame, BackScreenHash()});
    }
  }
  platform::test::FixMilliseconds(-1);
  platform::test::ReleaseAllInput();
  return play;
}

void WriteGoldenLists(const fs::path& folder, const Play& play) {
  const std::string how = "Regenerated on purpose with LDZ_WRITE_GOLDEN; see same_play_test.cpp.";
  ASSERT_TRUE(WriteGoldenList(folder / kStateGolden, play.state,
                              "Stage state (FNV-1a 64) every 300 frames of the scripted play.\n" + how));
  ASSERT_TRUE(WriteGoldenList(folder / kPixelGolden, play.pixels,
                              "Back screen pixels (FNV-1a 64, row by row, each 0xRRGGBB as 8 bytes) every 300 "
                              "frames, reported only.\n" + how));
}

// Whether the pixels equal their golden list, in words.
std::string PixelReport(const GoldenList& pixels, const fs::path& golden) {
  const std::optional<GoldenList> expected = ReadGoldenList(golden);
  if (!expected) return "no readable golden list at " + golden.string();
  const std::string difference = FirstDifference(*expected, pixels);
  if (difference.empty()) {
    return "identical to the golden list at all " + std::to_string(pixels.size()) + " checkpoints";
  }
  return "differ from the golden list: " + difference;
}

TEST(SamePlay, ScriptedStageGivesTheGoldenStateEvery300Frames) {
  const fs::path checkout = CheckoutResources::Checkout();
  const fs::path goldenFolder = checkout / "tests" / "same_play";
  Play play;
  {
    CheckoutResources resources(checkout);
    play = PlayTheScript();
  }

  const Coverage& c = play.coverage;
  std::printf("same play: %d frames; time stop %d, slow %d, fast %d, paused %d, lasers in the air %d frames; "
              "%d kills\n",
              kFrames, c.timeStopFrames, c.slowFrames, c.fastFrames, c.pausedFrames, c.laserFrames, c.kills);
  EXPECT_GT(c.timeStopFrames, 0);
  EXPECT_GT(c.slowFrames, 0);
  EXPECT_GT(c.fastFrames, 0);
  EXPECT_GT(c.pausedFrames, 0);
  EXPECT_GT(c.laserFrames, 0);
  EXPECT_GT(c.kills, 0);

  if (const char* folder = std::getenv("LDZ_WRITE_GOLDEN")) {
    WriteGoldenLists(folder, play);
    GTEST_SKIP() << "golden lists written to " << folder << "; commit them only if the change of play is meant";
  }

  const std::string pixels = PixelReport(play.pixels, goldenFolder / kPixelGolden);
  std::printf("same play: back screen pixels %s\n", pixels.c_str());
  testing::Test::RecordProperty("back_screen_pixels", pixels);

  const std::optional<GoldenList> expected = ReadGoldenList(goldenFolder / kStateGolden);
  ASSERT_TRUE(expected) << "cannot read " << (goldenFolder / kStateGolden) << "; write it with LDZ_WRITE_GOLDEN";
  const std::string difference = FirstDifference(*expected, play.state);
  EXPECT_EQ(difference, "") << "the same inputs gave another play; LDZ_SAME_PLAY_TRACE finds the first differing frame";
  if (difference.empty()) {
    std::printf("same play: state identical to the golden list at all %zu checkpoints\n", play.state.size());
  }
}

// The overlay opened in fast motion with keys held (ship to the right, the
// fast key), kept open 90 passes and closed: the game stands still meanwhile,
// and the play afterwards is the play without it, state and pixels.
TEST(SamePlay, TheSettingsOverlayOpenMidPlayChangesNothingOfThePlay) {
  const fs::path checkout = CheckoutResources::Checkout();
  Play plain;
  Play visited;
  {
    CheckoutResources resources(checkout);
    plain = PlayTheScript();
    visited = PlayTheScript(SettingsVisit{350, 90});
  }
  EXPECT_EQ(FirstDifference(plain.state, visited.state), "");
  EXPECT_EQ(FirstDifference(plain.pixels, visited.pixels), "");
}

}  // namespace
