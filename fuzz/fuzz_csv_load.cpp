// Any bytes as a table file, read with a comma and with a tab: the reader
// never fails on an existing file, and every field is non-empty, free of the
// separator, of CR LF and of zero bytes, and no longer than one line can be.
// The typed readers take every field (and fields outside the table).
#include <cstdint>
#include <string>

#include "frame/csv.h"
#include "fuzz/scratch_file.h"

namespace {

constexpr std::size_t kLongestLine = 65535;

void CheckTable(const CSV& table, const std::string& separator) {
  for (int row = 0; row < table.GetRowCount(); ++row) {
    const auto& fields = table.rows[static_cast<std::size_t>(row)];
    for (int column = 0; column < static_cast<int>(fields.size()); ++column) {
      const std::string& field = fields[static_cast<std::size_t>(column)];
      fuzz::Require(!field.empty(), "no empty field");
      fuzz::Require(field.size() <= kLongestLine, "a field fits in one line");
      fuzz::Require(field.find(separator) == std::string::npos, "no separator inside a field");
      fuzz::Require(field.find("\r\n") == std::string::npos, "no CR LF inside a field");
      fuzz::Require(field.find('\0') == std::string::npos, "no zero byte inside a field");
      fuzz::Require(table.GetString(row, column) == field, "GetString gives the field");
      (void)table.GetInt(row, column);
      (void)table.GetDouble(row, column);
    }
    fuzz::Require(table.GetString(row, static_cast<int>(fields.size())).empty(), "a column past the row is empty");
    fuzz::Require(table.GetInt(row, -1) == 0, "a negative column reads 0");
  }
  fuzz::Require(table.GetString(table.GetRowCount(), 0).empty(), "a row past the table is empty");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::WriteScratch("table.csv", data, size);
  for (const std::string separator : {",", "\t"}) {
    CSV table;
    fuzz::Require(table.Load(path.c_str(), separator) == 1, "an existing file loads");
    CheckTable(table, separator);
  }
  return 0;
}
