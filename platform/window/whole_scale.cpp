// A 4K frame is 33 MB of window memory that the X server reads straight
// after; writing it with streaming stores skips reading every cache line
// first, which makes this about three times faster than SDL's stretch here.
#include "platform/window/whole_scale.h"

#include <cstddef>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::internal {
namespace {

// Copies one row past the caches where the destination allows it.
void StreamRow(std::uint32_t* destination, const std::uint32_t* source, int pixels) {
#if defined(__SSE2__)
  int done = 0;
  while (done < pixels && (reinterpret_cast<std::uintptr_t>(destination + done) & 15) != 0) {
    destination[done] = source[done];
    ++done;
  }
  for (; done + 4 <= pixels; done += 4) {
    __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + done));
    _mm_stream_si128(reinterpret_cast<__m128i*>(destination + done), four);
  }
  for (; done < pixels; ++done) {
    destination[done] = source[done];
  }
#else
  std::memcpy(destination, source, static_cast<std::size_t>(pixels) * sizeof(std::uint32_t));
#endif
}

void WidenRow(const std::uint32_t* source, int width, int factor, std::uint32_t* wide) {
  for (int x = 0; x < width; ++x) {
    for (int copy = 0; copy < factor; ++copy) {
      *wide++ = source[x];
    }
  }
}

}  // namespace

void ScaleByWholeFactor(const std::uint32_t* source, int width, int height, int factor, std::uint32_t* destination,
                        int destinationPitch) {
  const int wideWidth = width * factor;
  // One widened row, warm in the cache, is streamed out factor times.
  std::vector<std::uint32_t> wide(static_cast<std::size_t>(wideWidth));
  auto* rowStart = reinterpret_cast<std::uint8_t*>(destination);
  for (int y = 0; y < height; ++y) {
    WidenRow(source + static_cast<std::ptrdiff_t>(y) * width, width, factor, wide.data());
    for (int copy = 0; copy < factor; ++copy) {
      StreamRow(reinterpret_cast<std::uint32_t*>(rowStart), wide.data(), wideWidth);
      rowStart += destinationPitch;
    }
  }
#if defined(__SSE2__)
  _mm_sfence();   // the streamed rows are all in memory before the X server reads them
#endif
}

}  // namespace platform::internal
