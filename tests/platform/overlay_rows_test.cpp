// The settings walk only the rows this system shows: every row on the
// desktop; in a page, whose canvas the page sizes, all but the window size.
#include <gtest/gtest.h>

#include <set>

#include "platform/settings/overlay_menu.h"
#include "platform/system/host.h"

namespace {

using platform::internal::MenuInput;
using platform::internal::Settings;
using platform::internal::SettingsMenu;
namespace menu_row = platform::internal::menu_row;

TEST(OverlayRows, GoingDownOrUpVisitsEveryShownRowOnceAndNoOther) {
  const bool windowSizes = platform::host::HasWindowSizes();
  for (MenuInput direction : {MenuInput::kDown, MenuInput::kUp}) {
    Settings settings;
    SettingsMenu menu(settings, 3);
    std::set<int> visited;
    for (int step = 0; step < menu_row::kCount; ++step) {
      visited.insert(menu.Row());
      menu.Take(direction);
    }
    EXPECT_EQ(visited.size(), static_cast<std::size_t>(windowSizes ? menu_row::kCount : menu_row::kCount - 1));
    EXPECT_EQ(visited.count(menu_row::kWindowSize), windowSizes ? 1u : 0u);
    EXPECT_EQ(menu.Row(), windowSizes ? menu_row::kMusic : (direction == MenuInput::kDown ? menu_row::kEffects
                                                                                          : menu_row::kClose));
  }
}

TEST(OverlayRows, TheMouseTakesOnlyAShownRow) {
  Settings settings;
  SettingsMenu menu(settings, 3);
  menu.Point(menu_row::kWindowSize, -1);
  EXPECT_EQ(menu.Row(), platform::host::HasWindowSizes() ? menu_row::kWindowSize : menu_row::kMusic);
}

}  // namespace
