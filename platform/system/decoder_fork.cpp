// POSIX: the player's pictures and sounds are decoded in processes of their
// own. At the very start of main, before any thread or library is started,
// the game forks a spawner: a small process without threads whose only work
// is to fork a fresh decoder whenever the game asks for one. Each decode
// worker keeps its decoder for the whole start; one that crashes, hangs or
// runs out of memory costs its file, and the next file gets a new decoder,
// forked from the spawner rather than from the game, whose other threads may
// hold locks at that moment. Nothing is exec'ed and no library is loaded
// again: a fork shares every page until it is written, so this costs the
// start next to nothing. Results come back through a socket.
//
// Each decoder runs under a memory limit (3 GiB of address space beyond what
// it had when forked) and a CPU deadline per file, after which it tells the
// game so and ends; the game gives up on one that neither answers nor ends
// within a far looser wall-clock deadline.
#include <SDL.h>
#include <SDL_mixer.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <vector>

#include "platform/files/decode_budget.h"
#include "platform/files/decoder.h"

namespace platform::internal {
namespace {

constexpr std::uint64_t kDecoderAddressSpace = std::uint64_t{3} << 30;

// ---- what goes over the socket ----------------------------------------------

struct RequestHead {
  std::uint32_t kind = 0;
  std::int64_t maxWidth = 0;
  std::int64_t maxHeight = 0;
  std::int64_t maxPixels = 0;
  std::int32_t rate = 0;
  std::uint32_t format = 0;
  std::int32_t channels = 0;
  std::uint64_t budgetLeft = 0;
  std::uint32_t pathBytes = 0;
};

enum class ReplyKind : std::uint32_t { kRefused, kPicture, kSound, kLeftForLoad };

struct ReplyHead {
  ReplyKind kind = ReplyKind::kRefused;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t bytesPerPixel = 0;
  std::int32_t rate = 0;
  std::uint32_t format = 0;
  std::int32_t channels = 0;
  std::uint32_t ending = 0;         // the decoder ends after this reply
  std::uint64_t payloadBytes = 0;   // rows of pixels, samples or the refusal's text
};

bool WriteAll(int fd, const void* data, std::size_t size) {
  const char* from = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t sent = send(fd, from, size, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) {
      continue;
    }
    if (sent <= 0) {
      return false;
    }
    from += sent;
    size -= static_cast<std::size_t>(sent);
  }
  return true;
}

// Blocking, for the decoder: false at the end of the stream.
bool ReadAll(int fd, void* data, std::size_t size) {
  char* to = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t got = read(fd, to, size);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      return false;
    }
    to += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

enum class ReadEnd { kDone, kClosed, kLate };

// For the game: gives up at the deadline.
ReadEnd ReadAllBy(int fd, void* data, std::size_t size, std::chrono::steady_clock::time_point deadline) {
  char* to = static_cast<char*>(data);
  while (size > 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      return ReadEnd::kLate;
    }
    pollfd wait{fd, POLLIN, 0};
    const int ready = poll(&wait, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
    if (ready < 0 && errno != EINTR) {
      return ReadEnd::kClosed;
    }
    if (ready <= 0) {
      continue;
    }
    const ssize_t got = read(fd, to, size);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      return ReadEnd::kClosed;
    }
    to += got;
    size -= static_cast<std::size_t>(got);
  }
  return ReadEnd::kDone;
}

std::size_t FileBytes(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) : 0;
}

std::string Seconds(double seconds) { return std::to_string(static_cast<long long>(std::ceil(seconds))); }

// ---- the decoder process ----------------------------------------------------

// What the decoder says when its CPU deadline passes mid-decode: made ready
// before the decode, since a signal handler may only write it out.
struct Deadline {
  int socket = -1;
  char reply[sizeof(ReplyHead) + 128] = {};
  std::size_t replyBytes = 0;
};
Deadline gDeadline;

void OnDeadline(int) {
  ssize_t ignored = write(gDeadline.socket, gDeadline.reply, gDeadline.replyBytes);
  (void)ignored;
  _exit(0);
}

void ArmDeadline(double seconds) {
  const std::string text = "took longer than " + Seconds(seconds) + " s of decoding";
  ReplyHead head;
  head.ending = 1;
  head.payloadBytes = text.size();
  std::memcpy(gDeadline.reply, &head, sizeof head);
  std::memcpy(gDeadline.reply + sizeof head, text.data(), text.size());
  gDeadline.replyBytes = sizeof head + text.size();
  itimerval timer{};
  timer.it_value.tv_sec = static_cast<time_t>(seconds);
  timer.it_value.tv_usec = static_cast<suseconds_t>((seconds - std::floor(seconds)) * 1e6);
  setitimer(ITIMER_PROF, &timer, nullptr);
}

void DisarmDeadline() {
  itimerval off{};
  setitimer(ITIMER_PROF, &off, nullptr);
}

// What the process has mapped when forked (libraries, and under the address
// sanitizer its shadow reservations), read from Linux's /proc; nothing
// elsewhere, where the limit is then 3 GiB in all.
std::uint64_t AddressSpaceInUse() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  unsigned long long pages = 0;
  if (statm != nullptr) {
    if (std::fscanf(statm, "%llu", &pages) != 1) {
      pages = 0;
    }
    std::fclose(statm);
  }
  return pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

void LimitMemory() {
  const rlim_t limit = static_cast<rlim_t>(AddressSpaceInUse() + kDecoderAddressSpace);
  rlimit memory{limit, limit};
  setrlimit(RLIMIT_AS, &memory);
}

// The mixer decodes Ogg and MP3 only when open: here a silent one, on the
// format the game asks for.
void OpenSilentMixer(const SampleFormat& target) {
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      return;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  }
  SampleFormat open;
  if (Mix_QuerySpec(&open.rate, &open.format, &open.channels) != 0) {
    if (open == target) {
      return;
    }
    Mix_CloseAudio();
  }
  Mix_OpenAudioDevice(target.rate, target.format, target.channels, 1024, nullptr, 0);
}

bool SendReply(int socket, const DecodedFile& decoded) {
  ReplyHead head;
  if (decoded.picture) {
    const SDL_Surface* surface = decoded.picture.get();
    head.kind = ReplyKind::kPicture;
    head.width = surface->w;
    head.height = surface->h;
    head.bytesPerPixel = surface->format->BytesPerPixel;
    head.payloadBytes = static_cast<std::uint64_t>(surface->w) * surface->h * head.bytesPerPixel;
    if (!WriteAll(socket, &head, sizeof head)) {
      return false;
    }
    const std::size_t row = static_cast<std::size_t>(surface->w) * head.bytesPerPixel;
    for (int y = 0; y < surface->h; ++y) {
      if (!WriteAll(socket, static_cast<const char*>(surface->pixels) + y * surface->pitch, row)) {
        return false;
      }
    }
    return true;
  }
  const std::string& text = decoded.refusal;
  head.kind = decoded.soundDecoded ? ReplyKind::kSound : text.empty() ? ReplyKind::kLeftForLoad : ReplyKind::kRefused;
  head.rate = decoded.soundFormat.rate;
  head.format = decoded.soundFormat.format;
  head.channels = decoded.soundFormat.channels;
  head.payloadBytes = head.kind == ReplyKind::kSound ? decoded.sound.size() : text.size();
  const void* payload = head.kind == ReplyKind::kSound ? static_cast<const void*>(decoded.sound.data()) : text.data();
  return WriteAll(socket, &head, sizeof head) && WriteAll(socket, payload, head.payloadBytes);
}

[[noreturn]] void RunDecoder(int socket) {
  gDeadline.socket = socket;
  signal(SIGPROF, OnDeadline);
  LimitMemory();
  for (;;) {
    RequestHead head;
    DecodeRequest request;
    if (!ReadAll(socket, &head, sizeof head) || head.pathBytes > 65536) {
      _exit(0);
    }
    request.path.resize(head.pathBytes);
    if (!ReadAll(socket, request.path.data(), head.pathBytes)) {
      _exit(0);
    }
    request.kind = head.kind == 0 ? FileKind::kPicture : FileKind::kSound;
    request.limits = PictureLimits{head.maxWidth, head.maxHeight, head.maxPixels};
    request.target = SampleFormat{head.rate, static_cast<SDL_AudioFormat>(head.format), head.channels};
    request.budgetLeft = static_cast<std::size_t>(head.budgetLeft);
    if (request.kind == FileKind::kSound) {
      OpenSilentMixer(request.target);
    }
    ArmDeadline(CpuSecondsFor(FileBytes(request.path)));
    const DecodedFile decoded = RunDecodeRequest(request);
    DisarmDeadline();
    if (!SendReply(socket, decoded)) {
      _exit(0);
    }
  }
}

// ---- the spawner ------------------------------------------------------------

// The game's end of a new decoder's socket, with the decoder's process id.
bool SendDecoder(int control, int socket, pid_t pid) {
  char room[CMSG_SPACE(sizeof(int))] = {};
  iovec data{&pid, sizeof pid};
  msghdr message{};
  message.msg_iov = &data;
  message.msg_iovlen = 1;
  message.msg_control = room;
  message.msg_controllen = sizeof room;
  cmsghdr* control_message = CMSG_FIRSTHDR(&message);
  control_message->cmsg_level = SOL_SOCKET;
  control_message->cmsg_type = SCM_RIGHTS;
  control_message->cmsg_len = CMSG_LEN(sizeof(int));
  std::memcpy(CMSG_DATA(control_message), &socket, sizeof socket);
  return sendmsg(control, &message, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof pid);
}

[[noreturn]] void RunSpawner(int control) {
  signal(SIGCHLD, SIG_IGN);   // the system reaps the decoders as they end
  for (;;) {
    char ask = 0;
    if (!ReadAll(control, &ask, 1)) {
      _exit(0);   // the game has ended
    }
    int pair[2];
    pid_t pid = -1;
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) == 0) {
      pid = fork();
      if (pid == 0) {
        close(control);
        close(pair[0]);
        signal(SIGCHLD, SIG_DFL);
        RunDecoder(pair[1]);
      }
      close(pair[1]);
    }
    const bool sent = pid > 0 && SendDecoder(control, pair[0], pid);
    if (pid >= 0 || pair[0] >= 0) {
      close(pair[0]);
    }
    if (!sent && !WriteAll(control, &pid, sizeof pid)) {
      _exit(0);
    }
  }
}

// ---- the game's side --------------------------------------------------------

struct Decoder {
  int socket = -1;
  pid_t pid = -1;
};

class Decoders {
 public:
  void Start() {
    std::lock_guard lock(mutex_);
    StartLocked();
  }

  bool Running() {
    std::lock_guard lock(mutex_);
    StartLocked();
    return control_ >= 0;
  }

  // An idle decoder, unless a fresh one is asked for, or a new one from the spawner.
  bool Take(Decoder* decoder, bool fresh) {
    std::lock_guard lock(mutex_);
    StartLocked();
    if (!idle_.empty() && !fresh) {
      *decoder = idle_.back();
      idle_.pop_back();
      return true;
    }
    return control_ >= 0 && AskSpawner(decoder);
  }

  void Give(const Decoder& decoder) {
    std::lock_guard lock(mutex_);
    idle_.push_back(decoder);
  }

 private:
  // A process forked from this one (a test's child) has a spawner of its own.
  void StartLocked() {
    if (owner_ == getpid()) {
      return;
    }
    owner_ = getpid();
    idle_.clear();
    control_ = -1;
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
      return;
    }
    const pid_t spawner = fork();
    if (spawner == 0) {
      close(pair[0]);
      RunSpawner(pair[1]);
    }
    close(pair[1]);
    if (spawner < 0) {
      close(pair[0]);
      return;
    }
    control_ = pair[0];
  }

  bool AskSpawner(Decoder* decoder) {
    const char ask = 1;
    if (!WriteAll(control_, &ask, 1)) {
      return false;
    }
    char room[CMSG_SPACE(sizeof(int))] = {};
    pid_t pid = -1;
    iovec data{&pid, sizeof pid};
    msghdr message{};
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = room;
    message.msg_controllen = sizeof room;
    if (recvmsg(control_, &message, MSG_CMSG_CLOEXEC) != static_cast<ssize_t>(sizeof pid) || pid <= 0) {
      return false;
    }
    cmsghdr* control_message = CMSG_FIRSTHDR(&message);
    if (control_message == nullptr || control_message->cmsg_type != SCM_RIGHTS) {
      return false;
    }
    std::memcpy(&decoder->socket, CMSG_DATA(control_message), sizeof decoder->socket);
    decoder->pid = pid;
    return true;
  }

  std::mutex mutex_;
  pid_t owner_ = -1;
  int control_ = -1;
  std::vector<Decoder> idle_;
};

Decoders& GetDecoders() {
  static Decoders decoders;
  return decoders;
}

void EndDecoder(const Decoder& decoder) {
  kill(decoder.pid, SIGKILL);
  close(decoder.socket);
}

DecodedFile Refused(std::string reason) {
  DecodedFile decoded;
  decoded.refusal = std::move(reason);
  return decoded;
}

bool SendRequest(const Decoder& decoder, const DecodeRequest& request, const std::string& path) {
  RequestHead head;
  head.kind = request.kind == FileKind::kPicture ? 0 : 1;
  head.maxWidth = request.limits.maxWidth;
  head.maxHeight = request.limits.maxHeight;
  head.maxPixels = request.limits.maxPixels;
  head.rate = request.target.rate;
  head.format = request.target.format;
  head.channels = request.target.channels;
  head.budgetLeft = request.budgetLeft;
  head.pathBytes = static_cast<std::uint32_t>(path.size());
  return WriteAll(decoder.socket, &head, sizeof head) && WriteAll(decoder.socket, path.data(), path.size());
}

// The reply's payload made into what a decode in this process would have given.
DecodedFile ReadPayload(const ReplyHead& head, int socket, std::chrono::steady_clock::time_point deadline,
                        ReadEnd* end) {
  DecodedFile decoded;
  if (head.kind == ReplyKind::kPicture) {
    const Uint32 format = head.bytesPerPixel == 3 ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32;
    decoded.picture.reset(SDL_CreateRGBSurfaceWithFormat(0, head.width, head.height, 32, format));
    if (!decoded.picture) {
      *end = ReadEnd::kClosed;
      return decoded;
    }
    const std::size_t row = static_cast<std::size_t>(head.width) * head.bytesPerPixel;
    for (int y = 0; y < head.height && *end == ReadEnd::kDone; ++y) {
      *end = ReadAllBy(socket, static_cast<char*>(decoded.picture->pixels) + y * decoded.picture->pitch, row, deadline);
    }
    return decoded;
  }
  std::string text;
  std::vector<std::uint8_t>& bytes = decoded.sound;
  if (head.kind == ReplyKind::kSound) {
    bytes.resize(head.payloadBytes);
    *end = ReadAllBy(socket, bytes.data(), bytes.size(), deadline);
    decoded.soundDecoded = true;
    decoded.soundFormat = SampleFormat{head.rate, static_cast<SDL_AudioFormat>(head.format), head.channels};
  } else {
    text.resize(head.payloadBytes);
    *end = ReadAllBy(socket, text.data(), text.size(), deadline);
    decoded.refusal = head.kind == ReplyKind::kRefused ? text : "";
  }
  return decoded;
}

// A reply larger than the budget, or a picture past the limits asked, is a
// decoder gone wrong.
bool Plausible(const ReplyHead& head, const DecodeRequest& request) {
  if (head.kind == ReplyKind::kPicture) {
    return (head.bytesPerPixel == 3 || head.bytesPerPixel == 4) && head.width > 0 && head.height > 0 &&
           !ExceedsLimits(PictureExtent{head.width, head.height}, request.limits);
  }
  return head.payloadBytes <= request.budgetLeft && head.payloadBytes <= kDecodedBudgetBytes;
}

}  // namespace

void StartDecoders() { GetDecoders().Start(); }

bool DecodersAreContained() { return GetDecoders().Running(); }

namespace {

struct Attempt {
  DecodedFile decoded;
  ReadEnd end = ReadEnd::kClosed;
  bool answered = false;   // the decoder began a reply
};

Attempt DecodeOn(const Decoder& decoder, const DecodeRequest& request, const std::string& path,
                 std::chrono::steady_clock::time_point deadline) {
  Attempt attempt;
  ReplyHead head;
  if (SendRequest(decoder, request, path)) {
    attempt.end = ReadAllBy(decoder.socket, &head, sizeof head, deadline);
  }
  attempt.answered = attempt.end == ReadEnd::kDone;
  if (attempt.end == ReadEnd::kDone && !Plausible(head, request)) {
    attempt.end = ReadEnd::kClosed;
  }
  if (attempt.end == ReadEnd::kDone) {
    attempt.decoded = ReadPayload(head, decoder.socket, deadline, &attempt.end);
  }
  if (attempt.end == ReadEnd::kDone && head.ending == 0) {
    GetDecoders().Give(decoder);
  } else {
    EndDecoder(decoder);
  }
  return attempt;
}

}  // namespace

DecodedFile DecodeContained(const DecodeRequest& request) {
  // The decoder has its own working folder from the start: the path goes as the game sees it now.
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(request.path, error);
  const std::string path = error ? request.path : absolute.string();
  const double wallSeconds = WallSecondsFor(FileBytes(path));
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(static_cast<long long>(wallSeconds * 1000));
  Attempt attempt;
  // A kept decoder found closed before it answered was lost earlier (the
  // system ended it): the file is tried once more on a fresh one.
  for (bool fresh : {false, true}) {
    Decoder decoder;
    if (!GetDecoders().Take(&decoder, fresh)) {
      return Refused("could not be given to a decoder (no process could be started)");
    }
    attempt = DecodeOn(decoder, request, path, deadline);
    if (attempt.end != ReadEnd::kClosed || attempt.answered) {
      break;
    }
  }
  if (attempt.end == ReadEnd::kDone) {
    return std::move(attempt.decoded);
  }
  return Refused(attempt.end == ReadEnd::kLate ? "was still decoding after " + Seconds(wallSeconds) + " s"
                                               : "stopped its decoder (a crash, or past its memory limit)");
}

}  // namespace platform::internal
