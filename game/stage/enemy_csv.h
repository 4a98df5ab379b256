// A stage's enemy schedule, read once from a phase file.
#pragma once

#include <functional>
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

// x, y and radius lie within this bound: far beyond any place the stage can
// use, and small enough that every position a character reaches from it
// converts to an int exactly. The integer columns need none: they saturate at
// the int range when read, and any time plays (a negative one enters on the
// first played frame, one beyond any frame never enters), as does any extra1
// and extra2, which no behaviour uses.
constexpr double kPhaseValueBound = 1000000.0;

class ENEMY_CSV {
 public:
  // Whether the image catalogue holds a name; without it no name is checked.
  using ImageKnown = std::function<bool(const std::string&)>;

  explicit ENEMY_CSV(const std::string& path, const ImageKnown& imageKnown = nullptr);
  std::vector<std::unique_ptr<ENEMY_CSVDATA>> list;
};
