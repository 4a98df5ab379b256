// Who calls the game's frames, one implementation a kind of host: the
// desktop's own loop (host_native.cpp, for Linux and Windows) or a browser
// page that hands control back to the page between frames. The build
// compiles the one for its target.
#pragma once

#include <functional>

namespace platform::host {

// Calls tick again and again until it returns false. The desktop paces the
// ticks to 60 a second on an absolute deadline and returns once tick has
// returned false; a page calls tick from its animation frames instead, and
// may return before (the program's end is then the page host's own).
void RunTicks(const std::function<bool()>& tick);

// Whether the platform may wait for the player or for time in place (a
// modal box, a sound played to its end): yes on the desktop, never in a page,
// which must get control back every frame.
bool CanWaitInPlace();

// Ends the program with the exit status, once every message shown has been confirmed.
[[noreturn]] void EndProgram(int status);

}  // namespace platform::host
