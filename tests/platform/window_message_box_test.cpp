// The message box drawn in our own window: what confirms it, and that the
// game's back screen and title come back as they were.
#include "platform/messages/window_message_box.h"

#include "platform/platform_internal.h"
#include "platform_test_support.h"

namespace {

using namespace platform_test;

// Everything not set here is zero, keysym.sym included, so a key is told by its scancode alone. A
// repeat other than 0 marks the key-down events that SDL sends again while a key stays held.
SDL_Event KeyDown(SDL_Scancode key, Uint8 repeat = 0) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.repeat = repeat;
  event.key.keysym.scancode = key;
  return event;
}

// The release of a button, not its press, with the point in window coordinates.
SDL_Event MouseUp(Uint8 button, int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONUP;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  return event;
}

SDL_Event WindowEvent(SDL_WindowEventID id) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = id;
  return event;
}

TEST(WindowMessageBox, EnterZEscAClickOnOkOrClosingConfirmsNothingElseDoes) {
  const SDL_Rect ok = platform::internal::OkButtonRect(1280, 720);
  // The middle of the button, so the clicks meant to hit it stay well inside whatever its size.
  const int inX = ok.x + ok.w / 2;
  const int inY = ok.y + ok.h / 2;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  struct Case {
    const char* what;
    SDL_Event event;
    bool confirms;
  };
  // The misses lie close to the button: two pixels left of its left edge, and at ok.y + ok.h, the
  // first row beneath it, since a rectangle's last row is ok.y + ok.h - 1.
  const Case cases[] = {
      {"Enter", KeyDown(SDL_SCANCODE_RETURN), true},
      {"keypad Enter", KeyDown(SDL_SCANCODE_KP_ENTER), true},
      {"Z", KeyDown(SDL_SCANCODE_Z), true},
      {"Esc", KeyDown(SDL_SCANCODE_ESCAPE), true},
      {"left click on OK", MouseUp(SDL_BUTTON_LEFT, inX, inY), true},
      {"quit", quit, true},
      {"window closed", WindowEvent(SDL_WINDOWEVENT_CLOSE), true},
      {"X", KeyDown(SDL_SCANCODE_X), false},
      {"Enter held from before", KeyDown(SDL_SCANCODE_RETURN, 1), false},
      {"left click beside OK", MouseUp(SDL_BUTTON_LEFT, ok.x - 2, inY), false},
      {"left click below OK", MouseUp(SDL_BUTTON_LEFT, inX, ok.y + ok.h), false},
      {"right click on OK", MouseUp(SDL_BUTTON_RIGHT, inX, inY), false},
      {"window exposed", WindowEvent(SDL_WINDOWEVENT_EXPOSED), false},
  };
  for (const Case& c : cases) {
    // EXPECT rather than ASSERT, so one wrong case does not hide those after it; the text names
    // the case that failed.
    EXPECT_EQ(platform::internal::ConfirmsMessage(c.event, ok), c.confirms) << c.what;
  }
}

TEST(WindowMessageBox, OkSitsCentredBelowTheMiddleOfAnyWindow) {
  for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{640, 480}, std::pair{1920, 1080}}) {
    const SDL_Rect ok = platform::internal::OkButtonRect(width, height);
    // Whole-number halves must agree exactly: 640, 320 and 960 for the three widths.
    EXPECT_EQ(ok.x + ok.w / 2, width / 2);
    EXPECT_GT(ok.y, height / 2);
    EXPECT_LT(ok.y + ok.h, height);
  }
}

TEST(WindowMessageBox, ReturnsOnceConfirmedAndLeavesTheBackScreenAndTitleAsTheyWere) {
  platform::SetWindowTitle("Lumen Drift Zero");
  PaintScreen(0x336699);
  // With a box on the plain colour, a back screen merely cleared to that colour would not equal
  // the one read here.
  platform::DrawBox(100, 100, 300, 200, kRed, 1);
  const std::vector<std::uint32_t> before = platform::test::ReadBackScreen();

  SDL_Window* window = platform::internal::GetVideo().window;
  // The second turn also shows that a message can come up again after an earlier one was
  // confirmed.
  for (SDL_Event confirm : {KeyDown(SDL_SCANCODE_Z), KeyDown(SDL_SCANCODE_RETURN)}) {
    // Pumping first brings waiting system events into the queue, so that the flush drops them too;
    // otherwise one could arrive during the message.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event unrelated = KeyDown(SDL_SCANCODE_X);
    // Both keys must be queued before the call, which comes back only once confirmed. X goes
    // first, so it has to be passed over to reach the confirming key.
    SDL_PushEvent(&unrelated);
    SDL_PushEvent(&confirm);
    const std::string text = "[ERROR]ファイルオープンに失敗しました.\n>resource/config/image.txt";
    EXPECT_EQ(platform::internal::ShowMessageInWindow(text, "message"), 0);
    EXPECT_EQ(platform::test::ReadBackScreen(), before) << "the game's picture is untouched";
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Lumen Drift Zero");
    // With no buffer, SDL_PeepEvents only counts the matching events, here up to 8, and leaves
    // them in the queue.
    EXPECT_EQ(SDL_PeepEvents(nullptr, 8, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN), 0) << "both keys were taken";
  }
  // Drawing goes on into the back screen afterwards.
  platform::DrawBox(0, 0, 10, 10, kGreen, 1);
  // The pixel lies inside the new 10 by 10 box and outside the red one, so it was 0x336699 until
  // now.
  EXPECT_EQ(platform::test::ReadPixel(5, 5), kGreen);
}

// Where the passes serve it (a page's host): up until confirmed, every
// event its own, the game's frame held meanwhile.
TEST(WindowMessageBox, AnOpenMessageHoldsThePassesUntilConfirmed) {
  // No key may still be down from an earlier test, since the keyboard state is read below.
  platform::test::ReleaseAllInput();
  platform::SetWindowTitle("Lumen Drift Zero");
  PaintScreen(0x336699);
  const std::vector<std::uint32_t> before = platform::test::ReadBackScreen();
  SDL_Window* window = platform::internal::GetVideo().window;

  // This call returns with the message still up; the ProcessMessages calls below carry it on.
  // ASSERT, because nothing after it means anything without an open message.
  ASSERT_EQ(platform::internal::OpenMessageInWindow("[ERROR]ファイル一覧を取得できませんでした\n>resource/image",
                                                    "message"),
            0);
  EXPECT_TRUE(platform::IsFrameHeld());
  EXPECT_STREQ(SDL_GetWindowTitle(window), "message");
  SDL_Event unrelated = KeyDown(SDL_SCANCODE_X);
  SDL_PushEvent(&unrelated);
  ASSERT_EQ(platform::ProcessMessages(), 0);
  EXPECT_TRUE(platform::IsFrameHeld()) << "X does not confirm";
  unsigned char keys[256] = {};
  platform::GetKeyboardState(keys);
  EXPECT_EQ(keys[0x2D], 0) << "X went to the message, not to the game";

  // A second message, given meanwhile, comes up once the first is confirmed.
  ASSERT_EQ(platform::internal::OpenMessageInWindow("[ERROR]second", "message"), 0);
  SDL_Event enter = KeyDown(SDL_SCANCODE_RETURN);
  SDL_PushEvent(&enter);
  // The one Enter confirms the first message only, and the second is up by the end of the same
  // pass, so the frame is not let go in between.
  ASSERT_EQ(platform::ProcessMessages(), 0);
  EXPECT_TRUE(platform::IsFrameHeld()) << "the second message is up";
  EXPECT_STREQ(SDL_GetWindowTitle(window), "message");
  // SDL_PushEvent copies the event into the queue, so the same variable can be pushed again.
  SDL_PushEvent(&enter);
  ASSERT_EQ(platform::ProcessMessages(), 0);
  EXPECT_FALSE(platform::IsFrameHeld());
  // The second message was given while the title read "message", yet the title that comes back
  // must be the game's own.
  EXPECT_STREQ(SDL_GetWindowTitle(window), "Lumen Drift Zero");
  EXPECT_EQ(platform::test::ReadBackScreen(), before);
}

}  // namespace
