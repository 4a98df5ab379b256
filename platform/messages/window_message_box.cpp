#include "platform/messages/window_message_box.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "platform/platform_internal.h"
#include "platform/system/frame_host.h"
#include "platform/text/text_internal.h"

namespace platform::internal {
namespace {

constexpr int kFontSize = 20;
constexpr int kPadding = 24;
// The text's least width; padding comes on top, so the narrowest panel is 360 + 2 * 24 = 408
// pixels.
constexpr int kMinimumPanelWidth = 360;
constexpr int kButtonWidth = 120;
constexpr int kButtonHeight = 40;
// Used twice: the button starts this far below the middle and the text ends this far above the
// button, so the text's bottom edge falls on the middle.
constexpr int kGapAboveButton = 16;
constexpr Uint32 kRedrawMilliseconds = 100;

constexpr SDL_Color kBackdrop{32, 32, 48, 255};
constexpr SDL_Color kPanel{240, 240, 240, 255};
constexpr SDL_Color kButton{210, 210, 215, 255};
constexpr SDL_Color kInk{20, 20, 20, 255};

// One rendered line of text.
struct TextLine {
  // Null for an empty line or failed rendering. The struct frees nothing itself;
  // ShowMessageInWindow destroys the textures.
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};

// Starts with one empty line, so empty text still gives one, and "a\n" gives two: "a" and an empty
// one.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (char byte : text) {
    if (byte == '\n') {
      lines.emplace_back();
    } else {
      lines.back().push_back(byte);
    }
  }
  return lines;
}

TextLine RenderLine(SDL_Renderer* renderer, TTF_Font* font, const std::string& text) {
  TextLine line;
  if (font == nullptr) {
    return line;
  }
  // Set before the text is looked at, so an empty line, or one that fails to render, still takes
  // up a row.
  line.height = TTF_FontLineSkip(font);
  if (text.empty()) {
    return line;
  }
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), kInk);
  if (surface == nullptr) {
    return line;
  }
  line.texture = SDL_CreateTextureFromSurface(renderer, surface);
  line.width = surface->w;
  line.height = surface->h;
  SDL_FreeSurface(surface);
  return line;
}

// The message's own font: the face the game's text uses, opened apart from
// the game's fonts so that nothing of theirs changes.
TTF_Font* OpenMessageFont() {
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    return nullptr;
  }
  const FontFile file = ResolveFontFile("");
  // The caller closes the font. Null leads to lines without texture or size, and the box can still
  // be confirmed.
  return file.path.empty() ? nullptr : TTF_OpenFontIndex(file.path.c_str(), kFontSize, file.index);
}

void FillRect(SDL_Renderer* renderer, const SDL_Rect& rect, SDL_Color fill) {
  SDL_SetRenderDrawColor(renderer, fill.r, fill.g, fill.b, 255);
  SDL_RenderFillRect(renderer, &rect);
  SDL_SetRenderDrawColor(renderer, kInk.r, kInk.g, kInk.b, 255);
  SDL_RenderDrawRect(renderer, &rect);
}

void PutLine(SDL_Renderer* renderer, const TextLine& line, int x, int y) {
  if (line.texture != nullptr) {
    SDL_Rect at{x, y, line.width, line.height};
    SDL_RenderCopy(renderer, line.texture, nullptr, &at);
  }
}

// The text stands above the button, its last line just over the middle.
void DrawMessage(SDL_Renderer* renderer, const std::vector<TextLine>& lines, const TextLine& ok) {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  const SDL_Rect button = OkButtonRect(width, height);

  int textWidth = 0;
  int textHeight = 0;
  for (const TextLine& line : lines) {
    textWidth = std::max(textWidth, line.width);
    textHeight += line.height;
  }
  // On the 720-high picture the button starts at 376, so two lines of 24 pixels start at 376 - 16
  // - 48 = 312. More lines push the top up while the button stays put.
  const int textTop = button.y - kGapAboveButton - textHeight;
  const int panelWidth = std::max(textWidth, kMinimumPanelWidth) + 2 * kPadding;
  const SDL_Rect panel{(width - panelWidth) / 2, textTop - kPadding, panelWidth,
                       button.y + button.h + kPadding - (textTop - kPadding)};

  // The game may have left blending on; the fills here must replace what lies beneath.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, kBackdrop.r, kBackdrop.g, kBackdrop.b, 255);
  SDL_RenderClear(renderer);
  FillRect(renderer, panel, kPanel);
  int y = textTop;
  for (const TextLine& line : lines) {
    PutLine(renderer, line, panel.x + kPadding, y);
    y += line.height;
  }
  FillRect(renderer, button, kButton);
  PutLine(renderer, ok, button.x + (button.w - ok.width) / 2, button.y + (button.h - ok.height) / 2);
  ShowComposed();
}

// The message is drawn on the 1280x720 picture; the mouse moves over the window.
SDL_Rect InWindow(const SDL_Rect& onPicture) {
  // Multiplying before dividing keeps the fraction: with the picture filling a 1920x1080 window, a
  // button at 580, 376 sized 120x40 becomes 870, 564 sized 180x60. Dividing first would give 1920
  // / 1280 = 1.
  const SDL_Rect picture = PictureRectInWindow();
  return {picture.x + onPicture.x * picture.w / kScreenWidth, picture.y + onPicture.y * picture.h / kScreenHeight,
          onPicture.w * picture.w / kScreenWidth, onPicture.h * picture.h / kScreenHeight};
}

// The renderer as the game left it, put back once the message is gone.
struct RendererState {
  // Must be built before the target is switched, or the wrong target would be remembered.
  explicit RendererState(SDL_Renderer* renderer) : renderer(renderer), target(SDL_GetRenderTarget(renderer)) {
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    SDL_GetRenderDrawBlendMode(renderer, &blend);
  }
  ~RendererState() {
    SDL_SetRenderTarget(renderer, target);
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
    SDL_SetRenderDrawBlendMode(renderer, blend);
  }
  RendererState(const RendererState&) = delete;
  RendererState& operator=(const RendererState&) = delete;

  SDL_Renderer* renderer;
  SDL_Texture* target;
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
};

// The message up in the window: its rendered lines, and the game's title to
// put back once it is confirmed.
struct MessageUp {
  std::vector<TextLine> lines;
  TextLine ok;
  std::string gameTitle;
  Uint32 drawnAt = 0;
  bool eventSinceDrawn = false;
};

std::optional<MessageUp>& CurrentMessage() {
  static std::optional<MessageUp> message;
  return message;
}

// Messages given while one is up, by text and caption: each is shown in turn.
std::deque<std::pair<std::string, std::string>>& WaitingMessages() {
  static std::deque<std::pair<std::string, std::string>> waiting;
  return waiting;
}

// Onto the picture the window shows: the back screen the game draws on stays untouched.
void DrawCurrentMessage() {
  Video& video = GetVideo();
  MessageUp& message = *CurrentMessage();
  RendererState kept(video.renderer);
  SDL_SetRenderTarget(video.renderer, nullptr);
  DrawMessage(video.renderer, message.lines, message.ok);
  message.drawnAt = SDL_GetTicks();
  message.eventSinceDrawn = false;
}

void OpenMessage(const std::string& text, const std::string& caption) {
  Video& video = GetVideo();
  MessageUp message;
  message.gameTitle = SDL_GetWindowTitle(video.window);
  SDL_SetWindowTitle(video.window, caption.c_str());
  SDL_ShowWindow(video.window);
  SDL_RaiseWindow(video.window);
  // SDL drops a click that comes within moments of the window taking the
  // focus, taking it for the click that gave the focus; on OK it is meant.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  TTF_Font* font = OpenMessageFont();
  for (const std::string& line : SplitLines(text)) {
    message.lines.push_back(RenderLine(video.renderer, font, line));
  }
  message.ok = RenderLine(video.renderer, font, "OK");
  if (font != nullptr) {
    TTF_CloseFont(font);
  }
  CurrentMessage() = std::move(message);
  DrawCurrentMessage();
}

void CloseMessage() {
  Video& video = GetVideo();
  MessageUp& message = *CurrentMessage();
  for (const TextLine& line : message.lines) {
    SDL_DestroyTexture(line.texture);
  }
  SDL_DestroyTexture(message.ok.texture);
  SDL_SetWindowTitle(video.window, message.gameTitle.c_str());
  CurrentMessage().reset();
  if (!WaitingMessages().empty()) {
    const auto [text, caption] = std::move(WaitingMessages().front());
    WaitingMessages().pop_front();
    OpenMessage(text, caption);
    return;
  }
  // The window shows the game's picture again rather than a stale message.
  if (video.started) {
    Flip();
  }
}

// One pass of a host that has nothing but the message to serve: false once it is confirmed.
bool MessagePass() {
  SDL_Event event;
  while (IsMessageInWindowUp() && SDL_PollEvent(&event) != 0) {
    TakeMessageEvent(event);
  }
  RenewMessageInWindow();
  return IsMessageInWindowUp();
}

}  // namespace

SDL_Rect OkButtonRect(int windowWidth, int windowHeight) {
  return {(windowWidth - kButtonWidth) / 2, windowHeight / 2 + kGapAboveButton, kButtonWidth, kButtonHeight};
}

// The button must be given in window coordinates, as the event's mouse position is.
bool ConfirmsMessage(const SDL_Event& event, const SDL_Rect& okButton) {
  switch (event.type) {
    case SDL_QUIT:
      return true;
    case SDL_WINDOWEVENT:
      return event.window.event == SDL_WINDOWEVENT_CLOSE;
    case SDL_KEYDOWN: {
      const SDL_Scancode key = event.key.keysym.scancode;
      // Repeats don't count, so a key still held from play can't dismiss the message at once.
      return event.key.repeat == 0 && (key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER ||
                                       key == SDL_SCANCODE_Z || key == SDL_SCANCODE_ESCAPE);
    }
    case SDL_MOUSEBUTTONUP: {
      const SDL_Point at{event.button.x, event.button.y};
      return event.button.button == SDL_BUTTON_LEFT && SDL_PointInRect(&at, &okButton) == SDL_TRUE;
    }
    default:
      return false;
  }
}

bool IsMessageInWindowUp() { return CurrentMessage().has_value(); }

void TakeMessageEvent(const SDL_Event& event) {
  if (!IsMessageInWindowUp()) {
    return;
  }
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(GetVideo().renderer, &width, &height);
  if (ConfirmsMessage(event, InWindow(OkButtonRect(width, height)))) {
    CloseMessage();
  } else {
    CurrentMessage()->eventSinceDrawn = true;
  }
}

// Drawn again after any event and every little while: an uncovered or
// resized window shows it anew.
void RenewMessageInWindow() {
  if (!IsMessageInWindowUp()) {
    return;
  }
  const MessageUp& message = *CurrentMessage();
  if (message.eventSinceDrawn || SDL_GetTicks() - message.drawnAt >= kRedrawMilliseconds) {
    DrawCurrentMessage();
  }
}

int OpenMessageInWindow(const std::string& text, const std::string& caption) {
  Video& video = GetVideo();
  if (video.window == nullptr || video.renderer == nullptr) {
    return -1;
  }
  if (IsMessageInWindowUp()) {
    WaitingMessages().emplace_back(text, caption);
  } else {
    OpenMessage(text, caption);
  }
  return 0;
}

int ShowMessageInWindow(const std::string& text, const std::string& caption) {
  if (OpenMessageInWindow(text, caption) != 0) {
    return -1;
  }
  // The desktop runs the host's own passes for the message until it is
  // confirmed; a page returns at once and its game passes serve it instead.
  if (host::CanWaitInPlace()) {
    host::RunTicks(MessagePass);
  }
  return 0;
}

}  // namespace platform::internal
