// Scaling the back screen up by a whole factor, as a fullscreen window on a
// 1440p or 4K desktop needs it every frame.
#pragma once

#include <cstdint>

namespace platform::internal {

// Each pixel of the width x height source (32-bit pixels, rows packed)
// becomes a factor x factor square of the destination, whose rows are
// destinationPitch bytes apart: the same picture as SDL's nearest-neighbour
// stretch, made by copying whole rows.
void ScaleByWholeFactor(const std::uint32_t* source, int width, int height, int factor, std::uint32_t* destination,
                        int destinationPitch);

}  // namespace platform::internal
