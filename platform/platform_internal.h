// What the platform's pieces share among themselves: the window, the renderer
// and its back screen, the draw state, the input state, the player's settings
// and the test switches.
// Nothing outside platform/ includes this.
#pragma once

#include <SDL.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/input/press_history.h"
#include "platform/settings/settings.h"
#include "platform/test_hooks.h"
#include "platform/window/picture_change.h"
#include "platform/window/present.h"

namespace platform::internal {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;

struct Video {
  SDL_Window* window = nullptr;
  SDL_Surface* composed = nullptr;   // 1280x720 in memory: the software renderer's own output
  SDL_Renderer* renderer = nullptr;  // SDL's software renderer on `composed`; every draw goes through it
  std::unique_ptr<Presenter> presenter;   // how `composed` reaches the window
  PictureChange change;                   // whether it needs to
  SDL_Texture* backScreen = nullptr;  // persistent: nothing ever clears it between frames
  SDL_Texture* overlayScreen = nullptr;  // the settings overlay is drawn here, never on the back screen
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
  std::array<bool, SDL_NUM_SCANCODES> keysDown{};   // keyboard keys held, by SDL scancode
  int padStartKey = 0x01;                       // what the pad's Start stands for now; Esc until told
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
  std::optional<std::string> settingsFolder;    // where tests keep a settings file; headless tests have none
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
// Every pad seen as let go, until its buttons and sticks move again.
void ForgetHeldPads();
// From now on the pad's Start stands for this DirectInput code.
void SetPadStartCode(int code);
void ReleaseImages();
// SDL_image's decoders, started once under a lock (workers decode too); the formats it has.
int StartPictureFormats();
void StopPictureFormats();
void CloseAllTextFiles();
void ShowWindowIcon();             // resource/icon's picture on the window, when it is there

// ---- pacing (pacing.cpp) and the host's ticks (frame_ticks.cpp) ------------------
void WaitForNextTick();
void ResetPacing();
// Flip says it showed a frame: the tick it belongs to is done.
void NoteFlipped();
// Passes until one flips or is held, at most kMostPassesPerTick; false once pass returned false.
bool RunTick(const std::function<bool()>& pass);

// ---- keys (key_translation.cpp, bound_keys.cpp) ---------------------------------
// The DirectInput scan code of an SDL scancode, or -1 for keys that have none.
int DirectInputCodeOf(SDL_Scancode scancode);
// A keyboard key went down or up; it reaches the key state as the player bound it.
void FeedKey(SDL_Scancode key, bool down);
// Every keyboard key and the mouse seen as let go.
void ForgetKeyboard();

// ---- volumes (volumes.cpp) --------------------------------------------------------
// Sets the channel's volume for a play of this type, just before it starts.
void SetPlayVolume(int channel, int playType);
// The player changed a volume: every channel that has played takes it at once.
void ApplyVolumes();

// ---- the settings overlay (settings/overlay_pass.cpp) -----------------------------
// Takes F1 and the pads' Back; a fresh press opens the overlay. True when the
// event must not reach the game.
bool HandleSettingsEvent(const SDL_Event& event);
// While it is open every event is the overlay's, and each pass renews its picture.
bool IsSettingsOverlayOpen();
void TakeSettingsOverlayEvent(const SDL_Event& event);
void RenewSettingsOverlay();

// ---- a message drawn in the window (messages/window_message_box.cpp) ----------------
// While one is up every event is the message's, and each pass renews its picture.
bool IsMessageInWindowUp();
void TakeMessageEvent(const SDL_Event& event);
void RenewMessageInWindow();

// ---- fullscreen and the desktop (fullscreen.cpp, cursor_autohide.cpp, window_scale.cpp)
// Takes F11 and Alt+Enter (toggling fullscreen) and watches the mouse; true
// when the event must not reach the key state.
bool HandleFullscreenEvent(const SDL_Event& event);
void NoteCursorActivity();         // the mouse moved or the window changed: show the cursor
void HideIdleCursor();             // once a frame: hide a cursor resting in fullscreen
SDL_Point OpeningWindowSize();     // the player's multiple of 1280x720, or the largest the desktop fits
int LargestWindowScale();          // how many times 1280x720 fits the desktop, at least 1
void SetFullscreen(bool on);
// The window's size as a multiple of 1280x720: at once in a window, on leaving fullscreen otherwise.
void SetWindowedSize(int scale);
// Where a 1280x720 picture lands in the window now, its aspect kept, and showing one there.
SDL_Rect PictureRectInWindow();
void PresentPicture(SDL_Texture* picture);
// Copies the picture into `composed`, as a present does first; leaves the target there.
void ComposePicture(SDL_Texture* picture);

// ---- presenting (window/presenting.cpp) -------------------------------------------
// Picks the present way by the player's setting (again when it changed).
void StartPresenting();
void StopPresenting();
// Shows `composed` in the window when it differs from the picture shown last.
void ShowComposed();
// Whether ShowComposed would show `composed` now.
bool ComposedMustBeShown();
// The window's drawable size in pixels.
SDL_Point WindowOutputSize();
// "software", or the GPU renderer and its device.
std::string PresentWayDescription();

// Reads back the back screen as 0xRRGGBB, row by row.
std::vector<std::uint32_t> ReadBackScreenRect(const SDL_Rect& rect);

}  // namespace platform::internal
