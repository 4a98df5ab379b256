// The two music loops and the sound effects of the game.
#pragma once

#include <string>
#include <vector>

struct NamedSound {
  std::string name;
  std::vector<double> samples;
};

// Loops whose last bar flows into their first: "opening" and "main1-1".
std::vector<double> ComposeTitleTheme();
std::vector<double> ComposeStageTheme();

// One-shot effects, each starting and ending in silence.
std::vector<NamedSound> MakeSoundEffects();
