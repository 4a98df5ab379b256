// The window's icon, painted by our generator. It is read like every other
// resource, relative to the folder the game runs in; without it the game runs
// all the same, with the desktop's default icon.
#include <SDL_image.h>

#include "platform/platform_internal.h"

namespace platform::internal {

void ShowWindowIcon() {
  auto& video = GetVideo();
  if (video.window == nullptr) {
    return;
  }
  // Loaded straight, never through the catalogue's white key: the icon's
  // transparency is its own alpha.
  SDL_Surface* icon = IMG_Load("resource/icon/lumen-drift-zero-64.png");
  if (icon == nullptr) {
    return;
  }
  SDL_SetWindowIcon(video.window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace platform::internal
