// The settings overlay is a state of the frame's pass: F1 or a pad's Back
// opens it, and while it is open each pass's messages are its own and the
// game's frame stands still, so no timer of the game moves and no key
// pressed in it reaches the game. Keys held when it opens are let go, as when
// the window loses the focus. It is drawn over a dimmed copy of the back
// screen, which itself is never touched (slow motion's trails live in it).
#include <array>
#include <optional>

#include <SDL.h>

#include "platform/input/gamepad_mapping.h"
#include "platform/platform_internal.h"
#include "platform/settings/overlay_draw.h"
#include "platform/settings/overlay_layout.h"
#include "platform/settings/overlay_menu.h"

namespace platform::internal {
namespace {

// Without input the picture is still renewed now and then (a pad plugged in, an exposed window).
constexpr int kIdleRedrawMilliseconds = 250;

std::optional<MenuInput> InputOfKey(SDL_Scancode key) {
  switch (key) {
    case SDL_SCANCODE_UP: return MenuInput::kUp;
    case SDL_SCANCODE_DOWN: return MenuInput::kDown;
    case SDL_SCANCODE_LEFT: return MenuInput::kLeft;
    case SDL_SCANCODE_RIGHT: return MenuInput::kRight;
    case SDL_SCANCODE_Z:
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
    case SDL_SCANCODE_SPACE: return MenuInput::kChoose;
    case SDL_SCANCODE_X:
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_BACKSPACE:
    case SDL_SCANCODE_F1: return MenuInput::kBack;
    default: return std::nullopt;
  }
}

std::optional<MenuInput> InputOfButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return MenuInput::kUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return MenuInput::kDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return MenuInput::kLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return MenuInput::kRight;
    case SDL_CONTROLLER_BUTTON_A:
    case SDL_CONTROLLER_BUTTON_START: return MenuInput::kChoose;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK: return MenuInput::kBack;
    default: return std::nullopt;
  }
}

// Puts what the player changed into effect, and into the file.
void Apply(const Settings& before, const SettingsMenu& menu) {
  const Settings& now = GetSettings();
  if (now == before) {
    return;
  }
  if (now.musicVolume != before.musicVolume || now.effectsVolume != before.effectsVolume) {
    ApplyVolumes();
  }
  if (now.fullscreen != before.fullscreen) {
    SetFullscreen(now.fullscreen);
  }
  if (now.windowScale != before.windowScale) {
    SetWindowedSize(menu.WindowScale());
  }
  if (now.renderer != before.renderer) {
    StartPresenting();
  }
  SaveSettings();
}

// The game's blend state stays as the game left it.
class KeptDrawState {
 public:
  KeptDrawState() : kept(GetDrawState()) { SetBlendMode(kBlendNone, 0); }
  ~KeptDrawState() { GetDrawState() = kept; }
  KeptDrawState(const KeptDrawState&) = delete;
  KeptDrawState& operator=(const KeptDrawState&) = delete;

 private:
  DrawState kept;
};

class Session {
 public:
  Session() : menu(GetSettings(), LargestWindowScale()) {}

  bool Open() const { return menu.Open() && !GetInput().quitRequested; }

  void Take(const SDL_Event& event) {
    // F11 and Alt+Enter switch fullscreen here too, and keep the choice themselves.
    if (HandleFullscreenEvent(event)) {
      return;
    }
    const Settings before = GetSettings();
    Dispatch(event);
    Apply(before, menu);
  }

  void Draw() {
    KeptDrawState keptDrawState;
    auto& video = GetVideo();
    if (video.overlayScreen == nullptr) {
      video.overlayScreen = SDL_CreateTexture(video.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                              kScreenWidth, kScreenHeight);
    }
    if (video.overlayScreen == nullptr) {
      return;
    }
    SDL_SetRenderTarget(video.renderer, video.overlayScreen);
    SDL_RenderCopy(video.renderer, video.backScreen, nullptr, nullptr);
    DrawSettingsOverlay(menu, GetSettings());
    PresentPicture(video.overlayScreen);
    SDL_SetRenderTarget(video.renderer, video.backScreen);
  }

 private:
  void Dispatch(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        GetInput().quitRequested = true;
        break;
      case SDL_KEYDOWN:
        if (event.key.repeat == 0) {
          OnKey(event.key.keysym.scancode);
        }
        break;
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_CONTROLLERDEVICEREMOVED:
        HandleGamepadEvent(event);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
        OnButton(event.cbutton.button);
        break;
      case SDL_CONTROLLERAXISMOTION:
        OnAxis(event.caxis);
        break;
      case SDL_MOUSEMOTION:
        OnMouseMove(event.motion.x, event.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
          OnClick(event.button.x, event.button.y);
        }
        break;
      case SDL_MOUSEWHEEL:
        if (event.wheel.y != 0) {
          menu.Take(event.wheel.y > 0 ? MenuInput::kRight : MenuInput::kLeft);
        }
        break;
      default:
        break;
    }
  }

  void OnKey(SDL_Scancode key) {
    if (menu.WaitingFor() == SettingsMenu::Waiting::kKey) {
      menu.TakeKey(key);
    } else if (const auto input = InputOfKey(key)) {
      menu.Take(*input);
    }
  }

  void OnButton(Uint8 button) {
    if (menu.WaitingFor() == SettingsMenu::Waiting::kButton) {
      menu.TakeButton(static_cast<SDL_GameControllerButton>(button));
    } else if (const auto input = InputOfButton(button)) {
      menu.Take(*input);
    }
  }

  // The left stick walks the menu as the d-pad does, with the same hysteresis the game has.
  void OnAxis(const SDL_ControllerAxisEvent& event) {
    if (event.axis != SDL_CONTROLLER_AXIS_LEFTX && event.axis != SDL_CONTROLLER_AXIS_LEFTY) {
      return;
    }
    const bool vertical = event.axis == SDL_CONTROLLER_AXIS_LEFTY;
    for (int direction : {-1, +1}) {
      bool& pushed = stickPushed[vertical ? 1 : 0][direction > 0 ? 1 : 0];
      const bool was = pushed;
      pushed = StaysPushed(pushed, event.value * direction);
      if (pushed && !was) {
        menu.Take(vertical ? (direction < 0 ? MenuInput::kUp : MenuInput::kDown)
                           : (direction < 0 ? MenuInput::kLeft : MenuInput::kRight));
      }
    }
  }

  overlay_layout::Spot SpotAt(int windowX, int windowY) const {
    const SDL_Rect picture = PictureRectInWindow();
    if (picture.w <= 0 || picture.h <= 0) {
      return {};
    }
    return overlay_layout::SpotAt((windowX - picture.x) * kScreenWidth / picture.w,
                                  (windowY - picture.y) * kScreenHeight / picture.h);
  }

  void OnMouseMove(int x, int y) {
    const overlay_layout::Spot spot = SpotAt(x, y);
    if (spot.row >= 0) {
      menu.Point(spot.row, spot.place);
    }
  }

  void OnClick(int x, int y) {
    if (menu.WaitingFor() != SettingsMenu::Waiting::kNothing) {
      menu.StopWaiting();
      return;
    }
    const overlay_layout::Spot spot = SpotAt(x, y);
    if (spot.row < 0 || (IsControlRow(spot.row) && spot.place < 0)) {
      return;
    }
    menu.Point(spot.row, spot.place);
    menu.Take(spot.arrow < 0 ? MenuInput::kLeft : spot.arrow > 0 ? MenuInput::kRight : MenuInput::kChoose);
  }

  SettingsMenu menu;
  std::array<std::array<bool, 2>, 2> stickPushed{};   // [horizontal, vertical][towards -, towards +]
};

std::optional<Session>& OpenSession() {
  static std::optional<Session> session;
  return session;
}

// When the overlay's picture was last renewed, by SDL's clock.
Uint32& LastDrawn() {
  static Uint32 at = 0;
  return at;
}

bool& ChangedSinceDrawn() {
  static bool changed = false;
  return changed;
}

void DrawSession() {
  OpenSession()->Draw();
  LastDrawn() = SDL_GetTicks();
  ChangedSinceDrawn() = false;
}

void OpenSettingsOverlay() {
  ForgetKeyboard();
  ForgetHeldPads();
  NoteCursorActivity();
  OpenSession().emplace();
  DrawSession();
}

}  // namespace

bool HandleSettingsEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (event.key.keysym.scancode != SDL_SCANCODE_F1) {
        return false;
      }
      if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
        OpenSettingsOverlay();
      }
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (event.cbutton.button != SDL_CONTROLLER_BUTTON_BACK) {
        return false;
      }
      if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        OpenSettingsOverlay();
      }
      return true;
    default:
      return false;
  }
}

bool IsSettingsOverlayOpen() { return OpenSession().has_value(); }

void TakeSettingsOverlayEvent(const SDL_Event& event) {
  std::optional<Session>& session = OpenSession();
  if (!session) {
    return;
  }
  session->Take(event);
  ChangedSinceDrawn() = true;
  if (!session->Open()) {
    // The window shows the overlay until the game's next flip shows the game.
    session.reset();
  }
}

// Drawn again after what the player did, and every little while without.
void RenewSettingsOverlay() {
  if (!OpenSession()) {
    return;
  }
  if (ChangedSinceDrawn() || SDL_GetTicks() - LastDrawn() >= kIdleRedrawMilliseconds) {
    DrawSession();
  }
}

}  // namespace platform::internal
