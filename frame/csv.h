// A small separated text table: every non-empty line is a row of non-empty fields.
#pragma once

#include <string>
#include <vector>

std::vector<std::string> Split(std::string text, std::string separator);

class CSV {
 public:
  int Load(const char* path, std::string separator);   // 1 read, 0 cannot be opened
  int GetRowCount() const;
  // Outside the table: an empty field, 0.
  std::string GetString(int row, int column) const;
  int GetInt(int row, int column) const;
  double GetDouble(int row, int column) const;

  std::vector<std::vector<std::string>> rows;
};
