// 60 updates a second whatever the display does: after each tick the desktop's
// host sleeps until an absolute deadline on the monotonic clock, so sleep
// overshoot never adds up.
#include <cstdint>

#include "platform/platform_internal.h"
#include "platform/system/host.h"

namespace platform::internal {
namespace {

constexpr std::int64_t kNanosPerSecond = 1'000'000'000;
constexpr std::int64_t kTicksPerSecond = 60;

struct Schedule {
  bool anchored = false;
  std::int64_t anchor = 0;   // ns on the monotonic clock
  std::int64_t ticks = 0;    // frames since the anchor
};

Schedule& GetSchedule() {
  static Schedule schedule;
  return schedule;
}

// Counting whole ticks from an anchor keeps 1/60 s exact instead of rounding
// 16.667 ms on every frame.
std::int64_t DeadlineOf(const Schedule& schedule) {
  return schedule.anchor + schedule.ticks * kNanosPerSecond / kTicksPerSecond;
}

}  // namespace

void ResetPacing() {
  GetSchedule() = Schedule{};
}

void WaitForNextTick() {
  if (!GetTestSwitches().pacing) {
    return;
  }
  auto& schedule = GetSchedule();
  std::int64_t now = host::MonotonicNanos();
  if (!schedule.anchored) {
    schedule = Schedule{true, now, 0};
  }
  ++schedule.ticks;
  std::int64_t deadline = DeadlineOf(schedule);
  // More than a frame behind (a long load, a stalled machine): start a new
  // rhythm from now rather than rushing frames to catch up.
  if (now - deadline > kNanosPerSecond / kTicksPerSecond) {
    schedule = Schedule{true, now, 0};
    return;
  }
  host::SleepUntil(deadline);
}

}  // namespace platform::internal
