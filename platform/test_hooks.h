// Hooks for tests and benchmarks only: the game never calls these and takes
// no option that reaches them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform::test {

// Before Start(): no display, SDL's dummy video and audio drivers, software rendering.
void UseHeadless();
// Pacing on (default) waits for the next 1/60 s tick in Flip; off returns at once.
void SetPacing(bool on);

// Injected input is merged into what the keyboard and mouse report.
void SetKey(int scanCode, bool down);
void SetMouseButtons(int buttons);
void ReleaseAllInput();

// A fixed clock and date; pass a negative value / nullptr to return to the real ones.
void FixMilliseconds(int ms);
void FixDateTime(const DateTime* dateTime);

// The back screen as 0xRRGGBB.
std::uint32_t ReadPixel(int x, int y);
std::vector<std::uint32_t> ReadBackScreen();   // 1280 * 720, row by row

// Every play and stop the sound layer was asked for, in order.
struct SoundCall {
  enum Kind { kPlay, kStop } kind;
  int handle;
  int playType;
  int fromStart;
};
const std::vector<SoundCall>& SoundCalls();
void ClearSoundCalls();

// Ask the window to close, as the user would.
void RequestQuit();

}  // namespace platform::test
