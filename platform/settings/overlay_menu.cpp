/*
 * Runs the settings menu as a small state machine without drawing or saving anything. Take moves
 * the row, steps values and closes the menu; choosing a control row starts a wait, which TakeKey
 * or TakeButton ends with a binding, a refusal or a cancel. While waiting, neither Take nor Point
 * can move the row, so the row still names the game key being bound when the press arrives. The
 * note tells the player the outcome of the last step.
 */
#include "platform/settings/overlay_menu.h"

#include <algorithm>

#include "platform/settings/key_names.h"
#include "platform/system/host.h"

namespace platform::internal {
namespace {

// The space after each pair of arrows also ends the hex escape: without it, the "c" of "change"
// would be read as another hex digit.
constexpr const char* kKeysNote = "\xE2\x86\x91\xE2\x86\x93 row    \xE2\x86\x90\xE2\x86\x92 change    Z / Enter: choose    X / Esc / F1: close";

// auto -> software -> gpu -> auto, or backwards.
RendererSetting StepRenderer(RendererSetting setting, int step) {
  constexpr int kChoices = 3;
  // Adding kChoices keeps the remainder from going negative: one step back from auto is (0 - 1 +
  // 3) % 3 = 2, gpu.
  return static_cast<RendererSetting>((static_cast<int>(setting) + step + kChoices) % kChoices);
}

std::string GameKeyLabel(int gameKey) {
  return kGameKeys[gameKey].label;
}

// Skips empty places, so one key gives "Z", two give "Z, Space" and none gives an empty text. It
// shares its signature with ButtonOf so that BoundNote can take either.
std::string KeysOf(const Bindings& bindings, int gameKey) {
  std::string text;
  for (SDL_Scancode key : bindings.keys[gameKey]) {
    if (key != SDL_SCANCODE_UNKNOWN) {
      text += (text.empty() ? "" : ", ") + KeyName(key);
    }
  }
  return text;
}

std::string ButtonOf(const Bindings& bindings, int gameKey) {
  const SDL_GameControllerButton button = bindings.buttons[gameKey];
  return button == SDL_CONTROLLER_BUTTON_INVALID ? "no button" : ButtonLabel(button);
}

// "Z: choose = Space", and the game key that gave it up with what it has now.
std::string BoundNote(const Bindings& bindings, int gameKey, int gaveUp,
                      std::string (*show)(const Bindings&, int)) {
  std::string note = GameKeyLabel(gameKey) + " = " + show(bindings, gameKey);
  // Call this after binding, with the owner from before it. If Z and X each have one key and swap
  // them, both are named with their new keys; a key that had no owner (-1) or already belonged to
  // this game key adds nothing.
  if (gaveUp >= 0 && gaveUp != gameKey) {
    note += "    " + GameKeyLabel(gaveUp) + " = " + show(bindings, gaveUp);
  }
  return note;
}

}  // namespace

bool IsControlRow(int row) {
  return row >= menu_row::kFirstControl && row < menu_row::kFirstControl + kGameKeyCount;
}

// The largest scale is held to at least 1, since Change clamps between 1 and it and Choose divides
// by it.
SettingsMenu::SettingsMenu(Settings& settings, int largestWindowScale)
    : settings(settings), largestWindowScale(std::max(1, largestWindowScale)) {
  ShowKeysNote();
}

int SettingsMenu::WindowScale() const {
  // A stored 0 stands for the largest size. A stored 4 where only 2 fits counts as 2, but the
  // setting keeps its 4 until the player changes it.
  return settings.windowScale == 0 ? largestWindowScale : std::min(settings.windowScale, largestWindowScale);
}

void SettingsMenu::ShowKeysNote() {
  note = kKeysNote;
}

void SettingsMenu::Take(MenuInput input) {
  // During a wait, back cancels the wait instead of closing the menu, and all other input is
  // dropped.
  if (waiting != Waiting::kNothing) {
    if (input == MenuInput::kBack) {
      StopWaiting();
    }
    return;
  }
  // Reset before the switch, because Choose may put a note of its own in its place.
  ShowKeysNote();
  switch (input) {
    case MenuInput::kUp: Move(-1); break;
    case MenuInput::kDown: Move(+1); break;
    case MenuInput::kLeft: Change(-1); break;
    case MenuInput::kRight: Change(+1); break;
    case MenuInput::kChoose: Choose(); break;
    case MenuInput::kBack: open = false; break;
  }
}

bool IsRowShown(int row) {
  return row != menu_row::kWindowSize || host::HasWindowSizes();
}

void SettingsMenu::Move(int rows) {
  do {
    // Wraps at both ends: up from row 0 gives kCount - 1. The loop then passes over a hidden row
    // in the same direction.
    row = (row + rows + menu_row::kCount) % menu_row::kCount;
  } while (!IsRowShown(row));
}

void SettingsMenu::Change(int step) {
  switch (row) {
    case menu_row::kMusic:
      settings.musicVolume = std::clamp(settings.musicVolume + step * kVolumeStep, 0, kMaxVolume);
      break;
    case menu_row::kEffects:
      settings.effectsVolume = std::clamp(settings.effectsVolume + step * kVolumeStep, 0, kMaxVolume);
      break;
    case menu_row::kDisplay:
      settings.fullscreen = !settings.fullscreen;
      break;
    case menu_row::kWindowSize:
      // Steps from the size in effect, not the stored one: with 0 stored and 3 the largest, left
      // gives 2. It stops at the ends, unlike Choose.
      settings.windowScale = std::clamp(WindowScale() + step, 1, largestWindowScale);
      break;
    case menu_row::kRenderer:
      settings.renderer = StepRenderer(settings.renderer, step);
      break;
    default:
      if (IsControlRow(row)) {
        // On a control row, left and right move between the places and change no setting.
        place = std::clamp(place + step, 0, kPlaces - 1);
      }
      break;
  }
}

void SettingsMenu::Choose() {
  if (IsControlRow(row)) {
    // The place decides which device is awaited; a press from the other one is ignored until the
    // wait ends.
    const bool pad = place == kPadPlace;
    waiting = pad ? Waiting::kButton : Waiting::kKey;
    note = "Press the new " + std::string(pad ? "pad button" : "key") + " for " + GameKeyLabel(row - menu_row::kFirstControl) +
           (pad ? "    (Back: keep it)" : "    (F1: keep it)");
    return;
  }
  switch (row) {
    case menu_row::kDisplay:
      settings.fullscreen = !settings.fullscreen;
      break;
    case menu_row::kWindowSize:
      // Goes round: with 3 the largest, 1 gives 2, 2 gives 3, and 3 gives 3 % 3 + 1 = 1.
      settings.windowScale = WindowScale() % largestWindowScale + 1;
      break;
    case menu_row::kRenderer:
      settings.renderer = StepRenderer(settings.renderer, +1);
      break;
    case menu_row::kDefaults:
      // Replaces the whole of the settings, key and button bindings included.
      settings = Settings{};
      note = "Everything is back as it came.";
      break;
    case menu_row::kClose:
      open = false;
      break;
    default:
      break;
  }
}

void SettingsMenu::TakeKey(SDL_Scancode key) {
  if (waiting != Waiting::kKey) {
    return;
  }
  // Caught before BindKey, so F1 reads as a cancel and not as a reserved key.
  if (key == SDL_SCANCODE_F1) {
    StopWaiting();
    return;
  }
  const int gameKey = row - menu_row::kFirstControl;
  // Looked up before binding, since a swap changes who owns the key.
  const int owner = GameKeyOfKey(settings.bindings, key);
  switch (BindKey(settings.bindings, gameKey, place, key)) {
    case BindResult::kBound:
      note = BoundNote(settings.bindings, gameKey, owner, KeysOf);
      break;
    case BindResult::kReserved:
      note = KeyName(key) + " belongs to the settings or to fullscreen.";
      break;
    case BindResult::kRefused:
      note = KeyName(key) + " is the only key of " + GameKeyLabel(owner) + ": give it another first.";
      break;
  }
  // A reserved or refused key ends the wait too; the player must choose the place again to try
  // another.
  waiting = Waiting::kNothing;
}

void SettingsMenu::TakeButton(SDL_GameControllerButton button) {
  if (waiting != Waiting::kButton) {
    return;
  }
  if (button == SDL_CONTROLLER_BUTTON_BACK) {
    StopWaiting();
    return;
  }
  const int gameKey = row - menu_row::kFirstControl;
  // As with keys, the owner must be read before BindButton can move the button.
  const int owner = GameKeyOfButton(settings.bindings, button);
  switch (BindButton(settings.bindings, gameKey, button)) {
    case BindResult::kBound:
      note = BoundNote(settings.bindings, gameKey, owner, ButtonOf);
      break;
    case BindResult::kReserved:
      note = ButtonLabel(button) + " opens the settings.";
      break;
    case BindResult::kRefused:
      note = ButtonLabel(button) + " is the only button of " + GameKeyLabel(owner) + ": give it another first.";
      break;
  }
  waiting = Waiting::kNothing;
}

void SettingsMenu::StopWaiting() {
  waiting = Waiting::kNothing;
  note = "Nothing changed.";
}

void SettingsMenu::Point(int pointedRow, int pointedPlace) {
  if (waiting != Waiting::kNothing || pointedRow < 0 || pointedRow >= menu_row::kCount || !IsRowShown(pointedRow)) {
    return;
  }
  row = pointedRow;
  // Over a row's label the place is -1, which selects the row but keeps the place chosen before.
  if (IsControlRow(row) && pointedPlace >= 0) {
    place = std::clamp(pointedPlace, 0, kPlaces - 1);
  }
}

}  // namespace platform::internal
