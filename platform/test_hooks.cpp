// Switches and windows for tests and benchmarks; the game never calls these.
#include "platform/files/decode_ahead.h"
#include "platform/platform_internal.h"

namespace platform::test {

// The switch is only stored here, so it has to be set before Start() for the start to see it.
void UseHeadless() {
  internal::GetTestSwitches().headless = true;
}

void SetPacing(bool on) {
  internal::GetTestSwitches().pacing = on;
  // Dropping the schedule makes the next paced wait anchor at its own time, so ticks are not
  // measured from an anchor set before the switch.
  internal::ResetPacing();
}

void SetKey(int scanCode, bool down) {
  // Codes outside 0..255 are ignored, which keeps the index inside the table of injected keys.
  if (scanCode >= 0 && scanCode < 256) {
    internal::GetInput().injected[scanCode] = down;
  }
}

void SetMouseButtons(int buttons) {
  internal::GetInput().mouseInjected = buttons;
}

// Clears the injected state and also what was already gathered from keyboard, gamepads and left
// button, so no press leaks into the next test.
void ReleaseAllInput() {
  auto& input = internal::GetInput();
  input.injected.fill(false);
  input.keysDown.fill(false);
  for (auto& key : input.keyboard) {
    key.Clear();
  }
  for (auto& key : input.gamepads) {
    key.Clear();
  }
  input.mouseInjected = 0;
  input.mouseLeft.Clear();
}

// Zero is a valid frozen time: GetMilliseconds takes any value from 0 up as fixed and reads SDL's
// ticks only below that.
void FixMilliseconds(int ms) {
  internal::GetTestSwitches().fixedMilliseconds = ms;
}

void FixDateTime(const DateTime* dateTime) {
  auto& fixed = internal::GetTestSwitches().fixedDateTime;
  if (dateTime != nullptr) {
    // The value is copied, so the caller's DateTime may go away after the call.
    fixed = *dateTime;
  } else {
    fixed.reset();
  }
}

std::uint32_t ReadPixel(int x, int y) {
  // Outside the screen the result is 0, the same as a black pixel.
  if (x < 0 || y < 0 || x >= internal::kScreenWidth || y >= internal::kScreenHeight) {
    return 0;
  }
  return internal::ReadBackScreenRect(SDL_Rect{x, y, 1, 1}).front();
}

std::uint32_t BackScreenFormat() {
  Uint32 format = 0;
  SDL_QueryTexture(internal::GetVideo().backScreen, &format, nullptr, nullptr, nullptr);
  return format;
}

bool BackScreenDiffersFromShown() {
  auto& video = internal::GetVideo();
  internal::ComposePicture(video.backScreen);
  const bool differs = internal::ComposedMustBeShown();
  // Composing may leave another render target set, so the back screen is selected again before the
  // result is returned.
  SDL_SetRenderTarget(video.renderer, video.backScreen);
  return differs;
}

std::string PresentWay() {
  return internal::PresentWayDescription();
}

std::vector<std::uint32_t> ReadBackScreen() {
  return internal::ReadBackScreenRect(SDL_Rect{0, 0, internal::kScreenWidth, internal::kScreenHeight});
}

// This is the live list, not a snapshot: ClearSoundCalls empties it under a held reference.
const std::vector<SoundCall>& SoundCalls() {
  return internal::GetTestSwitches().soundCalls;
}

void ClearSoundCalls() {
  internal::GetTestSwitches().soundCalls.clear();
}

int SoundingPlaysOf(int handle) {
  return internal::CountSoundingPlays(handle);
}

void UseSettingsFolder(const std::string& folder) {
  internal::GetTestSwitches().settingsFolder = folder;
}

void WaitUntilDecodedAhead() { internal::WaitUntilDecodedAhead(); }

int CountLoadsDecodedAhead() { return internal::CountDecodedAheadTaken(); }

bool DecodingAheadWaitsForVideoStart() { return internal::WorkersWaitForVideoStart(); }

void StopDecodingAhead() { internal::StopDecodingAhead(); }

void RequestQuit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}

bool TapKeyInWindow(int scanCode) {
  // The mapping runs from SDL scancode to DirectInput code, so the reverse is found by trying each
  // scancode; the first match wins.
  for (int key = 0; key < SDL_NUM_SCANCODES; ++key) {
    const auto scancode = static_cast<SDL_Scancode>(key);
    if (internal::DirectInputCodeOf(scancode) != scanCode) {
      continue;
    }
    // Press goes into the queue before release, so the handler meets them in the order a real tap
    // gives.
    for (const bool down : {true, false}) {
      SDL_Event event{};
      event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
      event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
      event.key.keysym.scancode = scancode;
      SDL_PushEvent(&event);
    }
    return true;
  }
  return false;
}

}  // namespace platform::test
