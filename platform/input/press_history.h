// A key or button as the game reads it, once a frame. Events may come faster
// than the reads: a tap that goes down and up between two reads still shows
// as down in the next read, and up in the one after, so no press is lost and
// every release is seen before the next press.
#pragma once

namespace platform::internal {

class PressHistory {
 public:
  // From an event; a state equal to the current one (key repeat) changes nothing.
  void Set(bool down);
  // The state this read shows: the oldest change not yet shown, else the current state.
  bool Read();
  void Clear();

 private:
  // A burst of taps within one frame is shown at most two taps late.
  static constexpr int kMostUnreadChanges = 4;
  bool held_ = false;
  int unreadChanges_ = 0;
};

}  // namespace platform::internal
