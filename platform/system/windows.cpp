// Windows: the performance counter with a high-resolution waitable timer,
// folders and files through the wide-string calls (names are UTF-8 inside the
// game), fonts from the Windows fonts folder or the one shipped beside the
// program, settings under %APPDATA%.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>
#include <mmsystem.h>  // timeBeginPeriod
#include <d3d11.h>
#include <dxgi.h>

#include <SDL.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>

#include "platform/system/host.h"

namespace platform::host {
namespace {

// Windows 10 1803 and later; older headers do not name it yet.
#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

constexpr std::int64_t kNanosPerSecond = 1'000'000'000;
constexpr std::int64_t kNanosPerMilli = 1'000'000;

std::wstring Widen(const std::string& utf8) {
  if (utf8.empty()) {
    return std::wstring();
  }
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

std::string Narrow(const wchar_t* wide) {
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (length <= 1) {
    return std::string();
  }
  std::string utf8(static_cast<size_t>(length - 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) {
    return name;
  }
  const char last = folder.back();
  return last == '/' || last == '\\' ? folder + name : folder + "\\" + name;
}

bool FileExists(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The folder the running program's file is in, with a trailing backslash.
std::wstring ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) {
      return std::wstring();
    }
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

// A waitable timer that keeps its promise to well under a millisecond where
// Windows offers one (Windows 10 1803 and later); otherwise an ordinary one
// with the system timer raised to 1 ms.
HANDLE FrameTimer() {
  static HANDLE timer = [] {
    HANDLE made = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                         TIMER_ALL_ACCESS);
    if (made == nullptr) {
      timeBeginPeriod(1);
      made = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
    }
    return made;
  }();
  return timer;
}

// How late the timer woke recently, so the next wait can end that much
// earlier and the rest is yielded away up to the deadline. It follows a late
// wake at once and forgets it slowly.
std::int64_t recentLatenessNanos = 0;

void NoteLateness(std::int64_t latenessNanos) {
  recentLatenessNanos = std::max(latenessNanos, recentLatenessNanos - recentLatenessNanos / 16);
}

std::int64_t EarlyWakeNanos() {
  constexpr std::int64_t kSpare = 200'000;
  constexpr std::int64_t kMostEarly = 3 * kNanosPerMilli;
  return std::min(recentLatenessNanos + kSpare, kMostEarly);
}

void WaitOnTimer(std::int64_t nanos) {
  HANDLE timer = FrameTimer();
  if (timer == nullptr) {
    Sleep(static_cast<DWORD>(nanos / kNanosPerMilli));
    return;
  }
  LARGE_INTEGER due{};
  due.QuadPart = -(nanos / 100);  // negative: relative, in 100 ns steps
  if (SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
    WaitForSingleObject(timer, INFINITE);
  }
}

bool IdentifyByHandle(const std::wstring& path, FolderId* id) {
  // FILE_FLAG_BACKUP_SEMANTICS opens folders; links and junctions are followed.
  HANDLE handle = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    return false;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = GetFileInformationByHandle(handle, &info) != 0;
  CloseHandle(handle);
  if (!known || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    return false;
  }
  *id = FolderId{info.dwVolumeSerialNumber,
                 (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
  return true;
}

struct JapaneseFace {
  const wchar_t* name;       // as the game may ask for it
  const wchar_t* latinName;
  const wchar_t* file;       // in the Windows fonts folder
};

// The Japanese faces Windows ships, the best for the screen first.
constexpr JapaneseFace kJapaneseFaces[] = {
    {L"メイリオ", L"Meiryo", L"meiryo.ttc"},
    {L"游ゴシック", L"Yu Gothic", L"YuGothR.ttc"},
    {L"ＭＳ ゴシック", L"MS Gothic", L"msgothic.ttc"},
};

std::wstring WindowsFontsFolder() {
  wchar_t windows[MAX_PATH] = {};
  const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) {
    return std::wstring();
  }
  return std::wstring(windows) + L"\\Fonts\\";
}

bool NamesFace(const std::wstring& asked, const JapaneseFace& face) {
  return asked == face.name || _wcsicmp(asked.c_str(), face.latinName) == 0;
}

// The face asked for when Windows has it, else the first Japanese face it has.
std::wstring FindWindowsJapaneseFont(const std::wstring& asked) {
  const std::wstring folder = WindowsFontsFolder();
  if (folder.empty()) {
    return std::wstring();
  }
  for (const JapaneseFace& face : kJapaneseFaces) {
    if (NamesFace(asked, face) && FileExists(folder + face.file)) {
      return folder + face.file;
    }
  }
  for (const JapaneseFace& face : kJapaneseFaces) {
    if (FileExists(folder + face.file)) {
      return folder + face.file;
    }
  }
  return std::wstring();
}

// IPAex Gothic travels with the game for a Windows without a Japanese face.
std::wstring FindShippedFont() {
  const std::wstring besideProgram = ProgramFolder() + L"fonts\\ipaexg.ttf";
  if (FileExists(besideProgram)) {
    return besideProgram;
  }
  const std::wstring inWorkingFolder = L"fonts\\ipaexg.ttf";
  return FileExists(inWorkingFolder) ? inWorkingFolder : std::wstring();
}

}  // namespace

std::int64_t MonotonicNanos() {
  static const std::int64_t frequency = [] {
    LARGE_INTEGER perSecond{};
    QueryPerformanceFrequency(&perSecond);
    return static_cast<std::int64_t>(perSecond.QuadPart);
  }();
  LARGE_INTEGER counter{};
  QueryPerformanceCounter(&counter);
  // Whole seconds and the rest apart, so the product never overflows.
  const std::int64_t seconds = counter.QuadPart / frequency;
  const std::int64_t rest = counter.QuadPart % frequency;
  return seconds * kNanosPerSecond + rest * kNanosPerSecond / frequency;
}

// Wake a little before the deadline on the timer, then give the processor
// away until the deadline itself: a timer alone wakes up to a millisecond or
// more late now and then, which costs whole frames at 60 Hz.
void SleepUntil(std::int64_t deadlineNanos) {
  std::int64_t now = MonotonicNanos();
  const std::int64_t wakeAt = deadlineNanos - EarlyWakeNanos();
  if (now < wakeAt) {
    WaitOnTimer(wakeAt - now);
    now = MonotonicNanos();
    NoteLateness(std::max<std::int64_t>(0, now - wakeAt));
  }
  while (now < deadlineNanos) {
    SwitchToThread();
    now = MonotonicNanos();
  }
}

bool ToLocalTime(std::time_t when, std::tm* out) {
  return localtime_s(out, &when) == 0;
}

std::FILE* OpenFile(const std::string& path, const char* mode) {
  return _wfopen(Widen(path).c_str(), Widen(mode).c_str());
}

// A disk file only: a pipe or a device (NUL, CON, COM1) is turned away by
// what the handle turns out to be, not by its name.
std::FILE* OpenRegularFile(const std::string& path, bool* notRegular) {
  *notRegular = false;
  HANDLE handle = CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    return nullptr;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    *notRegular = true;
    CloseHandle(handle);
    return nullptr;
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
  if (fd < 0) {
    CloseHandle(handle);
    return nullptr;
  }
  std::FILE* file = _fdopen(fd, "rb");
  if (file == nullptr) {
    _close(fd);
  }
  return file;
}

bool ReadFolder(const std::string& folder, std::vector<FolderEntry>* entries) {
  const std::string base = folder.empty() ? std::string(".") : folder;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileExW(Widen(JoinPath(base, "*")).c_str(), FindExInfoBasic, &found,
                                   FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (search == INVALID_HANDLE_VALUE) {
    // Only a drive's root folder can be empty of "." and "..": an empty
    // listing of a folder that is there, a failure otherwise.
    FolderId ignored;
    return GetLastError() == ERROR_FILE_NOT_FOUND && IdentifyByHandle(Widen(base), &ignored);
  }
  do {
    const std::string name = Narrow(found.cFileName);
    if (name == "." || name == ".." || name.empty()) {
      continue;
    }
    FolderEntry entry;
    entry.name = name;
    entry.isHidden = (found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0;
    entry.isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
                     IdentifyByHandle(Widen(JoinPath(base, name)), &entry.id);
    entries->push_back(std::move(entry));
  } while (FindNextFileW(search, &found));
  const bool complete = GetLastError() == ERROR_NO_MORE_FILES;
  FindClose(search);
  return complete;
}

bool IdentifyFolder(const std::string& path, FolderId* id) {
  return IdentifyByHandle(Widen(path.empty() ? std::string(".") : path), id);
}

FontFile FindFontFile(const std::string& face) {
  FontFile result;
  std::wstring file = FindWindowsJapaneseFont(Widen(face));
  if (file.empty()) {
    file = FindShippedFont();
  }
  if (file.empty()) {
    static bool warned = false;
    if (!warned) {
      warned = true;
      std::fprintf(stderr, "Lumen Drift Zero: no font covers Japanese; Japanese text will not show.\n");
    }
    return result;
  }
  result.path = Narrow(file.c_str());
  return result;
}

// %APPDATA%\lumen-drift-zero: the roaming profile, where Windows games keep
// what a player chose.
std::string SettingsFolder() {
  const wchar_t* appData = _wgetenv(L"APPDATA");
  if (appData == nullptr || appData[0] == L'\0') {
    return "";
  }
  return Narrow(appData) + "\\lumen-drift-zero";
}

void EnterProgramFolder() {
  const std::wstring folder = ProgramFolder();
  if (!folder.empty()) {
    SetCurrentDirectoryW(folder.c_str());
  }
}

// Direct3D 11: every Windows since 7 has it, WARP included where no GPU driver is.
const char* AcceleratedRendererName() {
  return "direct3d11";
}

// Windows always has an adapter, at worst WARP; the adapter's name tells.
bool HasGpuDevice() {
  return true;
}

// The description of the adapter behind the renderer's Direct3D 11 device:
// "NVIDIA GeForce ...", or "Microsoft Basic Render Driver" for WARP.
std::string GpuDeviceName(SDL_Renderer* renderer) {
  ID3D11Device* device = renderer != nullptr ? SDL_RenderGetD3D11Device(renderer) : nullptr;
  if (device == nullptr) {
    return "";
  }
  std::string name;
  IDXGIDevice* dxgiDevice = nullptr;
  if (SUCCEEDED(device->QueryInterface(__uuidof(IDXGIDevice), reinterpret_cast<void**>(&dxgiDevice)))) {
    IDXGIAdapter* adapter = nullptr;
    if (SUCCEEDED(dxgiDevice->GetAdapter(&adapter))) {
      DXGI_ADAPTER_DESC description{};
      if (SUCCEEDED(adapter->GetDesc(&description))) {
        name = Narrow(description.Description);
      }
      adapter->Release();
    }
    dxgiDevice->Release();
  }
  device->Release();   // SDL_RenderGetD3D11Device added a reference
  return name;
}

// The player finds it beside the game.
void HandOverScreenshot(const std::string&) {}

// The window is the player's to size.
bool HasWindowSizes() {
  return true;
}

}  // namespace platform::host
