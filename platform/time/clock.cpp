// The millisecond clock and the local date, each of which a test can fix.
#include <ctime>

#include "platform/platform_internal.h"
#include "platform/system/host.h"

namespace platform {

int GetMilliseconds() {
  int fixed = internal::GetTestSwitches().fixedMilliseconds;
  return fixed >= 0 ? fixed : static_cast<int>(SDL_GetTicks());
}

int GetLocalDateTime(DateTime* out) {
  if (out == nullptr) {
    return -1;
  }
  const auto& fixed = internal::GetTestSwitches().fixedDateTime;
  if (fixed) {
    *out = *fixed;
    return 0;
  }
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!host::ToLocalTime(now, &local)) {
    return -1;
  }
  *out = DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
  return 0;
}

}  // namespace platform
