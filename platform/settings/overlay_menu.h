// The settings overlay as a list the player walks: up and down go from row
// to row, left and right change a row's value (or, on a control's row, go
// between its two keys and its pad button), choose acts on the row, and back
// closes the overlay. A control's key or button is changed by choosing it and
// pressing the new one. The menu changes the settings it is given in place.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/settings/settings.h"

namespace platform::internal {

enum class MenuInput { kUp, kDown, kLeft, kRight, kChoose, kBack };

// Rows from top to bottom; the controls have one row each, in kGameKeys' order.
namespace menu_row {
constexpr int kMusic = 0;
constexpr int kEffects = 1;
constexpr int kDisplay = 2;
constexpr int kWindowSize = 3;
constexpr int kRenderer = 4;
constexpr int kFirstControl = 5;
constexpr int kDefaults = kFirstControl + kGameKeyCount;
constexpr int kClose = kDefaults + 1;
constexpr int kCount = kClose + 1;
}  // namespace menu_row

// A control row's places: its first and second keyboard key, its pad button.
constexpr int kPadPlace = kKeysPerGameKey;
constexpr int kPlaces = kPadPlace + 1;

bool IsControlRow(int row);
// Whether this system shows the row (a page has no window size to pick).
bool IsRowShown(int row);

class SettingsMenu {
 public:
  enum class Waiting { kNothing, kKey, kButton };

  // `largestWindowScale`: how many times 1280x720 the desktop holds.
  SettingsMenu(Settings& settings, int largestWindowScale);

  void Take(MenuInput input);
  // While waiting for a key: F1 leaves the control as it was, any other key is bound.
  void TakeKey(SDL_Scancode key);
  // While waiting for a button: Back leaves the control as it was, any other button is bound.
  void TakeButton(SDL_GameControllerButton button);
  // Stops waiting and leaves the control as it was.
  void StopWaiting();
  // The mouse rests on a row, and on a place of a control's row (-1: on none).
  void Point(int row, int place);

  bool Open() const { return open; }
  int Row() const { return row; }
  int Place() const { return place; }
  Waiting WaitingFor() const { return waiting; }
  // A line for the player: what the keys do, what is awaited, or what just happened.
  const std::string& Note() const { return note; }
  // The window's size as shown: the chosen multiple, or the largest when none was chosen.
  int WindowScale() const;

 private:
  void Move(int rows);
  void Change(int step);
  void Choose();
  void ShowKeysNote();

  Settings& settings;
  int largestWindowScale = 1;
  int row = 0;
  int place = 0;
  bool open = true;
  Waiting waiting = Waiting::kNothing;
  std::string note;
};

}  // namespace platform::internal
