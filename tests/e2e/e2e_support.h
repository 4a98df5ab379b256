// What the end-to-end tests need around the real program: an X server of their
// own, the program started in a folder of its own, keys pressed with xdotool,
// screenshots taken with "P" and read back, and patient waiting.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace e2e {

namespace fs = std::filesystem;

// Environment changes for a child: a value sets the variable, nullopt removes it.
using EnvChanges = std::map<std::string, std::optional<std::string>>;

// Whether the X server offers its core fonts (xfonts-base) or only its two
// built-in ones, which are too few for SDL's own X11 message box.
enum class CoreFonts { kInstalled, kBuiltInOnly };

// A private Xvfb screen, 1280x720x24 unless told otherwise. The server picks
// a free display itself (-displayfd, as xvfb-run does), so tests running side
// by side never race for a display number.
class VirtualDisplay {
 public:
  explicit VirtualDisplay(const std::string& screen = "1280x720x24", CoreFonts fonts = CoreFonts::kInstalled);
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  bool Ready() const { return !name.empty(); }
  const std::string& Name() const { return name; }   // ":N"

 private:
  pid_t pid = -1;
  std::string name;
};

// A scratch folder for one test; removed with everything in it afterwards.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const fs::path& Root() const { return root; }

 private:
  fs::path root;
};

// The real lumen-drift-zero (env LDZ_BINARY), started in `folder` with its
// standard output and error captured to files beside that folder. Its
// settings live beside that folder too (XDG_CONFIG_HOME=<folder>.config-home)
// unless `env` says otherwise, so a test never reads or writes the player's.
class GameProcess {
 public:
  GameProcess(const fs::path& folder, const EnvChanges& env);
  // `program` started in place of the game: the installed launcher, say.
  GameProcess(const fs::path& folder, const EnvChanges& env, const std::string& program);
  ~GameProcess();   // a game still running is killed
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  bool Started() const { return pid > 0; }
  bool Running();
  // SIGTERM, which SDL turns into the window's close request.
  void Terminate();
  // The exit status (0..255), -1 when it was killed by a signal, nullopt on timeout.
  std::optional<int> WaitForExit(double seconds);
  std::string Stderr() const;
  pid_t Pid() const { return pid; }
  std::chrono::steady_clock::time_point ExitTime() const { return exitTime; }

 private:
  pid_t pid = -1;
  bool exited = false;
  int status = 0;
  std::chrono::steady_clock::time_point exitTime;
  fs::path stdoutPath;
  fs::path stderrPath;
};

// Runs a command to its end with the environment changes; its exit status, or -1.
int RunCommand(const std::vector<std::string>& argv, const EnvChanges& env, double timeoutSeconds = 20);
// The same, giving what it wrote on standard output.
std::string CommandOutput(const std::vector<std::string>& argv, const EnvChanges& env, double timeoutSeconds = 20);

// The ids of the top-level windows with this title, as xwininfo lists them.
std::vector<std::string> WindowsNamed(const std::string& display, const std::string& title);
// A window's place on the screen and its size, as xwininfo gives them; -1 for what cannot be read.
struct WindowGeometry {
  int x = -1;
  int y = -1;
  int width = -1;
  int height = -1;
  bool operator==(const WindowGeometry&) const = default;
};
std::ostream& operator<<(std::ostream& out, const WindowGeometry& g);
WindowGeometry WindowGeometryOf(const std::string& display, const std::string& id);

// Keys by their X names ("z", "x", "Escape", "Shift_L", "Control_L", "Down", "p" ...).
class Keyboard {
 public:
  explicit Keyboard(std::string display) : display(std::move(display)) {}
  void Down(const std::string& key);
  void Up(const std::string& key);
  // Down and up again at once, `times` over, a few milliseconds apart: quicker than a frame.
  void Tap(const std::string& key, int times = 1);
  // Down, held for a few frames, up: one press as the game counts it.
  void Press(const std::string& key, double seconds = 0.15);

 private:
  std::string display;
};

// A picture read back from a PNG, as 0xRRGGBB.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  // Pixels in [x1, x2) x [y1, y2) for which the test holds.
  int Count(int x1, int y1, int x2, int y2, const std::function<bool(std::uint32_t)>& test) const;
  // Mean of one channel (16 red, 8 green, 0 blue) over a box.
  double Mean(int x1, int y1, int x2, int y2, int shift) const;
};
std::optional<Picture> ReadPng(const fs::path& path);

bool IsWhite(std::uint32_t colour);

// Presses "P" and waits for the screenshot to appear in `folder` and read
// back whole; earlier screenshots are removed first so that the new one is
// recognised. The file name must match SS_YYYY_MM_DD_hh_mm_ss.png.
std::optional<Picture> TakeScreenshot(Keyboard& keys, const fs::path& folder, double timeoutSeconds = 6);

// Polls until the condition holds or the time is up; the last answer.
bool WaitFor(const std::function<bool()>& condition, double seconds, double pollSeconds = 0.05);
void Sleep(double seconds);

std::string ReadFile(const fs::path& path);
void WriteFile(const fs::path& path, const std::string& bytes);
// LDZ_BINARY and LDZ_SOURCE_DIR from the environment CTest gives.
std::string BinaryPath();
fs::path SourceDir();
// The build folder the tests were built in (LDZ_BUILD_DIR), for cmake --install.
fs::path BuildDir();
// A folder holding a copy of the repository's resource/ with an empty config/.
void CopyOurResources(const fs::path& folder);

}  // namespace e2e
