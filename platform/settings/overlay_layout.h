// Where the overlay's parts stand on the 1280x720 picture: drawn there, and
// found there again under the mouse.
#pragma once

#include <SDL.h>

namespace platform::internal::overlay_layout {

constexpr SDL_Rect kPanel{200, 20, 880, 680};
constexpr int kTextLeft = 240;           // labels
constexpr int kRowLeft = 220;            // a row's highlight and the mouse's reach
constexpr int kRowRight = 1060;
constexpr int kHeadingTop = 34;
constexpr int kControlsHeadingTop = 244;
constexpr int kNoteTop = 656;

// A value row: "<" before the value, ">" after it; clicking them steps the value.
constexpr int kLessLeft = 590;
constexpr int kValueLeft = 640;
constexpr int kMoreLeft = 1000;
constexpr int kArrowWidth = 40;

// A control's places: first key, second key, pad button.
constexpr int kPlaceLeft[] = {560, 720, 880};
constexpr int kPlaceWidth = 160;

// The row's top and height.
SDL_Rect RowRect(int row);
// A control row's place, as the highlight covers it.
SDL_Rect PlaceRect(int row, int place);

// What lies under a point of the picture: a row (-1 for none), the place in
// a control row (-1 on its label), and -1 or +1 on a value row's arrows.
struct Spot {
  int row = -1;
  int place = 0;
  int arrow = 0;
};
Spot SpotAt(int x, int y);

}  // namespace platform::internal::overlay_layout
