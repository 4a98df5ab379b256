#include "game/stage/enemy_csv.h"

#include <cstdio>
#include <utility>

#include "frame/csv.h"

namespace {

constexpr int kFieldsPerRecord = 8;

}  // namespace

ENEMY_CSVDATA::ENEMY_CSVDATA(int time, double x, double y, std::string name, int extra1, int extra2, double radius,
                             int hp)
    : time(time), extra1(extra1), extra2(extra2), hp(hp), x(x), y(y), radius(radius), name(std::move(name)) {}

ENEMY_CSV::ENEMY_CSV(const std::string& path) {
  CSV table;
  table.Load(path.c_str(), ",");  // a missing file simply gives an empty schedule
  // Row 0 is the header, whatever it holds.
  for (int row = 1; row < table.GetRowCount(); ++row) {
    const int fields = static_cast<int>(table.rows[row].size());
    if (fields < kFieldsPerRecord) {
      // Blank lines are not rows, so the message counts data rows (the header is row 0).
      std::fprintf(stderr, "%s: data row %d has %d fields, %d needed; skipped\n", path.c_str(), row, fields,
                   kFieldsPerRecord);
      continue;
    }
    list.push_back(std::make_unique<ENEMY_CSVDATA>(table.GetInt(row, 0), table.GetDouble(row, 1),
                                                   table.GetDouble(row, 2), table.GetString(row, 3),
                                                   table.GetInt(row, 4), table.GetInt(row, 5),
                                                   table.GetDouble(row, 6), table.GetInt(row, 7)));
  }
}
