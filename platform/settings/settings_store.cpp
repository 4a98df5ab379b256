// Where the settings file lives, reading it at start-up and writing it after
// each change: into a new file beside it first, which then takes the old
// one's place in one step, so a crash or a full disk never leaves half a file.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

#include "platform/platform_internal.h"
#include "platform/settings/settings.h"
#include "platform/settings/settings_text.h"
#include "platform/system/host.h"

namespace platform::internal {
namespace {

constexpr const char* kFileName = "settings.ini";
constexpr std::size_t kLongestQuotedLine = 60;

// The file as last read or written: what a rewrite keeps of it.
std::string& FileText() {
  static std::string text;
  return text;
}

std::filesystem::path PathOf(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string SettingsFolder() {
  const auto& chosen = GetTestSwitches().settingsFolder;
  if (chosen) {
    return *chosen;
  }
  // Tests never read or write a player's settings unless they ask to.
  return GetTestSwitches().headless ? "" : host::SettingsFolder();
}

// Length of the UTF-8 character starting at `at`, or 0 when none starts there.
std::size_t Utf8Length(const std::string& text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || at + length > text.size()) {
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[at + i]) >> 6) != 0x2) {
      return 0;
    }
  }
  return length;
}

// A line of the file fit for a terminal: control bytes and broken UTF-8 become "?", and a long line is cut.
std::string Printable(const std::string& line) {
  std::string shown;
  for (std::size_t at = 0; at < line.size() && shown.size() < kLongestQuotedLine;) {
    const std::size_t length = Utf8Length(line, at);
    const auto c = static_cast<unsigned char>(line[at]);
    if (length == 0 || (length == 1 && (c < 0x20 || c == 0x7F))) {
      shown += '?';
      ++at;
    } else {
      shown.append(line, at, length);
      at += length;
    }
  }
  return shown.size() < line.size() ? shown + "..." : shown;
}

void Report(const std::string& path, const SettingsProblem& problem) {
  std::fprintf(stderr, "Lumen Drift Zero: %s line %d: \"%s\": %s\n", path.c_str(), problem.line,
               Printable(problem.text).c_str(), problem.why.c_str());
}

// The whole file; nullopt when there is none, and with a line on standard
// error when there is one that cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::FILE* file = host::OpenFile(path, "rb");
  if (file == nullptr) {
    if (errno != ENOENT) {
      std::fprintf(stderr, "Lumen Drift Zero: %s cannot be read (%s); the settings keep their defaults\n",
                   path.c_str(), std::strerror(errno));
    }
    return std::nullopt;
  }
  std::string text;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    text.append(buffer, got);
  }
  const bool failed = std::ferror(file) != 0;
  const int error = errno;
  std::fclose(file);
  if (failed) {
    std::fprintf(stderr, "Lumen Drift Zero: %s cannot be read (%s); the settings keep their defaults\n",
                 path.c_str(), std::strerror(error));
    return std::nullopt;
  }
  return text;
}

bool WriteAll(std::FILE* file, const std::string& text) {
  bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  written = std::fflush(file) == 0 && written;
  return std::fclose(file) == 0 && written;
}

// The new text goes to a file of its own in the same folder, which then
// replaces the old one (std::filesystem::rename replaces on every system).
bool ReplaceFile(const std::string& path, const std::string& text, std::string* why) {
  std::error_code error;
  std::filesystem::create_directories(PathOf(path).parent_path(), error);
  const std::string temporary = path + ".new";
  std::FILE* file = host::OpenFile(temporary, "wb");
  if (file == nullptr) {
    *why = std::strerror(errno);
    return false;
  }
  if (!WriteAll(file, text)) {
    *why = std::strerror(errno);
    std::filesystem::remove(PathOf(temporary), error);
    return false;
  }
  std::filesystem::rename(PathOf(temporary), PathOf(path), error);
  if (error) {
    *why = error.message();
    std::filesystem::remove(PathOf(temporary), error);
    return false;
  }
  return true;
}

}  // namespace

Settings& GetSettings() {
  static Settings settings;
  return settings;
}

std::string SettingsFilePath() {
  const std::string folder = SettingsFolder();
  return folder.empty() ? "" : folder + "/" + kFileName;
}

void LoadSettings() {
  GetSettings() = Settings{};
  FileText().clear();
  const std::string path = SettingsFilePath();
  if (path.empty()) {
    return;
  }
  const std::optional<std::string> text = ReadWholeFile(path);
  if (!text) {
    return;
  }
  ReadSettings read = ParseSettings(*text);
  for (const SettingsProblem& problem : read.problems) {
    Report(path, problem);
  }
  GetSettings() = read.settings;
  FileText() = *text;
}

void SaveSettings() {
  const std::string path = SettingsFilePath();
  if (path.empty()) {
    return;
  }
  const std::string text = SettingsText(FileText(), GetSettings());
  std::string why;
  if (ReplaceFile(path, text, &why)) {
    FileText() = text;
  } else {
    std::fprintf(stderr, "Lumen Drift Zero: the settings cannot be saved to %s (%s)\n", path.c_str(), why.c_str());
  }
}

}  // namespace platform::internal
