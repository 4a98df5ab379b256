// What a player may change: the two volumes, the display and the bindings.
// They are read from the settings file before the window opens and the first
// sound plays, changed by the overlay and by F11, and written back to the
// file whenever one of them changes.
#pragma once

#include <string>

#include "platform/settings/bindings.h"
#include "platform/window/present_choice.h"

namespace platform::internal {

constexpr int kMaxVolume = 100;
constexpr int kVolumeStep = 10;
constexpr int kMaxWindowScale = 16;

struct Settings {
  int musicVolume = kMaxVolume;     // 0..100; loops count as music
  int effectsVolume = kMaxVolume;   // 0..100; sounds played once
  bool fullscreen = false;
  int windowScale = 0;              // the window is this many times 1280x720; 0: as large as fits
  RendererSetting renderer = RendererSetting::kAuto;   // how the picture reaches the window
  Bindings bindings = Bindings::Defaults();
  bool operator==(const Settings&) const = default;
};

Settings& GetSettings();

// Reads the file, when there is one, into GetSettings(); what cannot be used
// keeps its default and is named on standard error, one line each.
void LoadSettings();
// Writes GetSettings() to the file, replacing it at once or not at all.
void SaveSettings();
// The file's path; empty when there is no place for it (and for headless tests
// until they name a folder).
std::string SettingsFilePath();

}  // namespace platform::internal
