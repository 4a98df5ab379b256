// What the operating system does its own way: the clock frames are paced on,
// local time, files and folders by UTF-8 names, font files, and where a
// player's settings live. One implementation a system (posix.cpp, windows.cpp);
// the build compiles the one for its target.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "platform/platform.h"   // FolderEntry, FolderId

struct SDL_Renderer;

namespace platform::host {

// A clock that never jumps, in nanoseconds, and a sleep until a moment on it:
// absolute, so a late wake-up in one frame is not carried into the next.
std::int64_t MonotonicNanos();
void SleepUntil(std::int64_t deadlineNanos);

bool ToLocalTime(std::time_t when, std::tm* out);

// fopen for a path in UTF-8.
std::FILE* OpenFile(const std::string& path, const char* mode);

// A file from the resource folders opened for reading, only when it is a
// regular file: a FIFO, socket or device (or a link to one) is not waited
// on, and sets *notRegular. Nothing when it cannot be opened.
std::FILE* OpenRegularFile(const std::string& path, bool* notRegular);

// Every entry of the folder but "." and "..", in no particular order, hidden
// by the system's own rule; false when the folder cannot be read.
bool ReadFolder(const std::string& folder, std::vector<FolderEntry>* entries);
// The identity of the folder at path; false when there is none.
bool IdentifyFolder(const std::string& path, FolderId* id);

// The file of a font for the face, with Japanese coverage where one exists.
struct FontFile {
  std::string path;
  int index = 0;
};
FontFile FindFontFile(const std::string& face);

// The folder the player's settings file belongs in; empty when the system names none.
std::string SettingsFolder();

// Makes the folder the program's file is in the working folder where a player
// starts the game by its file (a double-click, a shortcut), so resource/ is
// found and written beside it; nothing where the launcher does that already.
void EnterProgramFolder();

// A screenshot just saved at path: where the player sees no folder to find it
// in (the browser), it is handed over as a download; elsewhere it stays where
// it was written and nothing more happens.
void HandOverScreenshot(const std::string& path);


// Whether the player can pick the window's size: not in a page, whose
// canvas the page itself sizes (the settings hide that row there).
bool HasWindowSizes();

// The accelerated SDL renderer that presents on a GPU here ("opengl",
// "direct3d11"), whether the machine shows any sign of a GPU device, and what
// the driver calls the device behind such a renderer (empty when it does not say).
const char* AcceleratedRendererName();
bool HasGpuDevice();
std::string GpuDeviceName(SDL_Renderer* renderer);

}  // namespace platform::host
