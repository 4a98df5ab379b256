// The settings file's text: read into settings, and written back from them
// with everything else the text holds (comments, entries this version does
// not know) kept as it was.
//
//   [audio]
//   music_volume = 100      ; 0..100
//   effects_volume = 100    ; 0..100
//   [display]
//   fullscreen = false      ; true or false
//   window_scale = 0        ; the window is this many times 1280x720; 0: as large as fits
//   [keys]                  ; a key the game reads = one or two key names
//   Z = Z, Space
//   [pad]                   ; a key the game reads = one pad button name, or nothing
//   Z = a
#pragma once

#include <string>
#include <vector>

#include "platform/settings/settings.h"

namespace platform::internal {

// An entry or a line that could not be used; its setting keeps its default.
struct SettingsProblem {
  int line = 0;
  std::string text;   // the line as the file has it
  std::string why;
};

struct ReadSettings {
  Settings settings;
  std::vector<SettingsProblem> problems;
};

ReadSettings ParseSettings(const std::string& text);

// The text to write: `previousText` (the file as it was, or empty) with every
// setting set to its value in `settings`.
std::string SettingsText(const std::string& previousText, const Settings& settings);

}  // namespace platform::internal
