// The game on a POSIX desktop with the system's own libraries, run from the
// checkout by ./play or installed and run by its launcher: fonts are the
// system's, found through fontconfig, and the working folder is already the
// one the game belongs in.
#include <fontconfig/fontconfig.h>

#include <cstdio>

#include "platform/system/host.h"

namespace platform::host {
namespace {

bool CoversJapanese(FcPattern* font) {
  FcLangSet* languages = nullptr;
  return FcPatternGetLangSet(font, FC_LANG, 0, &languages) == FcResultMatch &&
         FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual;
}

void WarnNoJapaneseOnce() {
  static bool warned = false;
  if (!warned) {
    warned = true;
    std::fprintf(stderr, "Lumen Drift Zero: no installed font covers Japanese; Japanese text will not show.\n");
  }
}

}  // namespace

// Asking fontconfig for the face alone returns a Latin-only font for Japanese
// face names here, which draws boxes for kana and kanji, so the query also
// asks for Japanese coverage.
FontFile FindFontFile(const std::string& face) {
  FontFile result;
  if (FcInit() == FcFalse) {
    return result;
  }
  std::string query = (face.empty() ? std::string("sans-serif") : face) + ":lang=ja";
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(query.c_str()));
  if (pattern == nullptr) {
    return result;
  }
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult matchResult = FcResultNoMatch;
  FcPattern* font = FcFontMatch(nullptr, pattern, &matchResult);
  if (font != nullptr) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch) {
      result.path = reinterpret_cast<const char*>(file);
      FcPatternGetInteger(font, FC_INDEX, 0, &result.index);
    }
    if (!CoversJapanese(font)) {
      WarnNoJapaneseOnce();
    }
    FcPatternDestroy(font);
  }
  FcPatternDestroy(pattern);
  return result;
}

// ./play and the launcher start the game in its own folder already.
void EnterProgramFolder() {}

}  // namespace platform::host
