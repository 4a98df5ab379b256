// Any bytes as a phase file: the schedule holds one record for each data row
// of eight or more fields and none for any other row, the header never counts,
// and every record's image name is a non-empty field without a comma.
#include <cstdint>
#include <string>

#include "frame/csv.h"
#include "fuzz/scratch_file.h"
#include "game/stage/enemy_csv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::WriteScratch("phase1.csv", data, size);
  const ENEMY_CSV schedule(path);

  CSV table;
  table.Load(path.c_str(), ",");
  std::size_t fullRows = 0;
  for (int row = 1; row < table.GetRowCount(); ++row) {
    if (table.rows[static_cast<std::size_t>(row)].size() >= 8) ++fullRows;
  }
  fuzz::Require(schedule.list.size() == fullRows, "one record per full data row");
  for (const auto& record : schedule.list) {
    fuzz::Require(record != nullptr, "no empty record");
    fuzz::Require(!record->name.empty(), "an image name");
    fuzz::Require(record->name.find(',') == std::string::npos, "no comma in a name");
  }
  return 0;
}
