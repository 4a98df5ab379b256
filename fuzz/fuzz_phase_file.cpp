// Any bytes as a phase file, read only: the schedule holds, in file order, one
// record for each data row of eight or more fields whose x, y and radius are
// finite and within the bound, carrying that row's values as the table reads
// them, and none for any other row; the header never counts. Every image name
// is a non-empty field without a comma. Playing a schedule is
// fuzz_phase_play's part; this one stays quick.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "frame/csv.h"
#include "fuzz/scratch_file.h"
#include "game/stage/enemy_csv.h"

namespace {

constexpr std::size_t kFieldsPerRecord = 8;

bool Within(double value) { return std::isfinite(value) && std::fabs(value) <= kPhaseValueBound; }

bool IsPlayable(const CSV& table, int row) {
  return table.rows[static_cast<std::size_t>(row)].size() >= kFieldsPerRecord && Within(table.GetDouble(row, 1)) &&
         Within(table.GetDouble(row, 2)) && Within(table.GetDouble(row, 6));
}

bool Carries(const ENEMY_CSVDATA& record, const CSV& table, int row) {
  return record.time == table.GetInt(row, 0) && record.x == table.GetDouble(row, 1) &&
         record.y == table.GetDouble(row, 2) && record.name == table.GetString(row, 3) &&
         record.extra1 == table.GetInt(row, 4) && record.extra2 == table.GetInt(row, 5) &&
         record.radius == table.GetDouble(row, 6) && record.hp == table.GetInt(row, 7);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::WriteScratch("phase1.csv", data, size);
  const ENEMY_CSV schedule(path);
  CSV table;
  table.Load(path.c_str(), ",");

  std::size_t next = 0;
  for (int row = 1; row < table.GetRowCount(); ++row) {
    if (!IsPlayable(table, row)) continue;
    fuzz::Require(next < schedule.list.size(), "a record for every playable row");
    const ENEMY_CSVDATA& record = *schedule.list[next++];
    fuzz::Require(Carries(record, table, row), "each record carries its own row's values, in file order");
    fuzz::Require(!record.name.empty(), "an image name");
    fuzz::Require(record.name.find(',') == std::string::npos, "no comma in a name");
  }
  fuzz::Require(next == schedule.list.size(), "no record for a row that cannot be played");
  return 0;
}
