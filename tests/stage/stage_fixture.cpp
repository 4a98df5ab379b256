/*
 * Builds a playable GAME out of generated files and drives it frame by frame for the stage tests.
 * Pictures and sounds are written once into a scratch folder; the constructor makes that folder
 * current, writes the test's phase file and then creates the game. EnterStage comes before the
 * frames of a stage test, as it jumps to the stage and clears the sound log. Held keys and logged
 * sound calls live in the platform's test hooks, not in StageGame, so they outlast a game unless
 * cleared.
 */
#include "stage_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "frame/sound_catalogue.h"
#include "platform/test_hooks.h"
#include "support/media_files.h"
#include "support/temp_folder.h"

namespace stage_test {
namespace {

namespace fs = std::filesystem;
using test_support::TempFolder;

// Pieces laid side by side, each filled with its colour.
std::string Strip(int pieceWidth, int pieceHeight, const std::vector<std::uint32_t>& colours) {
  const int width = pieceWidth * static_cast<int>(colours.size());
  // With pieces 20 wide, x = 45 falls in piece 2; y plays no part, so a piece has one colour from
  // top to bottom.
  return test_support::MakeBmp(width, pieceHeight, [&](int x, int) { return colours[static_cast<size_t>(x / pieceWidth)]; });
}

// The first number in a picture's name equals the count of colours passed to Strip, 3 for the
// player and 6 for the effect; change both together.
void WriteResources() {
  TempFolder::MakeFolder("resource/config");
  TempFolder::MakeFolder("resource/stage");
  TempFolder::WriteFile("resource/image/[2,1]back.bmp", Strip(800, 720, {kBackColour, kBackFrozenColour}));
  TempFolder::WriteFile("resource/image/[3,1]player.bmp",
                        Strip(kPlayerSize, kPlayerSize, {kPlayerColour[0], kPlayerColour[1], kPlayerColour[2]}));
  TempFolder::WriteFile("resource/image/[2,1]enemy.bmp", Strip(kEnemySize, kEnemySize, {kEnemyColour[0], kEnemyColour[1]}));
  for (const char* name : {"bullet", "lazer", "bullet_blue", "bullet_green", "bullet_red"}) {
    TempFolder::WriteFile(std::string("resource/image/[2,1]") + name + ".bmp",
                          Strip(kBulletSize, kBulletSize, {kBulletColour[0], kBulletColour[1]}));
  }
  TempFolder::WriteFile("resource/image/[6,1]effect.bmp",
                        Strip(kBulletSize, kBulletSize,
                              std::vector<std::uint32_t>(std::begin(kEffectColour), std::end(kEffectColour))));
  TempFolder::WriteFile("resource/image/main_back.bmp", test_support::MakeSolidBmp(64, 64, 0x303030));
  TempFolder::WriteFile("resource/image/logo.bmp", test_support::MakeSolidBmp(16, 16, 0x405060));
  for (const char* name :
       {"main1-1", "shot2", "shi", "enemy_dead", "freeze08", "cursor", "decide", "cansel", "opening"}) {
    TempFolder::WriteFile(std::string("resource/music/") + name + ".wav", test_support::MakeWav());
  }
}

// One folder for the whole test program: the pictures are written once, the
// phase file anew for every game.
const fs::path& ScratchFolder() {
  static TempFolder folder;
  // Statics start in order of declaration, so the folder exists before the files go in; the comma
  // expression gives the void call a value, which lets a static run it just once.
  static const bool written = (WriteResources(), true);
  (void)written;
  return folder.Root();
}

}  // namespace

// hp goes last in the line although it is the fourth argument, to match the columns of kHeader:
// Record(10, 150, 100) gives 10,150,100,enemy,7,8,10,1.
std::string Record(int time, double x, double y, int hp, double radius, const char* name) {
  char line[200];
  std::snprintf(line, sizeof line, "%d,%g,%g,%s,7,8,%g,%d", time, x, y, name, radius, hp);
  return line;
}

std::string Phase(const std::vector<std::string>& records) {
  std::string body = kHeader + "\r\n";
  for (const std::string& line : records) body += line + "\r\n";
  return body;
}

StageGame::StageGame(const std::string& phase1) {
  const fs::path& root = ScratchFolder();
  fs::current_path(root);
  // In place before GAME is built, so the game finds this test's records and not those of the game
  // before.
  TempFolder::WriteFile("resource/stage/phase1.csv", phase1);
  platform::test::ReleaseAllInput();
  game_ = std::make_unique<GAME>("resource/image", "resource/music", "resource/config");
}

// A failed ASSERT leaves the test before its Release calls; this lifts the keys all the same.
StageGame::~StageGame() { platform::test::ReleaseAllInput(); }

void StageGame::EnterStage() {
  game_->scene = kSceneStage;
  game_->fadeState = 0;
  game_->fadeCount = 0;
  game_->stage->Reset();
  // Last, so that a sound started by the reset is not counted.
  ClearSounds();
}

void StageGame::Frame() { game_->RunPass(); }

void StageGame::Frames(int count) {
  for (int i = 0; i < count; ++i) Frame();
}

void StageGame::Hold(int scanCode) { platform::test::SetKey(scanCode, true); }

void StageGame::Release(int scanCode) { platform::test::SetKey(scanCode, false); }

void StageGame::Tap(int scanCode) {
  Hold(scanCode);
  Frame();
  Release(scanCode);
}

namespace {

int CountCalls(GAME& game, const std::string& name, platform::test::SoundCall::Kind kind, int playType = -1,
               int fromStart = -1) {
  const int handle = game.Sounds().GetHandle(name);
  int count = 0;
  for (const auto& call : platform::test::SoundCalls()) {
    if (call.handle != handle || call.kind != kind) continue;
    // A negative playType lets calls of every type through, and fromStart is then ignored too.
    if (playType >= 0 && (call.playType != playType || call.fromStart != fromStart)) continue;
    ++count;
  }
  return count;
}

}  // namespace

int StageGame::Plays(const std::string& name) const {
  return CountCalls(*game_, name, platform::test::SoundCall::kPlay);
}

int StageGame::Stops(const std::string& name) const {
  return CountCalls(*game_, name, platform::test::SoundCall::kStop);
}

bool StageGame::PlayedWith(const std::string& name, int playType, int fromStart) const {
  return CountCalls(*game_, name, platform::test::SoundCall::kPlay, playType, fromStart) > 0;
}

void StageGame::ClearSounds() { platform::test::ClearSoundCalls(); }

bool Near(std::uint32_t actual, std::uint32_t expected, int tolerance) {
  for (int shift : {0, 8, 16}) {
    const int a = static_cast<int>((actual >> shift) & 0xFF);
    const int e = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - e) > tolerance) return false;
  }
  return true;
}

std::uint32_t Blend(std::uint32_t top, std::uint32_t under, int alpha) {
  std::uint32_t result = 0;
  for (int shift : {0, 8, 16}) {
    const int t = static_cast<int>((top >> shift) & 0xFF);
    const int u = static_cast<int>((under >> shift) & 0xFF);
    // Adding 127 rounds to nearest: 1 over 0 at alpha 128 gives 255 / 255 = 1, at alpha 127 it
    // gives 254 / 255 = 0.
    const int mixed = (t * alpha + u * (255 - alpha) + 127) / 255;
    result |= static_cast<std::uint32_t>(mixed) << shift;
  }
  return result;
}

}  // namespace stage_test
