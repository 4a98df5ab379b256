// A stage's enemy schedule, read once from a phase file.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct ENEMY_CSVDATA {
  ENEMY_CSVDATA(int time, double x, double y, std::string name, int extra1, int extra2, double radius, int hp);

  int time = 0;
  int extra1 = 0;
  int extra2 = 0;
  int hp = 0;
  double x = 0;
  double y = 0;
  double radius = 0;
  std::string name;
};

class ENEMY_CSV {
 public:
  explicit ENEMY_CSV(const std::string& path);
  std::vector<std::unique_ptr<ENEMY_CSVDATA>> list;
};
