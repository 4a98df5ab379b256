// Rendered strings kept as textures, so a frame of unchanged text costs one
// blit per string instead of a fresh rendering. Bounded: the least recently
// drawn string goes first.
#include <list>
#include <map>

#include "platform/platform_internal.h"
#include "platform/text/text_internal.h"

namespace platform::internal {
namespace {

// Holds rendered strings in a list, last drawn first, with a map from key to list position.
// GetCachedText moves a hit to the front; a miss is rendered and stored, and the back entry goes
// once 256 are held. The cache owns the textures, so a caller must not destroy one or keep it for
// later.
constexpr std::size_t kCapacity = 256;

struct Entry {
  TextKey key;
  CachedText text;
};

struct TextCache {
  std::list<Entry> recentFirst;
  std::map<TextKey, std::list<Entry>::iterator> byKey;
};

TextCache& GetCache() {
  static TextCache cache;
  return cache;
}

void EvictOldest(TextCache& cache) {
  Entry& oldest = cache.recentFirst.back();
  SDL_DestroyTexture(oldest.text.texture);
  // The map entry goes first, as the key is read from the list entry that pop_back destroys.
  cache.byKey.erase(oldest.key);
  cache.recentFirst.pop_back();
}

CachedText Render(const TextKey& key, const Font& font) {
  SDL_Surface* surface = RenderText(font, key.text, ToSdlColor(key.color, 255), ToSdlColor(key.edgeColor, 255),
                                    key.vertical);
  if (surface == nullptr) {
    return {};
  }
  CachedText text{SDL_CreateTextureFromSurface(GetVideo().renderer, surface), HasEdge(font) ? font.edgeSize : 0};
  SDL_FreeSurface(surface);
  return text;
}

}  // namespace

CachedText GetCachedText(const TextKey& key, const Font& font) {
  auto& cache = GetCache();
  auto found = cache.byKey.find(key);
  if (found != cache.byKey.end()) {
    // splice moves the node without copying it, so the iterator in the map stays valid.
    cache.recentFirst.splice(cache.recentFirst.begin(), cache.recentFirst, found->second);
    return found->second->text;
  }
  CachedText text = Render(key, font);
  // A failed rendering is not stored, so the next draw tries again.
  if (text.texture == nullptr) {
    return {};
  }
  if (cache.recentFirst.size() >= kCapacity) {
    EvictOldest(cache);
  }
  cache.recentFirst.push_front(Entry{key, text});
  cache.byKey[key] = cache.recentFirst.begin();
  return text;
}

void ClearTextCache() {
  auto& cache = GetCache();
  // Clearing the list alone would leak the textures, as an entry holds just a raw pointer.
  for (Entry& entry : cache.recentFirst) {
    SDL_DestroyTexture(entry.text.texture);
  }
  cache.recentFirst.clear();
  cache.byKey.clear();
}

}  // namespace platform::internal
