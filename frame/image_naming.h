// How an image file's base name turns into its catalogue key and its tag
// ("[4,2]explosion" is filed as "explosion" and cut into 4 x 2 pieces).
#pragma once

#include <string>

// The text after the first "]", or the whole base name.
std::string ImageKey(const std::string& baseName);
// The text between the first "[" and the first "]" when "[" comes first with
// at least one character between them; empty otherwise.
std::string ImageTag(const std::string& baseName);

struct ImageDivision {
  int columns = 1;
  int rows = 1;
  bool IsSheet() const { return columns > 1 || rows > 1; }
};
// "c,r" with both at least 1 cuts the picture; anything else is one picture.
ImageDivision DivisionOf(const std::string& tag);
// A tag beginning with "blend" marks an entry that loads no picture.
bool IsBlendTag(const std::string& tag);
