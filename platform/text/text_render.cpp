// Renders a string into one ARGB surface: the edge (the outlined glyphs) at
// the bottom, the fill on top, or each character stacked for vertical text.
#include <algorithm>
#include <vector>

#include "platform/text/text_internal.h"

namespace platform::internal {
namespace {

bool IsUtf8Continuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

std::vector<std::string> SplitCharacters(const std::string& text) {
  std::vector<std::string> characters;
  for (unsigned char byte : text) {
    if (!IsUtf8Continuation(byte) || characters.empty()) {
      characters.emplace_back();
    }
    characters.back().push_back(static_cast<char>(byte));
  }
  return characters;
}

// Always ARGB: the palette surfaces of solid rendering blend unreliably, so
// they are converted first (their colour key becomes alpha 0).
SDL_Surface* RenderGlyphs(TTF_Font* font, const std::string& text, SDL_Color color, bool antialiased) {
  SDL_Surface* rendered = antialiased ? TTF_RenderUTF8_Blended(font, text.c_str(), color)
                                      : TTF_RenderUTF8_Solid(font, text.c_str(), color);
  if (rendered == nullptr || rendered->format->format == SDL_PIXELFORMAT_ARGB8888) {
    return rendered;
  }
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  return converted;
}

SDL_Surface* MakeCanvas(int width, int height) {
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (canvas != nullptr) {
    SDL_FillRect(canvas, nullptr, 0);  // fully transparent
  }
  return canvas;
}

// The bottom layer is copied as it is (blending it onto the empty canvas would
// darken its soft edges); later layers blend over it.
void PutLayer(SDL_Surface* layer, SDL_Surface* canvas, int x, int y, bool bottom) {
  SDL_SetSurfaceBlendMode(layer, bottom ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_Rect at{x, y, 0, 0};
  SDL_BlitSurface(layer, nullptr, canvas, &at);
}

SDL_Surface* RenderLine(const Font& font, const std::string& text, SDL_Color fill, SDL_Color edge) {
  bool antialiased = IsAntialiased(font);
  SDL_Surface* fillLayer = RenderGlyphs(font.fill, text, fill, antialiased);
  if (fillLayer == nullptr) {
    return nullptr;
  }
  SDL_Surface* edgeLayer = HasEdge(font) ? RenderGlyphs(font.edge, text, edge, antialiased) : nullptr;
  SDL_Surface* bottom = edgeLayer != nullptr ? edgeLayer : fillLayer;
  SDL_Surface* canvas = MakeCanvas(bottom->w, bottom->h);
  if (canvas != nullptr) {
    PutLayer(bottom, canvas, 0, 0, true);
    if (edgeLayer != nullptr) {
      PutLayer(fillLayer, canvas, font.edgeSize, font.edgeSize, false);
    }
  }
  SDL_FreeSurface(edgeLayer);
  SDL_FreeSurface(fillLayer);
  return canvas;
}

// Characters one under another, each centred on the column.
SDL_Surface* RenderColumn(const Font& font, const std::string& text, SDL_Color fill, SDL_Color edge) {
  std::vector<SDL_Surface*> cells;
  for (const std::string& character : SplitCharacters(text)) {
    if (SDL_Surface* cell = RenderLine(font, character, fill, edge)) {
      cells.push_back(cell);
    }
  }
  int width = 0;
  int height = 0;
  for (SDL_Surface* cell : cells) {
    width = std::max(width, cell->w);
    height += cell->h;
  }
  SDL_Surface* canvas = cells.empty() ? nullptr : MakeCanvas(width, height);
  int y = 0;
  for (SDL_Surface* cell : cells) {
    if (canvas != nullptr) {
      PutLayer(cell, canvas, (width - cell->w) / 2, y, true);
    }
    y += cell->h;
    SDL_FreeSurface(cell);
  }
  return canvas;
}

}  // namespace

bool HasEdge(const Font& font) {
  return (font.type == 1 || font.type == 3) && font.edge != nullptr;
}

bool IsAntialiased(const Font& font) {
  return font.type >= 2;
}

SDL_Surface* RenderText(const Font& font, const std::string& text, SDL_Color fill, SDL_Color edge, bool vertical) {
  return vertical ? RenderColumn(font, text, fill, edge) : RenderLine(font, text, fill, edge);
}

}  // namespace platform::internal
