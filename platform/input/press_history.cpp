#include "platform/input/press_history.h"

namespace platform::internal {

void PressHistory::Set(bool down) {
  if (down == held_) {
    return;
  }
  held_ = down;
  ++unreadChanges_;
  if (unreadChanges_ > kMostUnreadChanges) {
    unreadChanges_ -= 2;   // forget the oldest tap; the states still alternate
  }
}

bool PressHistory::Read() {
  if (unreadChanges_ == 0) {
    return held_;
  }
  // The states since the last read alternate and end in the current one.
  bool oldestUnread = unreadChanges_ % 2 == 1 ? held_ : !held_;
  --unreadChanges_;
  return oldestUnread;
}

void PressHistory::Clear() {
  held_ = false;
  unreadChanges_ = 0;
}

}  // namespace platform::internal
