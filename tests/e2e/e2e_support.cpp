/*
 * Runs real programs for the end-to-end tests and reads back what they did. Commands go through
 * Spawn, either as long-lived children owned by VirtualDisplay and GameProcess or as short tools
 * that RunToEnd waits for. Key presses and window queries are such tools, pointed at an X server
 * through DISPLAY, so that server has to be up first. A screenshot is a key press followed by
 * polling the game's folder until a finished PNG can be read. Many failures come back as empty
 * values or -1 instead of exceptions, so callers must check results.
 */
#include "e2e/e2e_support.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;

// Inherited entries named in the changes are dropped first and then added again with their new
// value, so no name appears twice. A change without a value therefore removes the variable from
// the child's environment.
std::vector<std::string> EnvironmentWith(const EnvChanges& changes) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('='));
    if (changes.find(name) == changes.end()) result.push_back(text);
  }
  for (const auto& [name, value] : changes) {
    if (value) result.push_back(name + "=" + *value);
  }
  return result;
}

// The pointers lead into the strings' own buffers, so the vector must outlive them and stay
// unmodified until the spawn is done. The closing null marks the end of the list for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// posix_spawn with the given environment, working folder and output files.
pid_t Spawn(std::vector<std::string> argv, const EnvChanges& env, const fs::path& folder,
            const fs::path& stdoutPath, const fs::path& stderrPath, int keepFd = -1) {
  std::vector<std::string> environment = EnvironmentWith(env);
  std::vector<char*> argPointers = Pointers(argv);
  std::vector<char*> envPointers = Pointers(environment);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child performs these actions in the order they are added. The output files are opened
  // before the change of folder, so relative output paths are resolved against the caller's
  // folder, not the child's.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  (void)keepFd;   // inherited as it is: it is not close-on-exec

  pid_t pid = -1;
  // The call returns an error number and leaves pid unspecified on failure, hence the reset to -1
  // that callers test for.
  if (posix_spawnp(&pid, argPointers[0], &actions, nullptr, argPointers.data(), envPointers.data()) != 0) {
    pid = -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

// With -displayfd the server picks a free display number itself and writes it to the pipe, so
// parallel runs need not agree on numbers. The name is set only once digits have arrived.
VirtualDisplay::VirtualDisplay(const std::string& screen, CoreFonts fonts) {
  int fds[2];
  if (pipe(fds) != 0) return;
  // Only the write end may reach the server; the read end closes itself on exec.
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  std::vector<std::string> command = {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen,
                                      "-nolisten", "tcp", "-noreset"};
  if (fonts == CoreFonts::kBuiltInOnly) {
    // "fixed" and "cursor" only: SDL's X11 message box finds none of the fonts it asks for.
    command.insert(command.end(), {"-fp", "built-ins"});
  }
  pid = Spawn(command, {}, {}, "/dev/null", "/dev/null", fds[1]);
  // While this process held a write end, the read below could never see end-of-file if the server
  // died early.
  close(fds[1]);
  if (pid <= 0) {
    close(fds[0]);
    return;
  }
  // The server writes its display number once it accepts clients.
  std::string number;
  const auto start = Clock::now();
  while (SecondsSince(start) < 30) {
    pollfd waiting{fds[0], POLLIN, 0};
    // The short poll lets the loop recheck its 30-second limit even when the server stays silent.
    if (poll(&waiting, 1, 200) <= 0) continue;
    char c;
    const ssize_t got = read(fds[0], &c, 1);
    if (got <= 0) break;
    if (c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (!number.empty()) name = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
  // Waiting after the signal reaps the server, so no zombie remains and the display is gone when
  // the destructor returns.
  if (pid > 0) {
    kill(pid, SIGTERM);
    int ignored;
    waitpid(pid, &ignored, 0);
  }
}

ScratchFolder::ScratchFolder() {
  std::string pattern = (fs::temp_directory_path() / "ldz-e2e-XXXXXX").string();
  // mkdtemp overwrites the X characters in place, so pattern holds the real folder name
  // afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder");
  root = pattern;
}

ScratchFolder::~ScratchFolder() {
  // LDZ_E2E_KEEP=1 leaves the folders behind to look at what a failed test saw.
  if (std::getenv("LDZ_E2E_KEEP") != nullptr) return;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  fs::remove_all(root, ignored);
}

GameProcess::GameProcess(const fs::path& folder, const EnvChanges& env) : GameProcess(folder, env, BinaryPath()) {}

// Output and settings go beside the game's folder, not into it: /tmp/a/game gets
// /tmp/a/game.stdout, /tmp/a/game.stderr and /tmp/a/game.config-home. Tests that inspect the
// folder thus see only the game's own files.
GameProcess::GameProcess(const fs::path& folder, const EnvChanges& env, const std::string& program)
    : stdoutPath(folder.parent_path() / (folder.filename().string() + ".stdout")),
      stderrPath(folder.parent_path() / (folder.filename().string() + ".stderr")) {
  EnvChanges withSettings = env;
  // emplace does nothing when the caller already passed XDG_CONFIG_HOME, so the caller's choice
  // wins.
  withSettings.emplace("XDG_CONFIG_HOME", (folder.parent_path() / (folder.filename().string() + ".config-home")).string());
  pid = Spawn({program}, withSettings, folder, stdoutPath, stderrPath);
}

GameProcess::~GameProcess() {
  // Once the child is reaped its number may belong to another process, so an exited child must not
  // be signalled.
  if (pid > 0 && !exited) {
    kill(pid, SIGKILL);
    int ignored;
    waitpid(pid, &ignored, 0);
  }
}

// Polls without blocking. A child can be reaped only once, so the first call that sees the end
// stores the status and sets exited, on which the other methods rely.
bool GameProcess::Running() {
  if (pid <= 0 || exited) return false;
  int raw = 0;
  if (waitpid(pid, &raw, WNOHANG) == pid) {
    exited = true;
    exitTime = Clock::now();
    // An exit code of 3 is kept as 3; death by a signal becomes -1.
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return false;
  }
  return true;
}

// Empty means the process never started or is still running after the wait; a process killed by a
// signal gives -1 instead.
std::optional<int> GameProcess::WaitForExit(double seconds) {
  if (pid <= 0) return std::nullopt;
  WaitFor([&] { return !Running(); }, seconds, 0.01);
  if (!exited) return std::nullopt;
  return status;
}

void GameProcess::Terminate() {
  // This only sends the signal; WaitForExit must follow to learn the result.
  if (pid > 0 && !exited) kill(pid, SIGTERM);
}

std::string GameProcess::Stderr() const { return ReadFile(stderrPath); }

namespace {

// Gives -1 alike for a command that did not start, ran out of time or died by a signal. On a
// timeout the child is killed and reaped before returning.
int RunToEnd(const std::vector<std::string>& argv, const EnvChanges& env, const fs::path& stdoutPath,
             double timeoutSeconds) {
  const pid_t pid = Spawn(argv, env, {}, stdoutPath, "/dev/null");
  if (pid <= 0) return -1;
  const auto start = Clock::now();
  int raw = 0;
  while (waitpid(pid, &raw, WNOHANG) == 0) {
    if (SecondsSince(start) > timeoutSeconds) {
      kill(pid, SIGKILL);
      waitpid(pid, &raw, 0);
      return -1;
    }
    Sleep(0.005);
  }
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

}  // namespace

int RunCommand(const std::vector<std::string>& argv, const EnvChanges& env, double timeoutSeconds) {
  return RunToEnd(argv, env, "/dev/null", timeoutSeconds);
}

std::string CommandOutput(const std::vector<std::string>& argv, const EnvChanges& env, double timeoutSeconds) {
  const ScratchFolder folder;
  const fs::path output = folder.Root() / "stdout";
  RunToEnd(argv, env, output, timeoutSeconds);
  // The text is read before the scratch folder is destroyed. The exit status is dropped, so a
  // failed command yields whatever it had written.
  return ReadFile(output);
}

std::vector<std::string> WindowsNamed(const std::string& display, const std::string& title) {
  // Lines such as:  0x600003 "message": ()  347x124+466+198  +466+198
  const std::string tree = CommandOutput({"xwininfo", "-root", "-children"}, {{"DISPLAY", display}});
  // The quotes make the whole title count: "Pause" does not match a window called "Pause menu".
  const std::regex line("^\\s*(0x[0-9a-f]+) \"" + title + "\"");
  std::vector<std::string> ids;
  std::string::size_type start = 0;
  while (start < tree.size()) {
    auto end = tree.find('\n', start);
    if (end == std::string::npos) end = tree.size();
    std::smatch match;
    const std::string text = tree.substr(start, end - start);
    if (std::regex_search(text, match, line)) ids.push_back(match[1]);
    start = end + 1;
  }
  return ids;
}

namespace {

// A field of xwininfo's answer, such as "Width: 1280"; -1 when it is not there.
int XwininfoField(const std::string& info, const std::string& label) {
  std::smatch match;
  // Positions can be negative, so -1 proves a missing field only for widths and heights.
  if (!std::regex_search(info, match, std::regex(label + ":\\s+(-?\\d+)"))) return -1;
  return std::stoi(match[1]);
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const WindowGeometry& g) {
  return out << g.width << "x" << g.height << "+" << g.x << "+" << g.y;
}

WindowGeometry WindowGeometryOf(const std::string& display, const std::string& id) {
  const std::string info = CommandOutput({"xwininfo", "-id", id}, {{"DISPLAY", display}});
  return {XwininfoField(info, "Absolute upper-left X"), XwininfoField(info, "Absolute upper-left Y"),
          XwininfoField(info, "Width"), XwininfoField(info, "Height")};
}

// The key stays held in the X server after xdotool has exited, until Up releases it.
void Keyboard::Down(const std::string& key) { RunCommand({"xdotool", "keydown", key}, {{"DISPLAY", display}}); }

void Keyboard::Up(const std::string& key) { RunCommand({"xdotool", "keyup", key}, {{"DISPLAY", display}}); }

void Keyboard::Tap(const std::string& key, int times) {
  // SDL takes a release and a press of one key within 2 ms for the keyboard's
  // own auto-repeat, so repeated taps keep a few milliseconds apart.
  const std::string delayMs = times > 1 ? "6" : "0";
  // One process sends all the taps: three taps of p run "xdotool key --delay 6 p p p".
  std::vector<std::string> command = {"xdotool", "key", "--delay", delayMs};
  command.insert(command.end(), static_cast<std::size_t>(times), key);
  RunCommand(command, {{"DISPLAY", display}});
}

void Keyboard::Press(const std::string& key, double seconds) {
  Down(key);
  Sleep(seconds);
  Up(key);
}

// The right and bottom edges are excluded: 0, 0, 10, 5 covers 50 pixels.
int Picture::Count(int x1, int y1, int x2, int y2, const std::function<bool(std::uint32_t)>& test) const {
  int count = 0;
  for (int y = y1; y < y2; ++y) {
    for (int x = x1; x < x2; ++x) {
      if (test(At(x, y))) ++count;
    }
  }
  return count;
}

// The shift picks the channel: 16 for red, 8 for green, 0 for blue. Green of 0x336699 is 0x66, or
// 102. The rectangle must not be empty, as its area is the divisor.
double Picture::Mean(int x1, int y1, int x2, int y2, int shift) const {
  double sum = 0;
  for (int y = y1; y < y2; ++y) {
    for (int x = x1; x < x2; ++x) sum += (At(x, y) >> shift) & 0xFF;
  }
  return sum / ((x2 - x1) * (y2 - y1));
}

std::optional<Picture> ReadPng(const fs::path& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (loaded == nullptr) return std::nullopt;
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (rgb == nullptr) return std::nullopt;
  Picture picture;
  picture.width = rgb->w;
  picture.height = rgb->h;
  picture.pixels.resize(static_cast<std::size_t>(rgb->w * rgb->h));
  for (int y = 0; y < rgb->h; ++y) {
    // Rows are pitch bytes apart, which can exceed width times four, so the step is made in bytes
    // before the cast. The mask then drops alpha, leaving 0xRRGGBB.
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(rgb->pixels) +
                                                             y * rgb->pitch);
    for (int x = 0; x < rgb->w; ++x) picture.pixels[static_cast<std::size_t>(y * rgb->w + x)] = row[x] & 0xFFFFFF;
  }
  SDL_FreeSurface(rgb);
  return picture;
}

bool IsWhite(std::uint32_t colour) {
  // Near-white passes too: 0xE6E6E6 is exactly 230 in each channel, while 0xFFFFE5 fails on blue
  // at 229.
  return ((colour >> 16) & 0xFF) >= 230 && ((colour >> 8) & 0xFF) >= 230 && (colour & 0xFF) >= 230;
}

namespace {

std::vector<fs::path> Screenshots(const fs::path& folder) {
  static const std::regex name(R"(SS_\d{4}_\d{2}_\d{2}_\d{2}_\d{2}_\d{2}\.png)");
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
  }
  return found;
}

}  // namespace

std::optional<Picture> TakeScreenshot(Keyboard& keys, const fs::path& folder, double timeoutSeconds) {
  // With old shots gone, a file found later must come from this call. Nothing is deleted between
  // presses, so a late shot from an earlier press still counts.
  for (const fs::path& old : Screenshots(folder)) fs::remove(old);
  // A press can be lost on a stalled machine (down and up within one frame),
  // so "P" is pressed again while nothing has come.
  constexpr int kPresses = 3;
  for (int press = 0; press < kPresses; ++press) {
    keys.Press("p", 0.1);
    std::optional<Picture> picture;
    std::uintmax_t lastSize = 0;
    WaitFor(
        [&] {
          for (const fs::path& shot : Screenshots(folder)) {
            // Read it only once its size holds still: it may still be being written.
            std::error_code error;
            const std::uintmax_t size = fs::file_size(shot, error);
            // A file seen first at 1200 bytes is only remembered; if the next poll finds 1200
            // again, it is read. A failed read is tried again on the following poll.
            if (error || size == 0 || size != lastSize) {
              lastSize = error ? 0 : size;
              return false;
            }
            picture = ReadPng(shot);
            return picture.has_value();
          }
          return false;
        },
        timeoutSeconds / kPresses);
    if (picture) return picture;
  }
  return std::nullopt;
}

// The condition is tested before the clock, so it runs at least once even with a limit of zero.
// The real wait can exceed the limit by one sleep plus the condition's own time.
bool WaitFor(const std::function<bool()>& condition, double seconds, double pollSeconds) {
  const auto start = Clock::now();
  while (true) {
    if (condition()) return true;
    if (SecondsSince(start) > seconds) return false;
    Sleep(pollSeconds);
  }
}

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// A file that cannot be opened reads as an empty string, the same as an empty file. Binary mode
// keeps CR LF intact for byte comparisons.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  // A bare file name has no parent to create. The stream's destructor flushes the bytes, so they
  // are written by the time the function returns.
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string BinaryPath() {
  const char* path = std::getenv("LDZ_BINARY");
  return path != nullptr ? path : "";
}

fs::path SourceDir() {
  const char* path = std::getenv("LDZ_SOURCE_DIR");
  return path != nullptr ? path : "";
}

fs::path BuildDir() {
  const char* path = std::getenv("LDZ_BUILD_DIR");
  return path != nullptr ? path : LDZ_BUILD_DIR_DEFAULT;
}

void CopyOurResources(const fs::path& folder) {
  for (const char* part : {"image", "music", "stage"}) {
    fs::create_directories(folder / "resource" / part);
    // Without an overwrite option the copy throws if a target file already exists, so the folder
    // should be fresh.
    fs::copy(SourceDir() / "resource" / part, folder / "resource" / part, fs::copy_options::recursive);
  }
  // config is created but not copied, so list files and logs in the source tree do not reach the
  // test.
  fs::create_directories(folder / "resource" / "config");
}

}  // namespace e2e
