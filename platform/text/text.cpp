// Fonts and text drawing. Sizes are pixel heights of the em; an edged font
// (types 1 and 3) draws a one-pixel outline in the edge colour under the fill
// unless a wider edge is asked for. Thickness has no counterpart in SDL_ttf.
#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>

#include "platform/platform_internal.h"
#include "platform/text/text_internal.h"

namespace platform {
namespace {

using internal::Font;

// Keeps the open fonts in one bank and draws strings with them. StartText brings up SDL_ttf and
// the default font, and CreateFont adds further fonts under handles. Both drawing calls end in
// DrawWithFont, which gets a texture from the text cache and copies it to the current render
// target. ShutdownText undoes all of it.
constexpr int kDefaultFontSize = 16;
constexpr int kDefaultEdgeSize = 1;
constexpr int kDefaultFontKey = 0;  // the cache's name for the default font; never a handle

struct FontBank {
  std::map<int, Font> fonts;
  // Counts up even across ShutdownText, so a handle never comes to mean another font; starting at
  // 1 keeps it clear of kDefaultFontKey.
  int nextHandle = 1;
  std::optional<Font> defaultFont;
  std::string firstFace;   // the face of the first font made: the game's own
};

FontBank& GetFontBank() {
  static FontBank bank;
  return bank;
}

// Takes a half-opened font too; resetting it afterwards leaves null pointers, so a second call
// closes nothing twice.
void CloseFont(Font& font) {
  if (font.edge != nullptr) {
    TTF_CloseFont(font.edge);
  }
  if (font.fill != nullptr) {
    TTF_CloseFont(font.fill);
  }
  font = Font{};
}

std::optional<Font> OpenFont(const std::string& face, int size, int type, int edgeSize, bool italic) {
  internal::FontFile file = internal::ResolveFontFile(face);
  if (file.path.empty()) {
    return std::nullopt;
  }
  Font font;
  font.type = type;
  font.edgeSize = edgeSize;
  // The file is opened twice because the outline width is a setting of the whole TTF_Font: fill
  // stays plain while edge gets the outline.
  font.fill = TTF_OpenFontIndex(file.path.c_str(), size, file.index);
  font.edge = TTF_OpenFontIndex(file.path.c_str(), size, file.index);
  if (font.fill == nullptr || font.edge == nullptr) {
    std::fprintf(stderr, "Lumen Drift Zero: cannot open font %s: %s\n", file.path.c_str(), TTF_GetError());
    CloseFont(font);
    return std::nullopt;
  }
  TTF_SetFontOutline(font.edge, edgeSize);
  if (italic) {
    TTF_SetFontStyle(font.fill, TTF_STYLE_ITALIC);
    TTF_SetFontStyle(font.edge, TTF_STYLE_ITALIC);
  }
  return font;
}

const Font* FindFont(int handle) {
  auto& fonts = GetFontBank().fonts;
  auto found = fonts.find(handle);
  return found == fonts.end() ? nullptr : &found->second;
}

int DrawWithFont(int x, int y, const std::string& text, int color, const Font& font, int fontKey, int edgeColor,
                 bool vertical) {
  if (internal::GetVideo().renderer == nullptr) {
    return -1;
  }
  // Without an edge the edge colour goes in as 0, so strings differing only in that unused colour
  // share one texture.
  internal::TextKey key{fontKey, font.type, vertical, color, internal::HasEdge(font) ? edgeColor : 0, text};
  internal::CachedText cached = internal::GetCachedText(key, font);
  if (cached.texture == nullptr) {
    return -1;
  }
  int width = 0;
  int height = 0;
  SDL_QueryTexture(cached.texture, nullptr, nullptr, &width, &height);
  internal::PrepareTexture(cached.texture, true);
  // The offset is the edge size for an edged font and 0 otherwise, so the larger outlined picture
  // starts that much further up and left: x 100 with an edge of 1 gives 99.
  SDL_Rect destination{x - cached.offset, y - cached.offset, width, height};
  return SDL_RenderCopy(internal::GetVideo().renderer, cached.texture, nullptr, &destination) == 0 ? 0 : -1;
}

}  // namespace

int SetDefaultFontType(int fontType) {
  internal::GetDrawState().defaultFontType = fontType;
  auto& bank = GetFontBank();
  // The font already open changes type too; the type is part of the cache key, so its strings are
  // not served from textures of the former type.
  if (bank.defaultFont) {
    bank.defaultFont->type = fontType;
  }
  return 0;
}

int CreateFont(const std::string& face, int size, int, int fontType, int, int edgeSize, int italic, int) {
  if (size <= 0) {
    size = kDefaultFontSize;
  }
  if (fontType < 0) {
    fontType = internal::GetDrawState().defaultFontType;
  }
  int edge = edgeSize <= 0 ? kDefaultEdgeSize : edgeSize;
  std::optional<Font> font = OpenFont(face, size, fontType, edge, italic != 0);
  if (!font) {
    return -1;
  }
  auto& bank = GetFontBank();
  int handle = bank.nextHandle++;
  bank.fonts[handle] = *font;
  // Fonts leave the bank only in ShutdownText, so the size is 1 just for the first font made after
  // a start.
  if (bank.fonts.size() == 1) {
    bank.firstFace = face;
  }
  return handle;
}

int DrawFontText(int x, int y, const std::string& text, int color, int font, int edgeColor, int vertical) {
  const Font* found = FindFont(font);
  if (found == nullptr) {
    return -1;
  }
  if (text.empty()) {
    return 0;
  }
  return DrawWithFont(x, y, text, color, *found, font, edgeColor, vertical != 0);
}

int DrawDefaultText(int x, int y, const std::string& text, int color, int edgeColor) {
  auto& bank = GetFontBank();
  if (!bank.defaultFont) {
    return -1;
  }
  if (text.empty()) {
    return 0;
  }
  return DrawWithFont(x, y, text, color, *bank.defaultFont, kDefaultFontKey, edgeColor, false);
}

namespace internal {

int StartText() {
  if (TTF_Init() != 0) {
    return -1;
  }
  auto& bank = GetFontBank();
  bank.defaultFont = OpenFont("", kDefaultFontSize, GetDrawState().defaultFontType, kDefaultEdgeSize, false);
  // A missing default font does not fail the start: CreateFont can still be used, while
  // DrawDefaultText returns -1.
  if (!bank.defaultFont) {
    std::fprintf(stderr, "Lumen Drift Zero: no default font; text in the default font will not show.\n");
  }
  return 0;
}

std::string GameFontFace() {
  return GetFontBank().firstFace;
}

void ShutdownText() {
  // The default font has key 0 again after a restart, so textures left in the cache would match
  // it. The fonts themselves must be closed before TTF_Quit.
  ClearTextCache();
  auto& bank = GetFontBank();
  for (auto& [handle, font] : bank.fonts) {
    CloseFont(font);
  }
  bank.fonts.clear();
  if (bank.defaultFont) {
    CloseFont(*bank.defaultFont);
    bank.defaultFont.reset();
  }
  if (TTF_WasInit() != 0) {
    TTF_Quit();
  }
}

}  // namespace internal
}  // namespace platform
