// SOUND: every sound under the music folder, filed by name at start-up, with
// the list file sound.txt and the log sound_error.txt in the configuration folder.
#pragma once

#include <map>
#include <string>

class SOUND {
 public:
  SOUND(std::string soundFolder, std::string configFolder);
  bool Exists(const std::string& name) const;   // also for a sound whose load failed
  int GetHandle(const std::string& name) const; // -1 for an unknown name
  const std::map<std::string, int>& Entries() const { return entries; }

 private:
  std::map<std::string, int> entries;
};
