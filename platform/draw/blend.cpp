// The one blend state every later draw honours, and the colour helpers that
// turn it into SDL renderer and texture settings.
#include <algorithm>

#include "platform/platform_internal.h"

namespace platform {

int ColorValue(int r, int g, int b) {
  return ((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF);
}

int SetBlendMode(int mode, int param) {
  auto& state = internal::GetDrawState();
  if (mode == kBlendNone) {
    state.blending = false;
    state.alpha = 255;
    return 0;
  }
  if (mode == kBlendAlpha) {
    state.blending = true;
    state.alpha = std::clamp(param, 0, 255);
    return 0;
  }
  return -1;
}

int SetTransparentColor(int r, int g, int b) {
  internal::GetDrawState().transparentColor = ColorValue(r, g, b);
  return 0;
}

namespace internal {

SDL_Color ToSdlColor(int color, Uint8 alpha) {
  return SDL_Color{static_cast<Uint8>((color >> 16) & 0xFF), static_cast<Uint8>((color >> 8) & 0xFF),
                   static_cast<Uint8>(color & 0xFF), alpha};
}

Uint8 CurrentAlpha() {
  const auto& state = GetDrawState();
  return static_cast<Uint8>(state.blending ? state.alpha : 255);
}

void PrepareShapeColor(int color) {
  SDL_Renderer* renderer = GetVideo().renderer;
  Uint8 alpha = CurrentAlpha();
  SDL_SetRenderDrawBlendMode(renderer, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_Color sdlColor = ToSdlColor(color, alpha);
  SDL_SetRenderDrawColor(renderer, sdlColor.r, sdlColor.g, sdlColor.b, sdlColor.a);
}

void PrepareTexture(SDL_Texture* texture, bool textureHasAlpha) {
  Uint8 alpha = CurrentAlpha();
  SDL_SetTextureAlphaMod(texture, alpha);
  // An opaque texture at full alpha is a plain copy, which the software renderer does fastest.
  bool needsBlend = textureHasAlpha || alpha != 255;
  SDL_SetTextureBlendMode(texture, needsBlend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
}

}  // namespace internal
}  // namespace platform
