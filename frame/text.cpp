// Colours, fonts, boxes and text by name.
#include <cstdarg>
#include <cstdio>

#include "frame/system.h"
#include "platform/platform.h"

namespace {

// Formatted text is cut at 499 bytes.
constexpr int kFormatBufferSize = 500;

}  // namespace

// An unknown name is filed with 0: black for a colour, no font for a font.
int SYSTEM::ColorOf(std::string name) { return color[name]; }

// The handle is filed under name, so a second call with the same name replaces what later draws
// look up. The colour is resolved once, here: a later change to that colour's entry is not passed
// on to the font.
int SYSTEM::MakeFont(std::string name, std::string face, int size, int thickness, int fontType, int /*reserved*/,
                     int charSet, int edgeSize, int italic, std::string colorName) {
  const int hint = ColorOf(colorName);
  font[name] = platform::CreateFont(face, size, thickness, fontType, charSet, edgeSize, italic, hint);
  return font[name];
}

int SYSTEM::PutBox(int x1, int y1, int x2, int y2, std::string colorName, int fill) {
  return platform::DrawBox(x1, y1, x2, y2, ColorOf(colorName), fill);
}

int SYSTEM::PutText(int x, int y, std::string text, std::string colorName, std::string edgeColorName) {
  return platform::DrawDefaultText(x, y, text, ColorOf(colorName), ColorOf(edgeColorName));
}

// The values follow printf rules: each must match its conversion in format, so a std::string has
// to go in as c_str().
int SYSTEM::PutTextF(int x, int y, std::string colorName, const char* format, ...) {
  char buffer[kFormatBufferSize];
  va_list values;
  va_start(values, format);
  // The size passed includes the closing zero byte, so even a cut text can be read as a C string
  // by the draw call.
  std::vsnprintf(buffer, sizeof buffer, format, values);
  va_end(values);
  return platform::DrawDefaultText(x, y, buffer, ColorOf(colorName), 0);
}

// The font is looked up by index, so an unknown fontName is filed with 0, just as ColorOf does for
// colours.
int SYSTEM::PutFontText(int x, int y, std::string text, std::string colorName, std::string fontName,
                        std::string edgeColorName, int vertical) {
  return platform::DrawFontText(x, y, text, ColorOf(colorName), font[fontName], ColorOf(edgeColorName), vertical);
}

int SYSTEM::PutFontTextF(int x, int y, std::string colorName, std::string fontName, const char* format, ...) {
  char buffer[kFormatBufferSize];
  va_list values;
  va_start(values, format);
  std::vsnprintf(buffer, sizeof buffer, format, values);
  va_end(values);
  // The two zeros are the edge colour and vertical, which only PutFontText lets a caller choose.
  return platform::DrawFontText(x, y, buffer, ColorOf(colorName), font[fontName], 0, 0);
}
