// How loud each play is: a sound played in a loop is music, a sound played
// once (or played and waited for) an effect, each at the player's volume. A
// changed volume reaches the plays already sounding at once.
#include <SDL_mixer.h>

#include <array>
#include <cstdint>

#include "platform/platform_internal.h"

namespace platform::internal {
namespace {

// What a channel last played; it keeps that play's volume until the next.
enum class Kind : std::uint8_t { kNothing, kMusic, kEffect };

// Our sounds have three channels each: a few dozen in all. A fixed table
// keeps plays free of allocation; a channel past it keeps the volume it
// started with until its next play.
constexpr int kTrackedChannels = 1024;

std::array<Kind, kTrackedChannels>& ChannelKinds() {
  static std::array<Kind, kTrackedChannels> kinds{};
  return kinds;
}

int MixerVolume(Kind kind) {
  const Settings& settings = GetSettings();
  const int volume = kind == Kind::kMusic ? settings.musicVolume : settings.effectsVolume;
  return volume * MIX_MAX_VOLUME / kMaxVolume;
}

}  // namespace

void SetPlayVolume(int channel, int playType) {
  const Kind kind = playType == kPlayLoop ? Kind::kMusic : Kind::kEffect;
  if (channel >= 0 && channel < kTrackedChannels) {
    ChannelKinds()[channel] = kind;
  }
  Mix_Volume(channel, MixerVolume(kind));
}

void ApplyVolumes() {
  for (int channel = 0; channel < kTrackedChannels; ++channel) {
    const Kind kind = ChannelKinds()[channel];
    if (kind != Kind::kNothing) {
      Mix_Volume(channel, MixerVolume(kind));
    }
  }
}

}  // namespace platform::internal
