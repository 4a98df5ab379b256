#include "game/stage/enemy_csv.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "frame/csv.h"

namespace {

constexpr int kFieldsPerRecord = 8;

// Blank lines are not rows, so messages count data rows (the header is row 0).
bool HasAllFields(const CSV& table, int row, const std::string& path) {
  const int fields = static_cast<int>(table.rows[row].size());
  if (fields >= kFieldsPerRecord) {
    return true;
  }
  std::fprintf(stderr, "%s: data row %d has %d fields, %d needed; skipped\n", path.c_str(), row, fields,
               kFieldsPerRecord);
  return false;
}

bool IsWithinBound(double value) {
  return std::isfinite(value) && std::fabs(value) <= kPhaseValueBound;
}

struct BoundedColumn {
  int column;
  const char* name;
};
// Where an enemy stands and how far its hit circle reaches.
constexpr BoundedColumn kBoundedColumns[] = {{1, "x"}, {2, "y"}, {6, "radius"}};

// A nan or an inf would never leave the field and a huge place cannot be
// drawn, so such a row is not played. The message quotes the number as the
// file has it, which is what its author will look for.
bool HasUsablePlace(const CSV& table, int row, const std::string& path) {
  for (const auto& [column, name] : kBoundedColumns) {
    if (!IsWithinBound(table.GetDouble(row, column))) {
      std::fprintf(stderr, "%s: data row %d has %s %s, not a finite number within +-%.0f; skipped\n", path.c_str(),
                   row, name, table.GetString(row, column).c_str(), kPhaseValueBound);
      return false;
    }
  }
  return true;
}

ENEMY_CSVDATA ReadRecord(const CSV& table, int row) {
  return ENEMY_CSVDATA(table.GetInt(row, 0), table.GetDouble(row, 1), table.GetDouble(row, 2),
                       table.GetString(row, 3), table.GetInt(row, 4), table.GetInt(row, 5), table.GetDouble(row, 6),
                       table.GetInt(row, 7));
}

// A missing phase file is an empty phase and goes unsaid; one that is there
// but cannot be read (a folder in its place, a failing disk) is worth a line.
void ReportUnreadable(const std::string& path) {
  std::error_code ignored;
  if (std::filesystem::exists(path, ignored)) {
    std::fprintf(stderr, "%s: cannot be read; this phase has no enemies\n", path.c_str());
  }
}

}  // namespace

ENEMY_CSVDATA::ENEMY_CSVDATA(int time, double x, double y, std::string name, int extra1, int extra2, double radius,
                             int hp)
    : time(time), extra1(extra1), extra2(extra2), hp(hp), x(x), y(y), radius(radius), name(std::move(name)) {}

ENEMY_CSV::ENEMY_CSV(const std::string& path, const ImageKnown& imageKnown) {
  CSV table;
  if (table.Load(path.c_str(), ",") == 0) {
    ReportUnreadable(path);
    return;
  }
  // Row 0 is the header, whatever it holds.
  for (int row = 1; row < table.GetRowCount(); ++row) {
    if (!HasAllFields(table, row, path) || !HasUsablePlace(table, row, path)) {
      continue;
    }
    auto record = std::make_unique<ENEMY_CSVDATA>(ReadRecord(table, row));
    if (imageKnown && !imageKnown(record->name)) {
      std::fprintf(stderr, "%s: data row %d names the image \"%s\", which is not in the image catalogue; "
                   "the enemy enters unseen\n", path.c_str(), row, record->name.c_str());
    }
    list.push_back(std::move(record));
  }
}
