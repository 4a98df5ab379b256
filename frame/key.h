// KEY: held-frame counts of every key and of the left mouse button, and the
// fixed table from key names to DirectInput scan codes.
#pragma once

#include <map>
#include <string>

class KEY {
 public:
  KEY();                                  // fills the 109-name table, all counts 0
  void Refresh();                         // once a frame: advance or clear every count
  int Get(const std::string& name) const; // -1 for a name not in the table
  int GetMouseLeft() const;
  const std::map<std::string, int>& Table() const { return table; }

 private:
  int counts[256] = {};
  int mouseLeft = 0;
  std::map<std::string, int> table;
};
