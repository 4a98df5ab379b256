// The overlay's picture: the game's last picture dimmed, and over it a panel
// with the settings, in the game's own font.
#pragma once

#include "platform/settings/overlay_menu.h"

namespace platform::internal {

// Draws onto the current draw target with the platform's drawing calls; the
// caller keeps the game's draw state and target safe around it.
void DrawSettingsOverlay(const SettingsMenu& menu, const Settings& settings);

}  // namespace platform::internal
