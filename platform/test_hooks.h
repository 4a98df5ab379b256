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
// Pacing on (default): the host waits for the next 1/60 s tick after each tick of
// RunFrames; off, the next tick starts at once.
void SetPacing(bool on);

// Injected input is merged into what the keyboard and mouse report.
void SetKey(int scanCode, bool down);
void SetMouseButtons(int buttons);
void ReleaseAllInput();

// A virtual gamepad in SDL's standard controller layout, plugged in as a
// player would plug one in; it shows up at the next ProcessMessages. Buttons
// and axes are numbered as SDL_GameControllerButton and SDL_GameControllerAxis;
// sticks take -32768..32767, triggers 0..32767. New values arrive with the next
// ProcessMessages. One pad at a time; false when SDL refused.
bool AttachVirtualPad();
void SetPadButton(int button, bool down);
void SetPadAxis(int axis, int value);
void DetachVirtualPad();
// The joystick instance id the pad's events carry, or -1.
int VirtualPadId();

// A fixed clock and date; pass a negative value / nullptr to return to the real ones.
void FixMilliseconds(int ms);
void FixDateTime(const DateTime* dateTime);

// The back screen as 0xRRGGBB.
std::uint32_t ReadPixel(int x, int y);
std::vector<std::uint32_t> ReadBackScreen();   // 1280 * 720, row by row
// The back screen's pixel layout (an SDL_PIXELFORMAT_...).
std::uint32_t BackScreenFormat();
// What a flip does first to learn whether the picture changed: the back
// screen copied out and compared with the picture shown last; true when it
// differs. The back screen stays the drawing target.
bool BackScreenDiffersFromShown();
// How the window is presented: "software", or the GPU renderer and its device.
std::string PresentWay();

// Every play and stop the sound layer was asked for, in order.
struct SoundCall {
  enum Kind { kPlay, kStop } kind;
  int handle;
  int playType;
  int fromStart;
};
const std::vector<SoundCall>& SoundCalls();
void ClearSoundCalls();
// How many plays of the sound are sounding now (paused ones not counted).
int SoundingPlaysOf(int handle);

// Until the decode workers have decoded every file they may begin; then how
// many of the loads so far took a worker's result instead of decoding.
void WaitUntilDecodedAhead();
int CountLoadsDecodedAhead();
// Whether decoding ahead waits for SDL's video start (builds whose allocator
// does not survive a fork), or overlaps it.
bool DecodingAheadWaitsForVideoStart();
// Stops the decode workers and lets their results go, as Shutdown does: a
// test that forks (death tests) must not leave them waiting.
void StopDecodingAhead();

// Ask the window to close, as the user would.
void RequestQuit();
// The key of this DirectInput scan code pressed and let go on the keyboard,
// as events the next ProcessMessages takes (F1 opens the settings overlay);
// false for a code no key has.
bool TapKeyInWindow(int scanCode);

// The folder the settings file is read from (at Start()) and written to.
// Headless tests have none unless they name one; "" turns it off again.
void UseSettingsFolder(const std::string& folder);

}  // namespace platform::test
