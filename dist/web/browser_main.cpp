// The page's entry point until the frame's own host seam takes over: the same
// set-up as main.cpp, then one pass of the game each time the browser draws,
// since a page that loops inside main never shows a frame.
#include <emscripten.h>

#include "game/game.h"
#include "platform/platform.h"

namespace {

constexpr const char* kImageFolder = "resource/image";
constexpr const char* kMusicFolder = "resource/music";
constexpr const char* kConfigFolder = "resource/config";

void RunOnePass(void* game) {
  if (!static_cast<GAME*>(game)->RunPass()) {
    emscripten_cancel_main_loop();
    platform::Shutdown();
    EM_ASM(Module.ldzGameOver(););
  }
}

}  // namespace

int main(int, char**) {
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
  GAME* game = new GAME(kImageFolder, kMusicFolder, kConfigFolder);
  emscripten_set_main_loop_arg(RunOnePass, game, 0, 1);
  return 0;
}
