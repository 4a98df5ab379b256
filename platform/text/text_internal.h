// Shared among the text pieces: fonts, their lookup, rendering strings to
// surfaces and the cache of rendered strings.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <tuple>

#include "platform/system/host.h"

namespace platform::internal {

// A font is its face opened twice: once plain for the fill and once with an
// outline for the edge, which SDL_ttf keeps as a property of the font.
struct Font {
  TTF_Font* fill = nullptr;
  TTF_Font* edge = nullptr;
  int edgeSize = 1;   // pixels around each glyph
  int type = 0;       // 0 plain, 1 edged, 2 anti-aliased, 3 anti-aliased and edged
};

bool HasEdge(const Font& font);
bool IsAntialiased(const Font& font);

using host::FontFile;
// The file of the best font for the face that covers Japanese; empty when none is found.
FontFile ResolveFontFile(const std::string& face);

// A string drawn in the font: edge under fill, horizontal or stacked top to
// bottom. Its top-left is the edge's, edgeSize pixels above and left of the fill.
SDL_Surface* RenderText(const Font& font, const std::string& text, SDL_Color fill, SDL_Color edge, bool vertical);

struct CachedText {
  SDL_Texture* texture = nullptr;
  int offset = 0;  // how far the edge reaches above and left of the text's position
};
struct TextKey {
  int font = 0;
  int type = 0;
  bool vertical = false;
  int color = 0;
  int edgeColor = 0;
  std::string text;
  // Written out: the C++ library of the browser's clang 14 has no <=> for
  // std::string to default one from.
  bool operator<(const TextKey& other) const {
    return std::tie(font, type, vertical, color, edgeColor, text) <
           std::tie(other.font, other.type, other.vertical, other.color, other.edgeColor, other.text);
  }
};
// The texture for the key, rendered on first use; nullptr when nothing could be rendered.
CachedText GetCachedText(const TextKey& key, const Font& font);
void ClearTextCache();

// The face the game's own fonts are made in (that of the first font made); empty before.
std::string GameFontFace();

}  // namespace platform::internal
