// Windows: the player's pictures and sounds are decoded in processes of their
// own, each the game's own executable started again in its decode mode. The
// mode is chosen by a switch on the command line that no player types; the
// process takes it at the very start of main (StartDecoders, before any
// window) and from then on only reads requests on its standard input and
// writes replies to its standard output. Each decode worker keeps its
// decoder for the whole start; one that crashes, hangs or runs out of memory
// costs its file, and the next file gets a new one.
//
// Every decoder is in one job object that limits each process to 3 GiB; a
// decoder ends when the game's end of its pipe closes. The decoder keeps its own CPU deadline
// for each file, as on POSIX; a watchdog thread of the game's ends one that
// runs past the far looser wall-clock deadline.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <cwchar>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "platform/files/decoder_wire.h"

namespace platform::internal {
namespace {

constexpr wchar_t kDecodeModeSwitch[] = L"--lumen-drift-zero-decode-mode";
constexpr SIZE_T kDecoderMemory = SIZE_T{3} << 30;

class PipeChannel : public WireChannel {
 public:
  PipeChannel(HANDLE from, HANDLE to) : from_(from), to_(to) {}
  bool Write(const void* data, std::size_t size) override {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
      DWORD wrote = 0;
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1 << 20));
      if (!WriteFile(to_, bytes, chunk, &wrote, nullptr) || wrote == 0) {
        return false;
      }
      bytes += wrote;
      size -= wrote;
    }
    return true;
  }
  ReadEnd Read(void* data, std::size_t size) override {
    char* bytes = static_cast<char*>(data);
    while (size > 0) {
      DWORD got = 0;
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1 << 20));
      if (!ReadFile(from_, bytes, chunk, &got, nullptr) || got == 0) {
        return ReadEnd::kClosed;
      }
      bytes += got;
      size -= got;
    }
    return ReadEnd::kDone;
  }

 private:
  HANDLE from_ = nullptr;
  HANDLE to_ = nullptr;
};

std::filesystem::path PathOf(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8Of(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::size_t FileBytes(const std::string& path) {
  std::error_code error;
  const std::uintmax_t bytes = std::filesystem::file_size(PathOf(path), error);
  return error ? 0 : static_cast<std::size_t>(bytes);
}

// ---- the decoder process ----------------------------------------------------

double CpuSecondsOf(HANDLE process) {
  FILETIME created{};
  FILETIME exited{};
  FILETIME kernel{};
  FILETIME user{};
  if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) {
    return 0;
  }
  const auto ticks = [](const FILETIME& time) {
    return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  };
  return static_cast<double>(ticks(kernel) + ticks(user)) / 1e7;   // 100 ns ticks
}


bool InDecodeMode() { return std::wcsstr(GetCommandLineW(), kDecodeModeSwitch) != nullptr; }

// The CPU deadline is kept by the decoder itself, on its own time: wine
// tells a process only its own. Past it, a thread of the decoder writes the
// refusal in place of the reply and ends the process.
struct CpuDeadline {
  std::mutex mutex;
  bool armed = false;
  double endSeconds = 0;
  std::string reply;
};

CpuDeadline& GetCpuDeadline() {
  static CpuDeadline deadline;
  return deadline;
}

DWORD WINAPI KeepCpuDeadline(void*) {
  CpuDeadline& deadline = GetCpuDeadline();
  for (;;) {
    Sleep(20);
    std::lock_guard lock(deadline.mutex);
    if (deadline.armed && CpuSecondsOf(GetCurrentProcess()) > deadline.endSeconds) {
      PipeChannel(nullptr, GetStdHandle(STD_OUTPUT_HANDLE)).Write(deadline.reply.data(), deadline.reply.size());
      ExitProcess(0);
    }
  }
}

void ArmCpuDeadline(bool armed, double seconds) {
  CpuDeadline& deadline = GetCpuDeadline();
  std::lock_guard lock(deadline.mutex);
  deadline.armed = armed;
  deadline.endSeconds = CpuSecondsOf(GetCurrentProcess()) + seconds;
  deadline.reply = EndingRefusalBytes(CpuDeadlineRefusal(seconds));
}

[[noreturn]] void RunDecoder() {
  // A crash ends the process quietly, without the system's error dialog.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  PipeChannel channel(GetStdHandle(STD_INPUT_HANDLE), GetStdHandle(STD_OUTPUT_HANDLE));
  CreateThread(nullptr, 0, KeepCpuDeadline, nullptr, 0, nullptr);
  for (;;) {
    DecodeRequest request;
    if (!ReadRequest(channel, &request)) {
      ExitProcess(0);
    }
    ArmCpuDeadline(true, CpuSecondsFor(FileBytes(request.path)));
    const DecodedFile decoded = ServeRequest(request);
    ArmCpuDeadline(false, 0);
    if (!WriteReply(channel, decoded)) {
      ExitProcess(0);
    }
  }
}

// ---- the game's side --------------------------------------------------------

struct Decoder {
  HANDLE process = nullptr;
  HANDLE requests = nullptr;   // the game writes
  HANDLE replies = nullptr;    // the game reads
};

void EndDecoder(const Decoder& decoder) {
  TerminateProcess(decoder.process, 1);
  CloseHandle(decoder.requests);
  CloseHandle(decoder.replies);
  CloseHandle(decoder.process);
}

// Each decoder may use 3 GiB. They end with the game by themselves, when
// its end of their pipes closes: under wine, a job that ends its processes
// when it closes once ended the game itself on its way out (status 137).
HANDLE MakeJob() {
  HANDLE job = CreateJobObjectW(nullptr, nullptr);
  if (job == nullptr) {
    return nullptr;
  }
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags =
      JOB_OBJECT_LIMIT_PROCESS_MEMORY | JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION;
  limits.ProcessMemoryLimit = kDecoderMemory;
  SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
  return job;
}

class Decoders {
 public:
  // An idle decoder, unless a fresh one is asked for, or a new one.
  bool Take(Decoder* decoder, bool fresh) {
    std::lock_guard lock(mutex_);
    if (!idle_.empty() && !fresh) {
      *decoder = idle_.back();
      idle_.pop_back();
      return true;
    }
    return Spawn(decoder);
  }

  void Give(const Decoder& decoder) {
    std::lock_guard lock(mutex_);
    idle_.push_back(decoder);
  }

 private:
  // Under the lock: the child's ends are inheritable only until its
  // CreateProcess returns, so no other decoder inherits them and keeps a
  // dead one's pipe open.
  bool Spawn(Decoder* decoder) {
    if (job_ == nullptr) {
      job_ = MakeJob();
    }
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE childIn = nullptr;
    HANDLE childOut = nullptr;
    if (!CreatePipe(&childIn, &decoder->requests, &inherit, 0)) {
      return false;
    }
    if (!CreatePipe(&decoder->replies, &childOut, &inherit, 0)) {
      CloseHandle(childIn);
      CloseHandle(decoder->requests);
      return false;
    }
    SetHandleInformation(decoder->requests, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(decoder->replies, HANDLE_FLAG_INHERIT, 0);
    wchar_t program[MAX_PATH * 4] = {};
    GetModuleFileNameW(nullptr, program, static_cast<DWORD>(std::size(program)));
    std::wstring commandLine = L"\"" + std::wstring(program) + L"\" " + kDecodeModeSwitch;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = childIn;
    startup.hStdOutput = childOut;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION started{};
    const BOOL made = CreateProcessW(program, commandLine.data(), nullptr, nullptr, TRUE,
                                     CREATE_SUSPENDED | CREATE_NO_WINDOW, nullptr, nullptr, &startup, &started);
    CloseHandle(childIn);
    CloseHandle(childOut);
    if (!made) {
      CloseHandle(decoder->requests);
      CloseHandle(decoder->replies);
      return false;
    }
    if (job_ != nullptr) {
      AssignProcessToJobObject(job_, started.hProcess);
    }
    ResumeThread(started.hThread);
    CloseHandle(started.hThread);
    decoder->process = started.hProcess;
    return true;
  }

  std::mutex mutex_;
  HANDLE job_ = nullptr;
  std::vector<Decoder> idle_;
};

Decoders& GetDecoders() {
  static Decoders decoders;
  return decoders;
}

// Watches one decode: ends the decoder once it runs past the wall deadline,
// which breaks the pipe the game is reading.
struct Watch {
  HANDLE process = nullptr;
  HANDLE done = nullptr;
  DWORD wallMillis = 0;
  bool overran = false;
};

DWORD WINAPI RunWatch(void* argument) {
  Watch& watch = *static_cast<Watch*>(argument);
  if (WaitForSingleObject(watch.done, watch.wallMillis) == WAIT_TIMEOUT) {
    watch.overran = true;
    TerminateProcess(watch.process, 1);
  }
  return 0;
}

struct Attempt {
  Reply reply;
  ReadEnd end = ReadEnd::kClosed;
  bool overran = false;
  bool asked = false;   // the request reached the decoder
};

Attempt DecodeOn(const Decoder& decoder, const DecodeRequest& request, double wallSeconds) {
  Watch watch;
  watch.process = decoder.process;
  watch.done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  watch.wallMillis = static_cast<DWORD>(wallSeconds * 1000);
  HANDLE watcher = watch.done != nullptr ? CreateThread(nullptr, 0, RunWatch, &watch, 0, nullptr) : nullptr;
  Attempt attempt;
  PipeChannel channel(decoder.replies, decoder.requests);
  attempt.asked = WriteRequest(channel, request);
  if (attempt.asked) {
    attempt.end = ReadReply(channel, request, &attempt.reply);
  }
  if (watcher != nullptr) {
    SetEvent(watch.done);
    WaitForSingleObject(watcher, INFINITE);
    CloseHandle(watcher);
  }
  if (watch.done != nullptr) {
    CloseHandle(watch.done);
  }
  attempt.overran = watch.overran;
  if (attempt.end == ReadEnd::kDone && !attempt.overran && !attempt.reply.ending) {
    GetDecoders().Give(decoder);
  } else {
    EndDecoder(decoder);
  }
  return attempt;
}

}  // namespace

void StartDecoders() {
  if (InDecodeMode()) {
    RunDecoder();
  }
}

bool DecodersAreContained() { return true; }

DecodedFile DecodeContained(const DecodeRequest& asked) {
  // The decoder starts in the game's working folder, but the game may have
  // moved since: the path goes as the game sees it now.
  DecodeRequest request = asked;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(PathOf(asked.path), error);
  if (!error) {
    request.path = Utf8Of(absolute);
  }
  const std::size_t bytes = FileBytes(request.path);
  Attempt attempt;
  // A kept decoder that cannot be asked was lost while idle: the file is
  // tried once more on a fresh one. One lost during the file was lost to it.
  for (bool fresh : {false, true}) {
    Decoder decoder;
    if (!GetDecoders().Take(&decoder, fresh)) {
      return DecodedFile::Refusal("could not be given to a decoder (no process could be started)");
    }
    attempt = DecodeOn(decoder, request, WallSecondsFor(bytes));
    if (attempt.asked) {
      break;
    }
  }
  if (attempt.overran) {
    return DecodedFile::Refusal(WallDeadlineRefusal(WallSecondsFor(bytes)));
  }
  if (attempt.end == ReadEnd::kDone) {
    return std::move(attempt.reply.decoded);
  }
  return DecodedFile::Refusal(kDecoderStoppedRefusal);
}

}  // namespace platform::internal
