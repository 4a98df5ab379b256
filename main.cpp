// Lumen Drift Zero: window set-up, one GAME, its main loop, shut down.
#include "game/game.h"
#include "platform/platform.h"

namespace {

constexpr const char* kImageFolder = "resource/image";
constexpr const char* kMusicFolder = "resource/music";
constexpr const char* kConfigFolder = "resource/config";

}  // namespace

int main(int, char**) {
  platform::EnterProgramFolder();
  // The pictures and sounds decode while the window opens.
  platform::DecodeFoldersAhead({kImageFolder, kMusicFolder});
  platform::SetLibraryLogEnabled(0);
  platform::SetWindowTitle("Lumen Drift Zero");
  platform::SetGraphicsMode(1280, 720, 16, 60);
  platform::SetWindowedMode(1);
  if (platform::Start() == -1) {
    return -1;
  }
  platform::SetDrawTarget(platform::kBackScreen);
  platform::SetTransparentColor(255, 255, 255);
  platform::SetBackgroundColor(255, 255, 255);
  platform::SetDefaultFontType(1);

  // The game object lives until the process ends; shutting the platform down
  // releases every image, sound and font it holds.
  GAME* game = new GAME(kImageFolder, kMusicFolder, kConfigFolder);
  game->Run();

  platform::Shutdown();
  return 0;
}
