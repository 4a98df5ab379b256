/*
 * Splits a picture's path into the parts the catalogue uses: the base name comes off the path, and
 * from the base name come the key and the bracketed tag. The tag is then read either as a blend
 * mark or as a column and row count. Nothing here fails: text that does not fit gives an empty
 * string or a 1 by 1 division.
 */
#include "frame/image_naming.h"

#include <climits>
#include <cstdlib>

#include "frame/image_catalogue.h"

std::string GetExtension(std::string path) {
  const auto dot = path.rfind('.');
  return dot == std::string::npos ? "" : path.substr(dot + 1);
}

std::string GetBaseName(std::string path) {
  const auto slash = path.rfind('/');
  const auto dot = path.rfind('.');
  if (slash == std::string::npos) {
    return dot == std::string::npos ? path : path.substr(0, dot);
  }
  // A dot before the last slash belongs to a folder name, so "a.b/c" gives "c".
  if (dot == std::string::npos || dot < slash) {
    return path.substr(slash + 1);
  }
  return path.substr(slash + 1, dot - slash - 1);
}

std::string ImageKey(const std::string& baseName) {
  const auto close = baseName.find(']');
  return close == std::string::npos ? baseName : baseName.substr(close + 1);
}

std::string ImageTag(const std::string& baseName) {
  const auto open = baseName.find('[');
  const auto close = baseName.find(']');
  // Rejects "[]" and a "]" standing before the "[", which would make the length below zero or
  // negative.
  if (open == std::string::npos || close == std::string::npos || close <= open + 1) {
    return "";
  }
  return baseName.substr(open + 1, close - open - 1);
}

namespace {

// atoi's reading, saturated instead of undefined beyond the int range.
int ReadLeadingInt(const std::string& text) {
  const long value = std::strtol(text.c_str(), nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

ImageDivision DivisionOf(const std::string& tag) {
  const auto comma = tag.find(',');
  if (comma == std::string::npos) {
    return {};
  }
  const int columns = ReadLeadingInt(tag.substr(0, comma));
  const int rows = ReadLeadingInt(tag.substr(comma + 1));
  // Text without leading digits reads as 0, so "x,2" ends here as a single picture.
  if (columns < 1 || rows < 1) {
    return {};
  }
  return {columns, rows};
}

bool IsBlendTag(const std::string& tag) { return tag.rfind("blend", 0) == 0; }
