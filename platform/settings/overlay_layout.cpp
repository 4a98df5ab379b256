/*
 * Computes the rectangles of rows and places, and searches the same rectangles for the one under a
 * point. RowRect is the base of both: PlaceRect takes its top and height from it, and SpotAt tries
 * every row through it. A change to the constants therefore moves the drawing and the mouse's
 * reach together.
 */
#include "platform/settings/overlay_layout.h"

#include "platform/settings/overlay_menu.h"

namespace platform::internal::overlay_layout {
namespace {

// Five value rows, ten controls and two last rows fill the panel at 30 pixels a row.
constexpr int kValueRowsTop = 90;
constexpr int kValueRowHeight = 30;
// The ten controls end at 274 + 10 * 30 = 574, and the two last rows run from 586 to 646, just
// above the note at 656.
constexpr int kControlRowsTop = 274;
constexpr int kControlRowHeight = 30;
constexpr int kLastRowsTop = 586;

bool Inside(const SDL_Rect& rect, int x, int y) {
  // The right and bottom edges are outside, so a point on the border of two rows belongs to one: y
  // = 120 is row 1, not row 0.
  return x >= rect.x && x < rect.x + rect.w && y >= rect.y && y < rect.y + rect.h;
}

}  // namespace

SDL_Rect RowRect(int row) {
  // Relies on the row numbers running from value rows through controls to the last rows.
  if (row < menu_row::kFirstControl) {
    return {kRowLeft, kValueRowsTop + kValueRowHeight * row, kRowRight - kRowLeft, kValueRowHeight};
  }
  if (IsControlRow(row)) {
    return {kRowLeft, kControlRowsTop + kControlRowHeight * (row - menu_row::kFirstControl), kRowRight - kRowLeft,
            kControlRowHeight};
  }
  return {kRowLeft, kLastRowsTop + kValueRowHeight * (row - menu_row::kDefaults), kRowRight - kRowLeft,
          kValueRowHeight};
}

SDL_Rect PlaceRect(int row, int place) {
  const SDL_Rect rowRect = RowRect(row);
  return {kPlaceLeft[place], rowRect.y, kPlaceWidth, rowRect.h};
}

Spot SpotAt(int x, int y) {
  for (int row = 0; row < menu_row::kCount; ++row) {
    if (!Inside(RowRect(row), x, y)) {
      continue;
    }
    // Place starts at -1 in a control row, which remains if the point is on the label; other rows
    // have no places and report 0.
    Spot spot{row, IsControlRow(row) ? -1 : 0, 0};
    for (int place = 0; place < kPlaces && IsControlRow(row); ++place) {
      if (Inside(PlaceRect(row, place), x, y)) {
        spot.place = place;
      }
    }
    if (row < menu_row::kFirstControl) {
      // x from 590 to 629 is the left arrow and from 1000 to 1039 the right one.
      spot.arrow = x >= kLessLeft && x < kLessLeft + kArrowWidth ? -1 : x >= kMoreLeft && x < kMoreLeft + kArrowWidth ? +1 : 0;
    }
    return spot;
  }
  return {};
}

}  // namespace platform::internal::overlay_layout
