/*
 * Paints the settings menu over whatever picture is already on the draw target, from the bottom
 * up: dimming, panel, highlights, then text. Menu and settings are only read, and each call draws
 * everything anew, so nothing is kept between calls but the font handles. Positions come from
 * overlay_layout, which also finds what lies under the mouse, so a part moved only here would no
 * longer be where clicks look for it. Blending is set through the shared draw state and left at
 * kBlendNone.
 */
#include "platform/settings/overlay_draw.h"

#include <string>

#include "platform/platform_internal.h"
#include "platform/settings/key_names.h"
#include "platform/settings/overlay_layout.h"
#include "platform/text/text_internal.h"

namespace platform::internal {
namespace {

namespace layout = overlay_layout;

constexpr int kWhite = 0xFFFFFF;
constexpr int kGrey = 0x9AA4B8;
constexpr int kYellow = 0xFFE060;
constexpr int kEdge = 0x000000;
constexpr int kPanelColor = 0x141C30;
constexpr int kPanelBorder = 0x6E86C0;
constexpr int kRowHighlight = 0x2A3E70;
constexpr int kPlaceHighlight = 0x4A68B8;
// Alphas run from 0 to 255: black at 150 leaves 105/255 of the picture, so a white pixel of 255
// comes out near 105.
constexpr int kDimAlpha = 150;
constexpr int kPanelAlpha = 235;

constexpr int kHeadingSize = 36;
constexpr int kRowSize = 22;
constexpr int kNoteSize = 18;

struct Fonts {
  int heading = -1;
  int row = -1;
  int note = -1;
};

// Made once, in the face the game's own fonts use.
const Fonts& GetFonts() {
  // The lambda runs on the first call only, so text drawing must be ready by the time the overlay
  // is first drawn.
  static const Fonts fonts = [] {
    const std::string face = GameFontFace();
    const auto make = [&](int size) { return CreateFont(face, size, 0, 3, -1, 1, 0, 0); };
    return Fonts{make(kHeadingSize), make(kRowSize), make(kNoteSize)};
  }();
  return fonts;
}

void Text(int x, int y, const std::string& text, int color, int font) {
  DrawFontText(x, y, text, color, font, kEdge, 0);
}

void Fill(const SDL_Rect& rect, int color) {
  // DrawBox takes two corners where SDL_Rect holds a size, hence the sums.
  DrawBox(rect.x, rect.y, rect.x + rect.w, rect.y + rect.h, color, 1);
}

void DrawBackdrop() {
  SetBlendMode(kBlendAlpha, kDimAlpha);
  DrawBox(0, 0, kScreenWidth, kScreenHeight, 0x000000, 1);
  SetBlendMode(kBlendAlpha, kPanelAlpha);
  Fill(layout::kPanel, kPanelColor);
  // Blending goes off before the border, or the border and all the text after it would take the
  // panel's alpha.
  SetBlendMode(kBlendNone, 0);
  const SDL_Rect& panel = layout::kPanel;
  DrawBox(panel.x, panel.y, panel.x + panel.w, panel.y + panel.h, kPanelBorder, 0);
}

int TextTop(const SDL_Rect& row, int size) {
  // Centres text of this size in the row, then lifts it by 2: in a row 30 high at y = 100, size 22
  // starts at 100 + 4 - 2 = 102.
  return row.y + (row.h - size) / 2 - 2;
}

void DrawValueRow(int row, const std::string& label, const std::string& value) {
  const SDL_Rect rect = layout::RowRect(row);
  const int top = TextTop(rect, kRowSize);
  Text(layout::kTextLeft, top, label, kWhite, GetFonts().row);
  // Ten pixels inside the 40 wide click area, so the glyph starts at 600 while clicks count from
  // 590.
  Text(layout::kLessLeft + 10, top, "\xE2\x97\x80", kGrey, GetFonts().row);   // ◀
  Text(layout::kValueLeft, top, value, kWhite, GetFonts().row);
  Text(layout::kMoreLeft + 10, top, "\xE2\x96\xB6", kGrey, GetFonts().row);   // ▶
}

std::string PlaceText(const Bindings& bindings, int gameKey, int place) {
  // The pad place must be taken out first: keys holds two places per game key, and the pad's
  // number is no index into it.
  if (place == kPadPlace) {
    const SDL_GameControllerButton button = bindings.buttons[gameKey];
    return button == SDL_CONTROLLER_BUTTON_INVALID ? "-" : ButtonLabel(button);
  }
  const SDL_Scancode key = bindings.keys[gameKey][place];
  return key == SDL_SCANCODE_UNKNOWN ? "-" : KeyName(key);
}

void DrawControlRow(const SettingsMenu& menu, const Settings& settings, int row) {
  const int gameKey = row - menu_row::kFirstControl;
  const SDL_Rect rect = layout::RowRect(row);
  const int top = TextTop(rect, kRowSize);
  const bool chosen = menu.Row() == row;
  // Drawn before the label and the bindings, which would otherwise be covered.
  if (chosen) {
    Fill(layout::PlaceRect(row, menu.Place()), kPlaceHighlight);
  }
  Text(layout::kTextLeft, top, kGameKeys[gameKey].label, kWhite, GetFonts().row);
  for (int place = 0; place < kPlaces; ++place) {
    // Only the place being bound shows "?"; its old binding stays in the settings until a new one
    // is accepted.
    const bool awaited = chosen && menu.Place() == place && menu.WaitingFor() != SettingsMenu::Waiting::kNothing;
    const std::string text = awaited ? "?" : PlaceText(settings.bindings, gameKey, place);
    Text(layout::kPlaceLeft[place] + 10, top, text, awaited ? kYellow : kWhite, GetFonts().row);
  }
}

// The choice, and the way it came to: "Auto (now GPU)".
std::string RendererText(RendererSetting setting) {
  // Indexed by the enum's value, so the order must stay that of RendererSetting: auto, software,
  // GPU.
  const char* names[] = {"Auto", "Software", "GPU"};
  // Asks what presents now, not what was chosen; any description other than exactly "software"
  // counts as GPU.
  const bool onGpu = PresentWayDescription() != "software";
  return std::string(names[static_cast<int>(setting)]) + (onGpu ? " (now GPU)" : " (now software)");
}

void DrawRows(const SettingsMenu& menu, const Settings& settings) {
  // The highlight goes under everything else in the row, so it comes before the first text.
  Fill(layout::RowRect(menu.Row()), kRowHighlight);
  Text(layout::kTextLeft, layout::kHeadingTop, "Settings", kWhite, GetFonts().heading);
  DrawValueRow(menu_row::kMusic, "Music volume", std::to_string(settings.musicVolume));
  DrawValueRow(menu_row::kEffects, "Effects volume", std::to_string(settings.effectsVolume));
  DrawValueRow(menu_row::kDisplay, "Display", settings.fullscreen ? "Fullscreen" : "Window");
  if (IsRowShown(menu_row::kWindowSize)) {
    // The menu's scale, not the stored one, which may be 0 for the largest; a scale of 2 reads
    // "2560 x 1440".
    const int scale = menu.WindowScale();
    DrawValueRow(menu_row::kWindowSize, "Window size",
                 std::to_string(kScreenWidth * scale) + " x " + std::to_string(kScreenHeight * scale));
  }
  DrawValueRow(menu_row::kRenderer, "Renderer", RendererText(settings.renderer));
  Text(layout::kTextLeft, layout::kControlsHeadingTop, "Controls", kGrey, GetFonts().row);
  const char* headings[kPlaces] = {"key", "second key", "pad"};
  for (int place = 0; place < kPlaces; ++place) {
    // The note font is 4 smaller than the row font, so starting 4 lower brings the headings about
    // level with the bottom of "Controls".
    Text(layout::kPlaceLeft[place] + 10, layout::kControlsHeadingTop + 4, headings[place], kGrey, GetFonts().note);
  }
  for (int gameKey = 0; gameKey < kGameKeyCount; ++gameKey) {
    DrawControlRow(menu, settings, menu_row::kFirstControl + gameKey);
  }
  const SDL_Rect defaults = layout::RowRect(menu_row::kDefaults);
  Text(layout::kTextLeft, TextTop(defaults, kRowSize), "Back to defaults", kWhite, GetFonts().row);
  const SDL_Rect close = layout::RowRect(menu_row::kClose);
  Text(layout::kTextLeft, TextTop(close, kRowSize), "Close", kWhite, GetFonts().row);
}

}  // namespace

void DrawSettingsOverlay(const SettingsMenu& menu, const Settings& settings) {
  // Dims what is on the target, so each call needs a fresh picture beneath it: a second call over
  // the first would leave about 17% of the brightness instead of 41%.
  DrawBackdrop();
  DrawRows(menu, settings);
  const bool waiting = menu.WaitingFor() != SettingsMenu::Waiting::kNothing;
  Text(layout::kTextLeft, layout::kNoteTop, menu.Note(), waiting ? kYellow : kGrey, GetFonts().note);
}

}  // namespace platform::internal
