// Split with both separators the game uses: the pieces are exactly the text
// with its separators taken out, none empty and none holding a separator.
#include <cstdint>
#include <string>

#include "frame/csv.h"
#include "fuzz/scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const std::string separator : {",", "\t"}) {
    const std::vector<std::string> pieces = Split(text, separator);
    std::string joined;
    for (const std::string& piece : pieces) {
      fuzz::Require(!piece.empty(), "no empty piece");
      fuzz::Require(piece.find(separator) == std::string::npos, "no separator inside a piece");
      joined += piece;
    }
    std::string withoutSeparators;
    for (char c : text) {
      if (c != separator[0]) withoutSeparators += c;
    }
    fuzz::Require(joined == withoutSeparators, "pieces joined give the text without its separators");
  }
  return 0;
}
