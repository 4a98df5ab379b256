// The message box drawn in the game's own window with our own font, for
// desktops where the native one cannot be shown (an X server without core
// fonts, for one).
#pragma once

#include <SDL.h>

#include <string>

namespace platform::internal {

// Puts the text (lines split at "\n") and an OK button over the window's
// picture, with the caption as the window's title meanwhile: 0, or -1 when
// there is no window to show it in. It stays up, served by the passes'
// ProcessMessages, until confirmed; the back screen is left as it was. One
// given while another is up follows it once that is confirmed.
int OpenMessageInWindow(const std::string& text, const std::string& caption);
// The same, returning once it is confirmed where the host may wait (the
// desktop, which runs passes of its own for it); at once in a page.
int ShowMessageInWindow(const std::string& text, const std::string& caption);

// Where the OK button sits in a window of this size: centred, just below the
// middle, whatever the text above it.
SDL_Rect OkButtonRect(int windowWidth, int windowHeight);

// Enter, Z, Esc, a left click released on the OK button, or closing the window.
bool ConfirmsMessage(const SDL_Event& event, const SDL_Rect& okButton);

}  // namespace platform::internal
