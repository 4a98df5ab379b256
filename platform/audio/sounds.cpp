// Sounds through SDL_mixer. Each sound is decoded at load and owns its own
// mixer channels, one per play buffer, so its plays never steal another
// sound's channel. Stopping pauses those channels; a later play that does not
// ask to start over resumes them where they stopped.
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

#include "platform/platform_internal.h"

namespace platform {
namespace {

constexpr int kDefaultPlayBuffers = 3;

struct Sound {
  Mix_Chunk* chunk = nullptr;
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

int OpenMixer() {
  return Mix_OpenAudioDevice(kMixRate, MIX_DEFAULT_FORMAT, kMixChannels, kMixBufferFrames, nullptr,
                             SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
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

}  // namespace

int LoadSound(const std::string& path, int playBuffers) {
  auto& bank = GetSoundBank();
  if (!bank.audioOpen) {
    return -1;
  }
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (chunk == nullptr) {
    return -1;
  }
  int buffers = playBuffers > 0 ? playBuffers : kDefaultPlayBuffers;
  Sound sound;
  sound.chunk = chunk;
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
  if (playType == kPlayWait) {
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
