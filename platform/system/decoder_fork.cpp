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

#include "platform/files/decoder_wire.h"

namespace platform::internal {
namespace {

constexpr std::uint64_t kDecoderAddressSpace = std::uint64_t{3} << 30;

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

// Blocking, for the decoder and the spawner: false at the end of the stream.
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

// A socket end; reads give up at the deadline when one is set (the game's side).
class SocketChannel : public WireChannel {
 public:
  explicit SocketChannel(int fd) : fd_(fd) {}
  void SetDeadline(std::chrono::steady_clock::time_point deadline) {
    deadline_ = deadline;
    timed_ = true;
  }
  bool Write(const void* data, std::size_t size) override { return WriteAll(fd_, data, size); }
  ReadEnd Read(void* data, std::size_t size) override {
    if (!timed_) {
      return ReadAll(fd_, data, size) ? ReadEnd::kDone : ReadEnd::kClosed;
    }
    char* to = static_cast<char*>(data);
    while (size > 0) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        return ReadEnd::kLate;
      }
      pollfd wait{fd_, POLLIN, 0};
      const int ready = poll(&wait, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
      if (ready < 0 && errno != EINTR) {
        return ReadEnd::kClosed;
      }
      if (ready <= 0) {
        continue;
      }
      const ssize_t got = read(fd_, to, size);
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

 private:
  int fd_ = -1;
  std::chrono::steady_clock::time_point deadline_{};
  bool timed_ = false;
};

std::size_t FileBytes(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) : 0;
}

// ---- the decoder process ----------------------------------------------------

// What the decoder says when its CPU deadline passes mid-decode: made ready
// before the decode, since a signal handler may only write it out.
struct Deadline {
  int socket = -1;
  char reply[512] = {};
  std::size_t replyBytes = 0;
};
Deadline gDeadline;

void OnDeadline(int) {
  ssize_t ignored = write(gDeadline.socket, gDeadline.reply, gDeadline.replyBytes);
  (void)ignored;
  _exit(0);
}

void ArmDeadline(double seconds) {
  const std::string reply = EndingRefusalBytes(CpuDeadlineRefusal(seconds));
  gDeadline.replyBytes = std::min(reply.size(), sizeof gDeadline.reply);
  std::memcpy(gDeadline.reply, reply.data(), gDeadline.replyBytes);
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

[[noreturn]] void RunDecoder(int socket) {
  gDeadline.socket = socket;
  signal(SIGPROF, OnDeadline);
  LimitMemory();
  SocketChannel channel(socket);
  for (;;) {
    DecodeRequest request;
    if (!ReadRequest(channel, &request)) {
      _exit(0);
    }
    ArmDeadline(CpuSecondsFor(FileBytes(request.path)));
    const DecodedFile decoded = ServeRequest(request);
    DisarmDeadline();
    if (!WriteReply(channel, decoded)) {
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
  cmsghdr* rights = CMSG_FIRSTHDR(&message);
  rights->cmsg_level = SOL_SOCKET;
  rights->cmsg_type = SCM_RIGHTS;
  rights->cmsg_len = CMSG_LEN(sizeof(int));
  std::memcpy(CMSG_DATA(rights), &socket, sizeof socket);
  return sendmsg(control, &message, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof pid);
}

[[noreturn]] void RunSpawner(int control) {
  signal(SIGCHLD, SIG_IGN);   // the system reaps the decoders as they end
  for (;;) {
    char ask = 0;
    if (!ReadAll(control, &ask, 1)) {
      _exit(0);   // the game has ended
    }
    int pair[2] = {-1, -1};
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
    if (pair[0] >= 0) {
      close(pair[0]);
    }
    if (!sent) {
      pid = -1;   // no decoder: the game hears so instead of waiting
      if (!WriteAll(control, &pid, sizeof pid)) {
        _exit(0);
      }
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
  // A process forked from this one (a test's child) makes a spawner of its own.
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
    cmsghdr* rights = CMSG_FIRSTHDR(&message);
    if (rights == nullptr || rights->cmsg_type != SCM_RIGHTS) {
      return false;
    }
    std::memcpy(&decoder->socket, CMSG_DATA(rights), sizeof decoder->socket);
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

struct Attempt {
  Reply reply;
  ReadEnd end = ReadEnd::kClosed;
  bool asked = false;   // the request reached the decoder
};

Attempt DecodeOn(const Decoder& decoder, const DecodeRequest& request,
                 std::chrono::steady_clock::time_point deadline) {
  Attempt attempt;
  SocketChannel channel(decoder.socket);
  channel.SetDeadline(deadline);
  attempt.asked = WriteRequest(channel, request);
  if (attempt.asked) {
    attempt.end = ReadReply(channel, request, &attempt.reply);
  }
  if (attempt.end == ReadEnd::kDone && !attempt.reply.ending) {
    GetDecoders().Give(decoder);
  } else {
    kill(decoder.pid, SIGKILL);
    close(decoder.socket);
  }
  return attempt;
}

}  // namespace

void StartDecoders() { GetDecoders().Start(); }

bool DecodersAreContained() { return GetDecoders().Running(); }

DecodedFile DecodeContained(const DecodeRequest& asked) {
  // The decoder keeps the working folder it was forked in: the path goes as
  // the game sees it now.
  DecodeRequest request = asked;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(asked.path, error);
  if (!error) {
    request.path = absolute.string();
  }
  const double wallSeconds = WallSecondsFor(FileBytes(request.path));
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long long>(wallSeconds * 1000));
  Attempt attempt;
  // A kept decoder that cannot be asked was lost while idle (the system
  // ended it): the file is tried once more on a fresh one. One lost during
  // the file was lost to it.
  for (bool fresh : {false, true}) {
    Decoder decoder;
    if (!GetDecoders().Take(&decoder, fresh)) {
      return DecodedFile::Refusal("could not be given to a decoder (no process could be started)");
    }
    attempt = DecodeOn(decoder, request, deadline);
    if (attempt.asked) {
      break;
    }
  }
  if (attempt.end == ReadEnd::kDone) {
    return std::move(attempt.reply.decoded);
  }
  return DecodedFile::Refusal(attempt.end == ReadEnd::kLate ? WallDeadlineRefusal(wallSeconds) : kDecoderStoppedRefusal);
}

}  // namespace platform::internal
