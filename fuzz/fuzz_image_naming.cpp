// Any bytes as a file path: the naming rules of the catalogues cut it
// consistently (extension, base name, key, tag, division) and never read
// outside it; the division of a sheet is always at least one by one.
#include <cstdint>
#include <string>

#include "frame/image_catalogue.h"
#include "frame/image_naming.h"
#include "fuzz/scratch_file.h"

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

void CheckDivision(const std::string& tag) {
  const ImageDivision division = DivisionOf(tag);
  fuzz::Require(division.columns >= 1 && division.rows >= 1, "at least one column and one row");
  if (division.IsSheet()) fuzz::Require(tag.find(',') != std::string::npos, "only a tag with a comma cuts");
  (void)IsBlendTag(tag);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path(reinterpret_cast<const char*>(data), size);

  const std::string extension = GetExtension(path);
  fuzz::Require(extension.find('.') == std::string::npos, "no dot in an extension");
  if (path.find('.') == std::string::npos) {
    fuzz::Require(extension.empty(), "no dot, no extension");
  } else {
    fuzz::Require(EndsWith(path, "." + extension), "the extension ends the path");
  }

  const std::string base = GetBaseName(path);
  fuzz::Require(base.find('/') == std::string::npos, "no slash in a base name");
  fuzz::Require(path.find(base) != std::string::npos, "the base name stands in the path");
  if (path.find('/') == std::string::npos && path.find('.') == std::string::npos) {
    fuzz::Require(base == path, "a bare name is its own base name");
  }

  const std::string key = ImageKey(base);
  fuzz::Require(EndsWith(base, key), "the key ends the base name");
  fuzz::Require(base.find(']') == std::string::npos ? key == base : key == base.substr(base.find(']') + 1),
                "the key follows the first ]");

  const std::string tag = ImageTag(base);
  if (!tag.empty()) {
    fuzz::Require(base.compare(base.find('['), tag.size() + 2, "[" + tag + "]") == 0,
                  "the tag stands between the first [ and the first ]");
  }
  CheckDivision(tag);
  CheckDivision(path);   // the raw bytes as a tag, for the number reading
  return 0;
}
