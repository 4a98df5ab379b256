// One budget for every decoded picture and sound the game holds at once.
// Each file is bounded by itself (its size, its pixels, its minutes), but
// allowed files add up: eight 20-minute sounds would pass 1.5 GB. Past the
// budget, further files are refused.
#pragma once

#include <cstddef>

namespace platform::internal {

// 1 GiB: our own pictures and sounds decode to under 30 MiB, a 4-minute
// track at 48 kHz stereo to 46 MB, so a mod has room for some twenty of
// them, and the game still fits beside a browser on a 4 GB machine.
constexpr std::size_t kDecodedBudgetBytes = std::size_t{1} << 30;

inline constexpr const char* kOverBudgetRefusal =
    "would take the decoded pictures and sounds past their budget of 1 GiB";

// Any thread. False, reserving nothing, when the bytes do not fit.
bool ReserveDecoded(std::size_t bytes);
void ReleaseDecoded(std::size_t bytes);
std::size_t DecodedBudgetLeft();

}  // namespace platform::internal
