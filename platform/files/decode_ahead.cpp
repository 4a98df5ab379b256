// A small pool of decode workers. The main thread hands it the files of the
// folders the game will load before the window opens; workers decode them in
// listing order, pictures first (the game loads those first), then sounds.
// The game's own loads then take the results in whatever order it asks, one
// at a time. A file no worker has begun is decoded by the main thread itself
// rather than waited for, so the pool can only ever shorten a load.
#include "platform/files/decode_ahead.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>

#include "platform/files/decoder.h"
#include "platform/platform_internal.h"

namespace platform {
namespace internal {
namespace {

// Decoded pictures and sounds held ahead of the game's asking: enough for
// thousands of small files, while a folder of huge ones cannot fill memory.
constexpr std::size_t kMaxBytesHeld = std::size_t{128} << 20;
constexpr unsigned kMaxWorkers = 4;

enum class JobState { kWaiting, kRunning, kDone };

// What the file on disk was when a worker read it: a load finding it changed
// since (rewritten, or another file at the same relative path) decodes afresh.
struct FileStamp {
  std::uintmax_t size = 0;
  std::filesystem::file_time_type written{};
  bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::string& path) {
  // The path is UTF-8 on every system.
  const std::filesystem::path file(std::u8string(path.begin(), path.end()));
  std::error_code error;
  FileStamp stamp;
  stamp.size = std::filesystem::file_size(file, error);
  stamp.written = std::filesystem::last_write_time(file, error);
  return stamp;
}

struct Job {
  FileKind kind = FileKind::kPicture;
  JobState state = JobState::kWaiting;
  FileStamp stamp;
  DecodedFile result;
};

struct AheadFile {
  std::string path;
  FileKind kind = FileKind::kPicture;
};

// The kinds of file the catalogues load, by extension as they match it (case
// and all); anything else is left alone.
std::optional<FileKind> KindByExtension(const std::string& name) {
  static const std::set<std::string> kPictures = {"bmp", "dib", "png", "jpg", "jpeg",
                                                  "jpe", "jfif", "dds", "argb", "tga"};
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) {
    return std::nullopt;
  }
  const std::string extension = name.substr(dot + 1);
  if (kPictures.contains(extension)) {
    return FileKind::kPicture;
  }
  // Ogg and MP3 are decoded by the mixer: ahead only where that is another
  // process's mixer, never beside the game's own on the main thread.
  if (extension == "wav" || ((extension == "ogg" || extension == "mp3") && DecodersAreContained())) {
    return FileKind::kSound;
  }
  return std::nullopt;
}

// The catalogues' own walk (each folder once, at most kMostListedEntries),
// named as their listing names them: the folder, a "/", the entry. Hidden
// files are passed over.
struct Walk {
  std::set<std::pair<std::uint64_t, std::uint64_t>> visited;
  int entriesLeft = kMostListedEntries;
};

void ListFiles(const std::string& folder, Walk& walk, std::vector<AheadFile>& files) {
  const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + '/';
  std::vector<FolderEntry> entries;
  if (ReadFolder(prefix, &entries) != 0) {
    return;
  }
  for (const FolderEntry& entry : entries) {
    if (walk.entriesLeft-- <= 0) {
      return;
    }
    const std::string path = prefix + entry.name;
    if (entry.isFolder) {
      if (walk.visited.emplace(entry.id.volume, entry.id.node).second) {
        ListFiles(path, walk, files);
      }
    } else if (auto kind = KindByExtension(entry.name); kind && !entry.isHidden) {
      files.push_back({path, *kind});
    }
  }
}

std::vector<AheadFile> ListFolders(const std::vector<std::string>& folders) {
  std::vector<AheadFile> files;
  for (const std::string& folder : folders) {
    Walk walk;
    FolderId top;
    if (IdentifyFolder(folder, &top) == 0) {
      walk.visited.emplace(top.volume, top.node);
      ListFiles(folder, walk, files);
    }
  }
  return files;
}

DecodedFile Decode(const std::string& path, FileKind kind) { return DecodeNow(path, kind); }

class DecodePool {
 public:
  ~DecodePool() { Stop(); }

  void Start(std::vector<std::string> folders) {
    Stop();
    {
      std::lock_guard lock(mutex);
      stopping = false;
      listing = !folders.empty();
      foldersToList = std::move(folders);
    }
    // The main thread keeps a core of its own: it starts the window and makes
    // the textures meanwhile, and a load is never slower than its decode there.
    const unsigned cores = static_cast<unsigned>(std::max(2, SDL_GetCPUCount()));
    const unsigned count = std::min(kMaxWorkers, cores - 1);
    for (unsigned i = 0; i < count; ++i) {
      // SDL's threads, not std::thread: SDL frees what it keeps per thread
      // (the error text of a file that failed) only for threads it started.
      if (SDL_Thread* worker = SDL_CreateThread(RunWorker, "decode", this)) {
        workers.push_back(worker);
      }
    }
    if (workers.empty()) {
      Queue({});   // no worker: every load decodes on the main thread
    }
  }

  DecodedFile Take(const std::string& path, FileKind kind) {
    std::unique_lock lock(mutex);
    if (listing) {
      claimed.insert(path);   // decoded here: the listing will not queue it
    }
    auto found = jobs.find(path);
    if (found == jobs.end() || found->second.kind != kind) {
      lock.unlock();
      return Decode(path, kind);
    }
    if (found->second.state == JobState::kWaiting) {
      jobs.erase(found);
      lock.unlock();
      return Decode(path, kind);
    }
    changed.wait(lock, [&] { return found->second.state == JobState::kDone; });
    DecodedFile result = std::move(found->second.result);
    const FileStamp stamp = found->second.stamp;
    bytesHeld -= result.Bytes();
    jobs.erase(found);
    lock.unlock();
    changed.notify_all();  // room under the bound again
    if (StampOf(path) != stamp) {
      return Decode(path, kind);
    }
    std::lock_guard count(mutex);
    ++taken;
    return result;
  }

  void Stop() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    changed.notify_all();
    for (SDL_Thread* worker : workers) {
      SDL_WaitThread(worker, nullptr);
    }
    workers.clear();
    std::lock_guard lock(mutex);
    jobs.clear();
    pictures.clear();
    sounds.clear();
    claimed.clear();
    foldersToList.clear();
    listing = false;
    bytesHeld = 0;
  }

  void WaitUntilIdle() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return !Busy(); });
  }

  int Taken() {
    std::lock_guard lock(mutex);
    return taken;
  }

 private:
  // The folders are listed by a worker too, so the main thread is not held up
  // by folders of thousands of files.
  void Queue(std::vector<AheadFile> files) {
    {
      std::lock_guard lock(mutex);
      for (AheadFile& file : files) {
        if (claimed.contains(file.path)) {
          continue;
        }
        auto [job, added] = jobs.try_emplace(file.path);
        if (added) {
          job->second.kind = file.kind;
          QueueOf(file.kind).push_back(std::move(file.path));
        }
      }
      listing = false;
      claimed.clear();
    }
    changed.notify_all();
  }

  // A worker is listing or decoding, or could begin a file now.
  bool Busy() const {
    const bool roomLeft = bytesHeld < kMaxBytesHeld;
    return listing || std::any_of(jobs.begin(), jobs.end(), [&](const auto& entry) {
      const Job& job = entry.second;
      return job.state == JobState::kRunning || (roomLeft && job.state == JobState::kWaiting);
    });
  }

  std::deque<std::string>& QueueOf(FileKind kind) { return kind == FileKind::kPicture ? pictures : sounds; }

  // The next file still waiting for a worker, dropping those the main
  // thread has taken over; false when none may begin now.
  bool PickNext(std::map<std::string, Job>::iterator& job) {
    if (bytesHeld >= kMaxBytesHeld) {
      return false;
    }
    for (FileKind kind : {FileKind::kPicture, FileKind::kSound}) {
      std::deque<std::string>& queue = QueueOf(kind);
      while (!queue.empty()) {
        auto found = jobs.find(queue.front());
        queue.pop_front();
        if (found != jobs.end() && found->second.state == JobState::kWaiting) {
          job = found;
          return true;
        }
      }
    }
    return false;
  }

  static int RunWorker(void* pool) {
    static_cast<DecodePool*>(pool)->Work();
    return 0;
  }

  // The first worker lists the folders; then every worker decodes.
  void Work() {
    std::unique_lock lock(mutex);
    if (!foldersToList.empty()) {
      std::vector<std::string> folders = std::move(foldersToList);
      foldersToList.clear();
      lock.unlock();
      Queue(ListFolders(folders));
      lock.lock();
    }
    for (;;) {
      std::map<std::string, Job>::iterator job;
      changed.wait(lock, [&] { return stopping || PickNext(job); });
      if (stopping) {
        return;
      }
      job->second.state = JobState::kRunning;
      const std::string path = job->first;
      const FileKind kind = job->second.kind;
      lock.unlock();
      const FileStamp stamp = StampOf(path);
      DecodedFile result = Decode(path, kind);
      lock.lock();
      job->second.stamp = stamp;
      // A running job stays in place: the main thread waits for it rather than erasing it.
      bytesHeld += result.Bytes();
      job->second.result = std::move(result);
      job->second.state = JobState::kDone;
      changed.notify_all();
    }
  }

  std::mutex mutex;
  std::condition_variable changed;
  std::map<std::string, Job> jobs;
  std::deque<std::string> pictures;
  std::deque<std::string> sounds;
  std::vector<SDL_Thread*> workers;
  std::vector<std::string> foldersToList;
  std::set<std::string> claimed;   // taken by the main thread while the folders were listed
  std::size_t bytesHeld = 0;
  bool listing = false;
  bool stopping = false;
  int taken = 0;
};

DecodePool& GetPool() {
  static DecodePool pool;
  return pool;
}

}  // namespace

std::size_t DecodedFile::Bytes() const {
  const std::size_t pixels = picture ? static_cast<std::size_t>(picture->pitch) * picture->h : 0;
  return pixels + sound.size();
}

DecodedFile DecodedFile::Refusal(std::string reason) {
  DecodedFile decoded;
  decoded.refusal = std::move(reason);
  return decoded;
}

// SDL's video start may fork: D-Bus, which it connects to, starts a session
// bus where none runs (under a bare X server, say), and that child mallocs
// before it execs. glibc's allocator makes itself whole again in a forked
// child, so the workers overlap that start. The address sanitizer's does not:
// a child forked while a worker holds its lock waits for it forever, and so
// does that start, reading the child's answer; there the workers begin once
// the start is behind us.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAllocatorSurvivesFork = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAllocatorSurvivesFork = false;
#else
constexpr bool kAllocatorSurvivesFork = true;
#endif
#else
constexpr bool kAllocatorSurvivesFork = true;
#endif

bool WorkersWaitForVideoStart() { return !kAllocatorSurvivesFork; }

// Folders asked for before SDL's video is up, for its start to hand to the workers.
std::optional<std::vector<std::string>>& HeldFolders() {
  static std::optional<std::vector<std::string>> held;
  return held;
}

void StartDecodingAhead(std::vector<std::string> folders) {
  StartDecoders();   // before the workers: the decoders are forked from a process without threads
  if (WorkersWaitForVideoStart() && SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    HeldFolders() = std::move(folders);
    return;
  }
  HeldFolders().reset();
  GetPool().Start(std::move(folders));
}

void BeginHeldDecodingAhead() {
  if (std::optional<std::vector<std::string>>& held = HeldFolders()) {
    std::vector<std::string> folders = std::move(*held);
    held.reset();
    GetPool().Start(std::move(folders));
  }
}

DecodedFile TakeDecoded(const std::string& path, FileKind kind) { return GetPool().Take(path, kind); }

void StopDecodingAhead() {
  HeldFolders().reset();
  GetPool().Stop();
}

void WaitUntilDecodedAhead() { GetPool().WaitUntilIdle(); }

int CountDecodedAheadTaken() { return GetPool().Taken(); }

}  // namespace internal

void DecodeFoldersAhead(const std::vector<std::string>& folders) { internal::StartDecodingAhead(folders); }

}  // namespace platform
