// Sounds through SDL_mixer. Each sound is decoded at load and owns its own
// mixer channels, one per play buffer, so its plays never steal another
// sound's channel. Stopping pauses those channels; a later play that does not
// ask to start over resumes them where they stopped.
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/audio/sound_length.h"
#include "platform/system/frame_host.h"
#include "platform/files/decode_ahead.h"
#include "platform/platform_internal.h"

namespace platform {
namespace {

constexpr int kDefaultPlayBuffers = 3;

struct Sound {
  Mix_Chunk* chunk = nullptr;
  std::vector<std::uint8_t> samples;     // what the chunk plays, when we decoded it ourselves
  std::vector<int> channels;
  std::vector<std::uint64_t> startedAt;  // per channel, to find the oldest play
};

struct SoundBank {
  std::map<int, Sound> sounds;
  int nextHandle = 1;
  int channelsInUse = 0;
  std::uint64_t playCounter = 0;
  bool audioOpen = false;
};

SoundBank& GetSoundBank() {
  static SoundBank bank;
  return bank;
}

// Music as a player's files are mastered: 44.1 or 48 kHz, two channels. A
// device that will not run at 48 kHz keeps its own rate, and every sound is
// converted to that at load. Our own sounds are made at 48 kHz in one
// channel: widening them costs next to nothing, where resampling them from
// 22050 Hz took about 85 ms of every start.
constexpr int kMixRate = 48000;
constexpr int kMixChannels = 2;
// 512 frames at 48 kHz: under 11 ms of latency.
constexpr int kMixBufferFrames = 512;

// The format sounds are converted to: the mixer's once it is open, before
// that the one it is about to be asked for, so that workers can begin while
// the window starts. A sound converted for a format the mixer did not take
// is converted again at its load.
struct TargetFormat {
  std::mutex mutex;
  internal::SampleFormat format{kMixRate, MIX_DEFAULT_FORMAT, kMixChannels};
};

TargetFormat& GetTargetFormat() {
  static TargetFormat target;
  return target;
}

internal::SampleFormat CurrentTargetFormat() {
  TargetFormat& target = GetTargetFormat();
  std::lock_guard lock(target.mutex);
  return target.format;
}

int OpenMixer() {
  if (Mix_OpenAudioDevice(kMixRate, MIX_DEFAULT_FORMAT, kMixChannels, kMixBufferFrames, nullptr,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
    return -1;
  }
  internal::SampleFormat opened;
  Mix_QuerySpec(&opened.rate, &opened.format, &opened.channels);
  TargetFormat& target = GetTargetFormat();
  std::lock_guard lock(target.mutex);
  target.format = opened;
  return 0;
}

// Our own sounds: one channel at the mixer's rate and sample format. Each
// sample goes to every channel, which is all a conversion would do, without
// the stream's float round trip and working buffers (page faults are dear here).
std::vector<std::uint8_t> Widen(const Uint8* data, Uint32 length, int sampleBytes, int channels) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(length) * channels);
  Uint8* to = out.data();
  for (const Uint8* from = data; from + sampleBytes <= data + length; from += sampleBytes) {
    for (int channel = 0; channel < channels; ++channel, to += sampleBytes) {
      std::memcpy(to, from, static_cast<std::size_t>(sampleBytes));
    }
  }
  return out;
}

// Anything else through an audio stream. The whole file goes in at once: fed
// piece by piece, SDL 2.26's stream garbles resampled highs (measured: a
// 15 kHz tone at 44.1 kHz kept 58 % of its power at 15 kHz in 8192-frame
// pieces, 0.3 % in 1024-frame ones, 99.9 % whole).
std::vector<std::uint8_t> Convert(const SDL_AudioSpec& from, const Uint8* data, Uint32 length,
                                  const internal::SampleFormat& to) {
  if (from.channels == 1 && from.freq == to.rate && from.format == to.format) {
    return Widen(data, length, SDL_AUDIO_BITSIZE(from.format) / 8, to.channels);
  }
  std::vector<std::uint8_t> out;
  SDL_AudioStream* stream =
      SDL_NewAudioStream(from.format, from.channels, from.freq, to.format, static_cast<Uint8>(to.channels), to.rate);
  if (stream == nullptr) {
    return out;
  }
  if (SDL_AudioStreamPut(stream, data, static_cast<int>(length)) == 0 && SDL_AudioStreamFlush(stream) == 0) {
    out.resize(static_cast<std::size_t>(std::max(SDL_AudioStreamAvailable(stream), 0)));
    const int got = SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size()));
    out.resize(static_cast<std::size_t>(std::max(got, 0)));
  }
  SDL_FreeAudioStream(stream);
  return out;
}

// Without an audio device every later load would fail too; the dummy driver
// lets loading and playing go on, silently. The hint must override: an
// SDL_AUDIODRIVER naming a driver this machine lacks would otherwise win over
// it and leave every sound unloaded.
int OpenMixerOnDummyDriver() {
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    return -1;
  }
  return OpenMixer();
}

Sound* FindSound(int handle) {
  auto& sounds = GetSoundBank().sounds;
  auto found = sounds.find(handle);
  return found == sounds.end() ? nullptr : &found->second;
}

// Only tests read the calls back; a played game would grow the list for ever.
void Record(test::SoundCall::Kind kind, int handle, int playType, int fromStart) {
  if (!internal::GetTestSwitches().headless) {
    return;
  }
  internal::GetTestSwitches().soundCalls.push_back(test::SoundCall{kind, handle, playType, fromStart});
}

bool ResumePaused(const Sound& sound) {
  bool resumed = false;
  for (int channel : sound.channels) {
    if (Mix_Paused(channel) != 0) {
      Mix_Resume(channel);
      resumed = true;
    }
  }
  return resumed;
}

// A stopped play is over once the sound starts afresh.
void HaltPaused(const Sound& sound) {
  for (int channel : sound.channels) {
    if (Mix_Paused(channel) != 0) {
      Mix_HaltChannel(channel);
    }
  }
}

// A looping sound played from its start begins again: a copy left sounding
// would play on beside it, out of step.
void HaltEveryPlay(const Sound& sound) {
  for (int channel : sound.channels) {
    Mix_HaltChannel(channel);
  }
}

// A free channel of the sound, or else the one whose play started first.
std::size_t PickChannel(const Sound& sound) {
  for (std::size_t i = 0; i < sound.channels.size(); ++i) {
    if (Mix_Playing(sound.channels[i]) == 0) {
      return i;
    }
  }
  auto oldest = std::min_element(sound.startedAt.begin(), sound.startedAt.end());
  return static_cast<std::size_t>(oldest - sound.startedAt.begin());
}

void WaitUntilSilent(int channel) {
  while (Mix_Playing(channel) != 0 && Mix_Paused(channel) == 0) {
    SDL_Delay(5);
  }
}

// The mixer's own loader on a file we close ourselves: given the file to
// close, it leaves a file it cannot read open, which on Windows keeps it
// from being deleted or replaced until the game ends.
Mix_Chunk* LoadWithMixer(const std::string& path) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (file == nullptr) {
    return nullptr;
  }
  Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 0);
  SDL_RWclose(file);
  return chunk;
}

// Our decode when it has one, else the mixer's own for every format it reads.
Sound LoadChunk(const std::string& path) {
  Sound sound;
  internal::DecodedFile decoded = internal::TakeDecoded(path, internal::FileKind::kSound);
  if (decoded.soundDecoded && decoded.soundFormat != CurrentTargetFormat()) {
    decoded = internal::DecodeSoundFile(path);
  }
  if (decoded.soundDecoded) {
    sound.samples = std::move(decoded.sound);
    sound.chunk = Mix_QuickLoad_RAW(sound.samples.data(), static_cast<Uint32>(sound.samples.size()));
  } else if (!internal::SoundTooLongToLoad(path)) {   // ours measured WAVs before decoding them
    sound.chunk = LoadWithMixer(path);
  }
  return sound;
}

}  // namespace

int LoadSound(const std::string& path, int playBuffers) {
  auto& bank = GetSoundBank();
  if (!bank.audioOpen) {
    return -1;
  }
  Sound sound = LoadChunk(path);
  if (sound.chunk == nullptr) {
    return -1;
  }
  int buffers = playBuffers > 0 ? playBuffers : kDefaultPlayBuffers;
  for (int i = 0; i < buffers; ++i) {
    sound.channels.push_back(bank.channelsInUse + i);
  }
  sound.startedAt.assign(buffers, 0);
  bank.channelsInUse += buffers;
  Mix_AllocateChannels(bank.channelsInUse);
  int handle = bank.nextHandle++;
  bank.sounds[handle] = std::move(sound);
  return handle;
}

int PlaySound(int handle, int playType, int fromStart) {
  Record(test::SoundCall::kPlay, handle, playType, fromStart);
  Sound* sound = FindSound(handle);
  if (sound == nullptr) {
    return -1;
  }
  if (fromStart == 0 && ResumePaused(*sound)) {
    return 0;
  }
  if (playType == kPlayLoop && fromStart != 0) {
    HaltEveryPlay(*sound);
  } else {
    HaltPaused(*sound);
  }
  std::size_t slot = PickChannel(*sound);
  int channel = sound->channels[slot];
  int loops = playType == kPlayLoop ? -1 : 0;
  internal::SetPlayVolume(channel, playType);
  if (Mix_PlayChannel(channel, sound->chunk, loops) == -1) {
    return -1;
  }
  sound->startedAt[slot] = ++GetSoundBank().playCounter;
  // A page must get control back every frame: there the sound just plays once.
  if (playType == kPlayWait && host::CanWaitInPlace()) {
    WaitUntilSilent(channel);
  }
  return 0;
}

int StopSound(int handle) {
  Record(test::SoundCall::kStop, handle, 0, 0);
  Sound* sound = FindSound(handle);
  if (sound == nullptr) {
    return -1;
  }
  for (int channel : sound->channels) {
    if (Mix_Playing(channel) != 0 && Mix_Paused(channel) == 0) {
      Mix_Pause(channel);
    }
  }
  return 0;
}

namespace internal {

// Any thread: a WAV that SDL reads, in the mixer's format (before the mixer
// opens, in the one it will be asked for). Anything else (Ogg, MP3, a WAV SDL cannot read, an empty one) is
// left to the mixer's own loader, so it loads or fails just as it always has.
DecodedFile DecodeSoundFile(const std::string& path) {
  DecodedFile decoded;
  // A WAV that would play too long is not decoded; its load then refuses it.
  // Other formats are measured at their load, on the main thread.
  if (const std::optional<double> seconds = ReadWavSeconds(path); seconds && *seconds > kLongestSoundSeconds) {
    return decoded;
  }
  SDL_AudioSpec fileFormat{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV(path.c_str(), &fileFormat, &data, &length) == nullptr) {
    return decoded;
  }
  decoded.soundFormat = CurrentTargetFormat();
  decoded.sound = Convert(fileFormat, data, length, decoded.soundFormat);
  SDL_FreeWAV(data);
  decoded.soundDecoded = !decoded.sound.empty();
  return decoded;
}

int CountSoundingPlays(int handle) {
  const Sound* sound = FindSound(handle);
  if (sound == nullptr) {
    return 0;
  }
  return static_cast<int>(std::count_if(sound->channels.begin(), sound->channels.end(), [](int channel) {
    return Mix_Playing(channel) != 0 && Mix_Paused(channel) == 0;
  }));
}

int StartSound() {
  auto& bank = GetSoundBank();
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  bool ready = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && OpenMixer() == 0;
  if (!ready) {
    ready = OpenMixerOnDummyDriver() == 0;
    if (ready) {
      std::fprintf(stderr, "Lumen Drift Zero: no audio device; running silent.\n");
    }
  }
  bank.audioOpen = ready;
  // A game that cannot play sound still runs; its loads simply fail.
  return 0;
}

void ShutdownSound() {
  auto& bank = GetSoundBank();
  if (bank.audioOpen) {
    Mix_HaltChannel(-1);
  }
  for (auto& [handle, sound] : bank.sounds) {
    Mix_FreeChunk(sound.chunk);
  }
  bank.sounds.clear();
  bank.channelsInUse = 0;
  if (bank.audioOpen) {
    Mix_CloseAudio();
    bank.audioOpen = false;
  }
  Mix_Quit();
}

}  // namespace internal
}  // namespace platform
