// What the platform's pieces share among themselves: the window, the renderer
// and its back screen, the draw state, the input state and the test switches.
// Nothing outside platform/ includes this.
#pragma once

#include <SDL.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/input/press_history.h"
#include "platform/test_hooks.h"

namespace platform::internal {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;

struct Video {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* backScreen = nullptr;  // persistent: nothing ever clears it between frames
  bool started = false;
  std::string title = "Lumen Drift Zero";
  int backgroundColor = 0;
};

struct DrawState {
  bool blending = false;
  int alpha = 255;                                // 0..255, meaningful while blending
  std::optional<int> transparentColor;          // keyed out of pictures loaded after it was set
  int defaultFontType = 1;                      // the default font is edged unless told otherwise
};

struct Input {
  std::array<PressHistory, 256> keyboard{};     // by DirectInput scan code, from key events
  std::array<PressHistory, 256> gamepads{};     // the keys that pad buttons and sticks stand for
  std::array<bool, 256> injected{};             // pressed by tests
  PressHistory mouseLeft;
  int mouseInjected = 0;
  bool quitRequested = false;
};

struct TestSwitches {
  bool headless = false;
  bool pacing = true;
  int fixedMilliseconds = -1;
  std::optional<DateTime> fixedDateTime;
  std::vector<test::SoundCall> soundCalls;
};

Video& GetVideo();
DrawState& GetDrawState();
Input& GetInput();
TestSwitches& GetTestSwitches();

// ---- colour and blend helpers (blend.cpp) -----------------------------------
SDL_Color ToSdlColor(int color, Uint8 alpha);
// The alpha every draw is made with now: 255 unless alpha blending is on.
Uint8 CurrentAlpha();
// Sets the renderer's draw colour and blend mode for shapes in the given colour.
void PrepareShapeColor(int color);
// Alpha mod and blend mode for a texture; opaque textures skip blending when they can.
void PrepareTexture(SDL_Texture* texture, bool textureHasAlpha);

// ---- pieces each subsystem brings up and tears down ------------------------------
int StartText();                   // TTF_Init, default font
void ShutdownText();
int StartSound();                  // mixer, falling back to the dummy audio driver
void ShutdownSound();
// Channels of the sound that are playing and not paused; 0 for an unknown handle.
int CountSoundingPlays(int handle);
void StartGamepads();               // controller support and the extra mapping file; never fails the start
void ShutdownGamepads();
// Pads plugged in and out, their buttons and sticks; true when the event was theirs alone.
bool HandleGamepadEvent(const SDL_Event& event);
void ReleaseImages();
void CloseAllTextFiles();
void ShowWindowIcon();             // resource/icon's picture on the window, when it is there

// ---- pacing (pacing.cpp) ---------------------------------------------------------
void WaitForNextTick();
void ResetPacing();

// ---- keys (key_translation.cpp) -------------------------------------------------
// The DirectInput scan code of an SDL scancode, or -1 for keys that have none.
int DirectInputCodeOf(SDL_Scancode scancode);

// ---- fullscreen and the desktop (fullscreen.cpp, cursor_autohide.cpp, window_scale.cpp)
// Takes F11 and Alt+Enter (toggling fullscreen) and watches the mouse; true
// when the event must not reach the key state.
bool HandleFullscreenEvent(const SDL_Event& event);
void NoteCursorActivity();         // the mouse moved or the window changed: show the cursor
void HideIdleCursor();             // once a frame: hide a cursor resting in fullscreen
SDL_Point OpeningWindowSize();     // the largest whole multiple of 1280x720 the desktop fits
// Flip's present for a window holding the back screen a whole number of
// times; false (nothing shown) for any other size or renderer.
bool PresentByWholeFactor(const SDL_Rect& destination);

// Reads back the back screen as 0xRRGGBB, row by row.
std::vector<std::uint32_t> ReadBackScreenRect(const SDL_Rect& rect);

}  // namespace platform::internal
