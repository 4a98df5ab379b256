// A virtual gamepad on SDL's own event path: each button and stick stands for
// a key of the game, sticks and triggers count past half their travel and let
// go below a third, a key and a button for the same key are one key, and pads
// come and go.
#include <string>
#include <vector>

#include "platform_test_support.h"

namespace {

// Moves a virtual pad's controls, pumps the messages so that SDL's events are taken in, and
// compares the key codes that then read down with the expected ones. These constants index the
// 256-entry key state and are not SDL scancodes. Key state outlives a test, so the fixture
// releases all input before and after each one and attaches a pad of its own.
constexpr int kEscape = 0x01, kLControl = 0x1D, kLShift = 0x2A, kZ = 0x2C, kX = 0x2D;
constexpr int kUp = 0xC8, kDown = 0xD0, kLeft = 0xCB, kRight = 0xCD;

// Lists the codes in rising order, each followed by a space, so Z alone gives "44 ". Reading can
// change what the next read gives: a tap that is already over shows in one read only, so an extra
// call can use it up.
std::string DownCodes() {
  unsigned char keys[256] = {};
  EXPECT_EQ(platform::GetKeyboardState(keys), 0);
  std::string down;
  for (int code = 0; code < 256; ++code) {
    if (keys[code] != 0) down += std::to_string(code) + " ";
  }
  return down;
}

// Keeps the order it is given, so callers must list codes from low to high to match DownCodes:
// {kLeft, kDown} gives "203 208 ". An empty list gives the empty text that stands for no key down.
std::string Codes(const std::vector<int>& codes) {
  std::string text;
  for (int code : codes) text += std::to_string(code) + " ";
  return text;
}

// Belongs between a change to the pad and the read that checks it.
void Pump() { EXPECT_EQ(platform::ProcessMessages(), 0); }

class Gamepad : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::test::ReleaseAllInput();
    // A fatal failure here skips the test body, but TearDown still runs.
    ASSERT_TRUE(platform::test::AttachVirtualPad()) << SDL_GetError();
    Pump();
  }
  void TearDown() override {
    platform::test::DetachVirtualPad();
    // Takes in the pad's removal now, so that its event is not left in the queue for the next
    // test.
    Pump();
    platform::test::ReleaseAllInput();
  }
};

// One button or axis moved from rest, and the keys that then read down.
struct PadCase {
  // Becomes part of the test's name, so it must be unique in the table and hold no spaces.
  const char* what;
  bool isAxis;
  // An SDL button or axis number, depending on isAxis.
  int index;
  int value;   // axes only
  // From low to high code; empty when the control stands for nothing or has not moved far enough.
  std::vector<int> keys;
};

// Gamepad already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PadMapping : public Gamepad, public ::testing::WithParamInterface<PadCase> {};

TEST_P(PadMapping, StandsForItsKeyAndLetsGo) {
  const PadCase& pad = GetParam();
  if (pad.isAxis) {
    platform::test::SetPadAxis(pad.index, pad.value);
  } else {
    platform::test::SetPadButton(pad.index, true);
  }
  Pump();
  EXPECT_EQ(DownCodes(), Codes(pad.keys));
  EXPECT_EQ(DownCodes(), Codes(pad.keys)) << "held, it stays down";
  if (pad.isAxis) {
    platform::test::SetPadAxis(pad.index, 0);
  } else {
    platform::test::SetPadButton(pad.index, false);
  }
  Pump();
  EXPECT_EQ(DownCodes(), "");
}

PadCase Button(const char* what, SDL_GameControllerButton button, std::vector<int> keys) {
  return PadCase{what, false, button, 0, std::move(keys)};
}

PadCase Axis(const char* what, SDL_GameControllerAxis axis, int value, std::vector<int> keys) {
  return PadCase{what, true, axis, value, std::move(keys)};
}

// Half the travel is 16384 of 32768: that value counts and 16000 does not. Left and up are
// negative, so -16000 tries the same limit from the other side. Each row starts from rest, so a
// trigger at 12000, past a third but short of half, gives no key.
INSTANTIATE_TEST_SUITE_P(
    Table, PadMapping,
    ::testing::Values(
        Button("DpadUp", SDL_CONTROLLER_BUTTON_DPAD_UP, {kUp}),
        Button("DpadDown", SDL_CONTROLLER_BUTTON_DPAD_DOWN, {kDown}),
        Button("DpadLeft", SDL_CONTROLLER_BUTTON_DPAD_LEFT, {kLeft}),
        Button("DpadRight", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {kRight}),
        Button("A", SDL_CONTROLLER_BUTTON_A, {kZ}), Button("B", SDL_CONTROLLER_BUTTON_B, {kX}),
        Button("LeftShoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER, {kLShift}),
        Button("RightShoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, {kLControl}),
        Button("Start", SDL_CONTROLLER_BUTTON_START, {kEscape}),
        Button("XIsNothing", SDL_CONTROLLER_BUTTON_X, {}), Button("YIsNothing", SDL_CONTROLLER_BUTTON_Y, {}),
        Button("GuideIsNothing", SDL_CONTROLLER_BUTTON_GUIDE, {}),
        Axis("StickLeft", SDL_CONTROLLER_AXIS_LEFTX, -20000, {kLeft}),
        Axis("StickRight", SDL_CONTROLLER_AXIS_LEFTX, 20000, {kRight}),
        Axis("StickUp", SDL_CONTROLLER_AXIS_LEFTY, -20000, {kUp}),
        Axis("StickDown", SDL_CONTROLLER_AXIS_LEFTY, 20000, {kDown}),
        Axis("StickFullyLeft", SDL_CONTROLLER_AXIS_LEFTX, -32768, {kLeft}),
        Axis("StickAtHalfItsTravel", SDL_CONTROLLER_AXIS_LEFTX, 16384, {kRight}),
        Axis("StickShortOfHalfItsTravel", SDL_CONTROLLER_AXIS_LEFTX, 16000, {}),
        Axis("StickShortOfHalfItsTravelUp", SDL_CONTROLLER_AXIS_LEFTY, -16000, {}),
        Axis("LeftTrigger", SDL_CONTROLLER_AXIS_TRIGGERLEFT, 20000, {kLShift}),
        Axis("RightTrigger", SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 20000, {kLControl}),
        Axis("TriggerTouchedLightly", SDL_CONTROLLER_AXIS_TRIGGERLEFT, 12000, {}),
        Axis("RightStickIsNothing", SDL_CONTROLLER_AXIS_RIGHTX, 30000, {})),
    [](const ::testing::TestParamInfo<PadCase>& info) { return std::string(info.param.what); });

TEST_F(Gamepad, DpadAndStickTogetherAndADiagonal) {
  platform::test::SetPadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  platform::test::SetPadAxis(SDL_CONTROLLER_AXIS_LEFTX, -30000);
  platform::test::SetPadAxis(SDL_CONTROLLER_AXIS_LEFTY, 30000);
  Pump();
  // Left is held by both the D-pad and the stick, yet its code appears once.
  EXPECT_EQ(DownCodes(), Codes({kLeft, kDown}));
  platform::test::SetPadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  Pump();
  EXPECT_EQ(DownCodes(), Codes({kLeft, kDown})) << "the stick still holds left";
  platform::test::SetPadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  platform::test::SetPadAxis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  Pump();
  EXPECT_EQ(DownCodes(), "");
}

// A stick resting on the line wobbles across it many times within a frame;
// it must read as one press, held, and let go only well below the line.
TEST_F(Gamepad, AStickWobblingAcrossHalfItsTravelIsOnePress) {
  // Swings 100 to either side of the line. The last value is -16284, just short of half, so from
  // there on the key is down only because it was pressed before.
  for (int wobble = 0; wobble < 10; ++wobble) {
    platform::test::SetPadAxis(SDL_CONTROLLER_AXIS_LEFTY, wobble % 2 == 0 ? -16484 : -16284);
    Pump();
  }
  // A third of the travel is about 10922, so -11500 still holds the key, while -10500 below lets
  // it go.
  platform::test::SetPadAxis(SDL_CONTROLLER_AXIS_LEFTY, -11500);
  Pump();
  // Four reads after a single pump: presses and releases queued up by the wobble would show as a
  // gap in one of them.
  std::vector<std::string> reads;
  for (int frame = 0; frame < 4; ++frame) reads.push_back(DownCodes());
  EXPECT_EQ(reads, std::vector<std::string>(4, Codes({kUp}))) << "pressed once and held, never let go in between";
  platform::test::SetPadAxis(SDL_CONTROLLER_AXIS_LEFTY, -10500);
  Pump();
  EXPECT_EQ(DownCodes(), "") << "let go below a third";
}

TEST_F(Gamepad, AKeyAndAButtonHeldTogetherAreOneKey) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.state = SDL_PRESSED;
  key.key.keysym.scancode = SDL_SCANCODE_Z;
  SDL_PushEvent(&key);
  platform::test::SetPadButton(SDL_CONTROLLER_BUTTON_A, true);
  Pump();
  EXPECT_EQ(DownCodes(), Codes({kZ}));
  platform::test::SetPadButton(SDL_CONTROLLER_BUTTON_A, false);
  Pump();
  // Letting go of one source must not clear a key that another still holds.
  EXPECT_EQ(DownCodes(), Codes({kZ})) << "the keyboard still holds Z";
  key.type = SDL_KEYUP;
  key.key.state = SDL_RELEASED;
  SDL_PushEvent(&key);
  Pump();
  EXPECT_EQ(DownCodes(), "");
}

// A button pressed and let go between two frames, as SDL queues it.
TEST_F(Gamepad, ATapBetweenTwoReadsIsSeenOnce) {
  SDL_Event event{};
  event.cbutton.which = platform::test::VirtualPadId();
  event.cbutton.button = SDL_CONTROLLER_BUTTON_B;
  event.type = SDL_CONTROLLERBUTTONDOWN;
  event.cbutton.state = SDL_PRESSED;
  SDL_PushEvent(&event);
  // SDL_PushEvent copies the event, so the same struct can be changed and pushed again.
  event.type = SDL_CONTROLLERBUTTONUP;
  event.cbutton.state = SDL_RELEASED;
  SDL_PushEvent(&event);
  // Both events are handled in this one pump, so the button is already up when the keys are read.
  // The press has to be kept for the first read, "45 ", and be gone by the second.
  Pump();
  EXPECT_EQ(DownCodes(), Codes({kX}));
  EXPECT_EQ(DownCodes(), "");
}

TEST_F(Gamepad, UnpluggedWhileHeldLetsGoAndAPadPluggedInLaterPlays) {
  platform::test::SetPadButton(SDL_CONTROLLER_BUTTON_A, true);
  Pump();
  EXPECT_EQ(DownCodes(), Codes({kZ}));
  platform::test::DetachVirtualPad();
  Pump();
  EXPECT_EQ(DownCodes(), "");

  ASSERT_TRUE(platform::test::AttachVirtualPad());
  // Takes in the new pad's arrival before its button is pressed.
  Pump();
  platform::test::SetPadButton(SDL_CONTROLLER_BUTTON_START, true);
  Pump();
  EXPECT_EQ(DownCodes(), Codes({kEscape}));
}

TEST_F(Gamepad, FocusLostLetsGoOfHeldButtons) {
  platform::test::SetPadButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
  Pump();
  EXPECT_EQ(DownCodes(), Codes({kLControl}));
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // The button itself is never let go here, so the empty read below comes from the focus event
  // alone.
  SDL_PushEvent(&event);
  Pump();
  EXPECT_EQ(DownCodes(), "");
}

}  // namespace
