// 60 updates a second whatever the display does: each flip sleeps until an
// absolute deadline on the monotonic clock, so sleep overshoot never adds up.
#include <cerrno>
#include <cstdint>
#include <ctime>

#include "platform/platform_internal.h"

namespace platform::internal {
namespace {

constexpr std::int64_t kNanosPerSecond = 1'000'000'000;
constexpr std::int64_t kTicksPerSecond = 60;

struct Schedule {
  bool anchored = false;
  std::int64_t anchor = 0;   // ns on CLOCK_MONOTONIC
  std::int64_t ticks = 0;    // frames since the anchor
};

Schedule& GetSchedule() {
  static Schedule schedule;
  return schedule;
}

std::int64_t NowNanos() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * kNanosPerSecond + now.tv_nsec;
}

// Counting whole ticks from an anchor keeps 1/60 s exact instead of rounding
// 16.667 ms on every frame.
std::int64_t DeadlineOf(const Schedule& schedule) {
  return schedule.anchor + schedule.ticks * kNanosPerSecond / kTicksPerSecond;
}

void SleepUntil(std::int64_t deadline) {
  timespec target{};
  target.tv_sec = static_cast<time_t>(deadline / kNanosPerSecond);
  target.tv_nsec = static_cast<long>(deadline % kNanosPerSecond);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &target, nullptr) == EINTR) {
  }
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
  std::int64_t now = NowNanos();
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
  SleepUntil(deadline);
}

}  // namespace platform::internal
