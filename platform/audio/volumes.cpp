// How loud each play is: a sound played in a loop is music, a sound played
// once (or played and waited for) an effect, each at the player's volume. A
// changed volume reaches the plays already sounding at once.
#include <SDL_mixer.h>

#include <map>

#include "platform/platform_internal.h"

namespace platform::internal {
namespace {

// Which channels last played music; a channel keeps its volume until the next play on it.
std::map<int, bool>& MusicChannels() {
  static std::map<int, bool> channels;
  return channels;
}

int MixerVolume(bool music) {
  const Settings& settings = GetSettings();
  const int volume = music ? settings.musicVolume : settings.effectsVolume;
  return volume * MIX_MAX_VOLUME / kMaxVolume;
}

}  // namespace

void SetPlayVolume(int channel, int playType) {
  const bool music = playType == kPlayLoop;
  MusicChannels()[channel] = music;
  Mix_Volume(channel, MixerVolume(music));
}

void ApplyVolumes() {
  for (const auto& [channel, music] : MusicChannels()) {
    Mix_Volume(channel, MixerVolume(music));
  }
}

}  // namespace platform::internal
