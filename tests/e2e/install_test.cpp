// The game as a player installs it: cmake --install into a scratch prefix,
// the desktop entry and the metainfo through the desktop's own validators,
// then the installed launcher started from an unrelated folder with a scratch
// HOME. It reaches the title with its icon on the window, ends through END,
// keeps its list files, logs and screenshots in the per-user folder, and
// leaves the prefix and the folder it was started from untouched. What the
// player put under resource/ stays while the launcher's own links follow the
// installation, and a per-user folder that cannot be made is told in a box.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>

#include "e2e/play_session.h"
#include "e2e/screen_judges.h"

namespace e2e {
namespace {

constexpr const char* kAppId = "io.github.lumendriftzero.LumenDriftZero";

// Every entry under a folder with what would show a change: kind, size, time.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    std::ostringstream state;
    const fs::file_status status = entry.symlink_status();
    state << static_cast<int>(status.type());
    if (fs::is_regular_file(status)) {
      state << ' ' << entry.file_size() << ' ' << entry.last_write_time().time_since_epoch().count();
    }
    entries[fs::relative(entry.path(), root).string()] = state.str();
  }
  return entries;
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

// A PNG as SDL hands a window icon to X: 0xAARRGGBB, row by row.
std::vector<unsigned long> ArgbPixels(const fs::path& png) {
  std::vector<unsigned long> pixels;
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (loaded == nullptr) return pixels;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (argb == nullptr) return pixels;
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x) pixels.push_back(row[x]);
  }
  SDL_FreeSurface(argb);
  return pixels;
}

// The window's _NET_WM_ICON as xprop prints it: width, height, then the pixels.
std::vector<unsigned long> WindowIcon(const std::string& display, const std::string& window) {
  const std::string text = CommandOutput({"xprop", "-id", window, "-f", "_NET_WM_ICON", "32c", "_NET_WM_ICON"},
                                         {{"DISPLAY", display}});
  std::vector<unsigned long> numbers;
  const auto equals = text.find('=');
  if (equals == std::string::npos) return numbers;
  std::istringstream in(text.substr(equals + 1));
  std::string item;
  while (std::getline(in, item, ',')) numbers.push_back(std::stoul(item));
  return numbers;
}

class E2eInstall : public PlaySession {
 protected:
  // This build installed under `prefix`; cmake's exit status.
  static int Install(const fs::path& prefix) {
    return RunCommand({"cmake", "--install", BuildDir().string(), "--prefix", prefix.string()}, {}, 120);
  }
};

TEST_F(E2eInstall, TheInstalledLauncherRunsFromAnyFolderAndWritesOnlyIntoTheUsersFolder) {
  // Installed in one place and then moved, as a relocated prefix is: the
  // launcher must find everything from where it stands. Spaces on purpose.
  const fs::path installed = scratch.Root() / "installed prefix";
  const fs::path prefix = scratch.Root() / "moved prefix";
  const fs::path home = scratch.Root() / "home of a player";
  const fs::path start = scratch.Root() / "started from here";
  ASSERT_EQ(Install(installed), 0);
  fs::rename(installed, prefix);
  fs::create_directories(home);
  fs::create_directories(start);

  const fs::path share = prefix / "share";
  const fs::path launcher = prefix / "bin" / "lumen-drift-zero";
  ASSERT_TRUE(fs::exists(launcher));
  EXPECT_NE(fs::status(launcher).permissions() & fs::perms::owner_exec, fs::perms::none);
  for (const char* file : {"image/main_back.png", "music/opening.wav", "stage/phase1.csv", "icon/lumen-drift-zero-64.png"}) {
    EXPECT_TRUE(fs::is_regular_file(share / "lumen-drift-zero" / file)) << file;
  }
  for (int size : {32, 64, 128, 256}) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    const std::optional<Picture> icon = ReadPng(share / "icons" / "hicolor" / folder / "apps" / "lumen-drift-zero.png");
    ASSERT_TRUE(icon) << folder;
    EXPECT_EQ(icon->width, size);
    EXPECT_EQ(icon->height, size);
  }

  // The desktop's validators: no errors, no warnings.
  const fs::path desktop = share / "applications" / "lumen-drift-zero.desktop";
  const fs::path metainfo = share / "metainfo" / (std::string(kAppId) + ".metainfo.xml");
  ASSERT_TRUE(fs::exists(desktop));
  ASSERT_TRUE(fs::exists(metainfo));
  EXPECT_EQ(RunCommand({"desktop-file-validate", desktop.string()}, {}), 0);
  EXPECT_EQ(CommandOutput({"desktop-file-validate", desktop.string()}, {}), "");
  EXPECT_EQ(RunCommand({"appstreamcli", "validate", "--no-net", metainfo.string()}, {}, 60), 0);
  EXPECT_TRUE(std::regex_search(ReadFile(metainfo), std::regex(R"(<supports>[^]*<control>gamepad</control>[^]*</supports>)")))
      << "the metainfo declares the gamepad";
  // The tree as a whole: the metainfo's launchable, the desktop entry and its icon agree.
  EXPECT_EQ(RunCommand({"appstreamcli", "validate-tree", "--no-net", prefix.string()}, {}, 60), 0)
      << CommandOutput({"appstreamcli", "validate-tree", "--no-net", prefix.string()}, {}, 60);

  // A player who ran an earlier installation that lived elsewhere, under a
  // launcher that kept no record of its links: they point into that
  // installation's data folder, and the launcher points them at this one.
  const fs::path own = home / ".local" / "share" / "lumen-drift-zero";
  for (const char* part : {"image", "music", "stage", "icon"}) {
    fs::create_directories(own / "resource");
    fs::create_directory_symlink(scratch.Root() / "gone" / "share" / "lumen-drift-zero" / part,
                                 own / "resource" / part);
  }

  const auto prefixBefore = Snapshot(prefix);
  StartProgram(launcher.string(), start, own, {{"HOME", home.string()}, {"XDG_DATA_HOME", std::nullopt}});
  ASSERT_TRUE(Sees([](const Picture& p) { return ShowsTitle(p, 0); }, 30)) << "no title\n" << game->Stderr();

  // The window wears the installed icon with its own alpha.
  const std::vector<std::string> windows = WindowsNamed(display.Name(), "Lumen Drift Zero");
  ASSERT_FALSE(windows.empty());
  const std::vector<unsigned long> shown = WindowIcon(display.Name(), windows.front());
  const std::vector<unsigned long> painted = ArgbPixels(share / "lumen-drift-zero" / "icon" / "lumen-drift-zero-64.png");
  ASSERT_EQ(painted.size(), 64u * 64u);
  ASSERT_EQ(shown.size(), 2 + painted.size()) << "no 64x64 icon on the window";
  EXPECT_EQ(shown[0], 64u);
  EXPECT_EQ(shown[1], 64u);
  EXPECT_TRUE(std::equal(painted.begin(), painted.end(), shown.begin() + 2));
  EXPECT_EQ(shown[2] >> 24, 0u) << "the corner outside the badge is transparent";
  EXPECT_EQ(shown[2 + 32 * 64 + 32] >> 24, 0xFFu) << "the middle is opaque";

  keys->Press("Up");
  ASSERT_TRUE(Sees([](const Picture& p) { return ShowsTitle(p, 2); })) << "the marker did not go round to END";
  keys->Press("z");
  const std::optional<int> status = game->WaitForExit(30);
  ASSERT_TRUE(status.has_value()) << "the game did not end after END";
  EXPECT_EQ(*status, 0) << game->Stderr();
  EXPECT_EQ(game->Stderr().find("[ERROR]"), std::string::npos) << game->Stderr();

  // Everything the game wrote is in the per-user folder.
  const fs::path config = own / "resource" / "config";
  EXPECT_NE(ReadFile(config / "image.txt").find("main_back\tresource/image/main_back.png\r\n"), std::string::npos);
  EXPECT_NE(ReadFile(config / "sound.txt").find("opening\tresource/music/opening.wav\r\n"), std::string::npos);
  EXPECT_TRUE(std::regex_match(ReadFile(config / "img_error.txt"),
                               std::regex(R"(\d{4}/\d{2}/\d{2}/\d{2}:\d{2}:\d{2}\r\n画像の読み込みは正常に行われました\r\n)")));
  EXPECT_TRUE(std::regex_match(ReadFile(config / "sound_error.txt"),
                               std::regex(R"(\d{4}/\d{2}/\d{2}/\d{2}:\d{2}:\d{2}\r\n音声の読み込みは正常に行われました\r\n)")));
  const std::vector<std::string> ownFiles = Names(own);
  EXPECT_TRUE(std::any_of(ownFiles.begin(), ownFiles.end(), [](const std::string& name) { return name.rfind("SS_", 0) == 0; }))
      << "the screenshots land in the per-user folder";
  for (const char* part : {"image", "music", "stage", "icon"}) {
    EXPECT_TRUE(fs::is_symlink(own / "resource" / part)) << part;
    std::error_code error;
    EXPECT_TRUE(fs::equivalent(own / "resource" / part, share / "lumen-drift-zero" / part, error)) << part;
  }

  EXPECT_EQ(Snapshot(prefix), prefixBefore) << "the game wrote under its prefix";
  EXPECT_TRUE(Names(start).empty()) << "the game wrote into the folder it was started from";
}

// A folder or a link that the player put under resource/ (a stage of their
// own, say) stays; the links the launcher made follow the installation.
TEST_F(E2eInstall, ThePlayersOwnResourcesStayAndOnlyTheLaunchersLinksAreRenewed) {
  const fs::path first = scratch.Root() / "first prefix";
  const fs::path moved = scratch.Root() / "moved prefix";
  const fs::path dataHome = scratch.Root() / "data home";
  const fs::path own = dataHome / "lumen-drift-zero";
  const fs::path resource = own / "resource";
  // With no HOME at all the launcher goes by XDG_DATA_HOME alone.
  const EnvChanges env = {{"HOME", std::nullopt}, {"XDG_DATA_HOME", dataHome.string()}};
  ASSERT_EQ(Install(first), 0);
  const fs::path start = scratch.Root() / "started from here";
  fs::create_directories(start);
  // Left by a launcher that kept no record: a link into a removed installation.
  fs::create_directories(resource);
  fs::create_directory_symlink(scratch.Root() / "gone" / "share" / "lumen-drift-zero" / "image", resource / "image");
  WriteFile(resource / "icon" / "mine.png", "the player's own");

  StartProgram((first / "bin" / "lumen-drift-zero").string(), start, own, env);
  ASSERT_TRUE(Sees([](const Picture& p) { return ShowsTitle(p, 0); }, 30)) << "no title\n" << game->Stderr();
  game->Terminate();
  ASSERT_TRUE(game->WaitForExit(30).has_value());
  for (const char* part : {"image", "music", "stage"}) {
    std::error_code error;
    EXPECT_TRUE(fs::equivalent(resource / part, first / "share" / "lumen-drift-zero" / part, error)) << part;
  }
  EXPECT_EQ(ReadFile(resource / "icon" / "mine.png"), "the player's own");

  // The player plays a stage of their own, kept in a folder named like ours;
  // then the installation moves.
  const fs::path ownStage = scratch.Root() / "mods" / "lumen-drift-zero" / "stage";
  fs::create_directories(ownStage.parent_path());
  fs::copy(first / "share" / "lumen-drift-zero" / "stage", ownStage, fs::copy_options::recursive);
  fs::remove(resource / "stage");
  fs::create_directory_symlink(ownStage, resource / "stage");
  fs::rename(first, moved);
  StartProgram((moved / "bin" / "lumen-drift-zero").string(), start, own, env);
  ASSERT_FALSE(WindowsNamed(display.Name(), "Lumen Drift Zero").empty()) << game->Stderr();
  game->Terminate();
  ASSERT_TRUE(game->WaitForExit(30).has_value());

  for (const char* part : {"image", "music"}) {
    std::error_code error;
    EXPECT_TRUE(fs::equivalent(resource / part, moved / "share" / "lumen-drift-zero" / part, error)) << part;
  }
  EXPECT_EQ(fs::read_symlink(resource / "stage"), ownStage);
  EXPECT_TRUE(fs::is_directory(fs::symlink_status(resource / "icon")));
  EXPECT_EQ(ReadFile(resource / "icon" / "mine.png"), "the player's own");
}

// A data folder that cannot be made: the player is told in the game's own
// message box, whatever started the launcher, and it ends with 1.
TEST_F(E2eInstall, ADataFolderThatCannotBeMadeIsShownInAMessageBoxAndEndsWith1) {
  const fs::path prefix = scratch.Root() / "prefix";
  const fs::path start = scratch.Root() / "started from here";
  ASSERT_EQ(Install(prefix), 0);
  fs::create_directories(start);
  // Under a regular file nothing can be made, not even by root.
  const fs::path file = scratch.Root() / "a file";
  WriteFile(file, "not a folder");
  struct Case {
    EnvChanges env;
    std::string shown;
  };
  const Case cases[] = {
      {{{"XDG_DATA_HOME", (file / "data").string()}},
       ">" + (file / "data" / "lumen-drift-zero").string() + "\nmkdir: "},
      {{{"HOME", std::nullopt}, {"XDG_DATA_HOME", "relative/data"}},
       ">~/.local/share/lumen-drift-zero\nHOME is not set, nor XDG_DATA_HOME to an absolute path\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    StartProgram((prefix / "bin" / "lumen-drift-zero").string(), start, start, c.env);
    std::vector<std::string> boxes;
    ASSERT_TRUE(WaitFor([&] { return !(boxes = WindowsNamed(display.Name(), "message")).empty(); }, 20))
        << "no message box\n" << game->Stderr();
    RunCommand({"xdotool", "key", "--window", boxes.front(), "Return"}, {{"DISPLAY", display.Name()}});
    const std::optional<int> status = game->WaitForExit(20);
    ASSERT_TRUE(status.has_value()) << "the message did not end";
    EXPECT_EQ(*status, 1);
    EXPECT_NE(game->Stderr().find("message: [ERROR]データフォルダを用意できませんでした.\n" + c.shown),
              std::string::npos)
        << game->Stderr();
  }
  EXPECT_TRUE(fs::is_regular_file(file));
}

}  // namespace
}  // namespace e2e
