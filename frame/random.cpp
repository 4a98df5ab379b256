#include "frame/random.h"

#include <array>
#include <cstdint>

namespace {

// glibc's TYPE_3 generator: r[i] = r[i-31] + r[i-3] (mod 2^32), each output
// r[i] >> 1. The 31 words of state are kept in a ring.
class AdditiveFeedback {
 public:
  explicit AdditiveFeedback(unsigned seed) { Seed(seed); }

  void Seed(unsigned seed) {
    // The first 31 words come from the minimal standard generator
    // (16807 x mod 2^31 - 1) on the seed taken as a signed 32-bit word.
    std::int32_t word = static_cast<std::int32_t>(seed == 0 ? 1 : seed);
    ring[0] = static_cast<std::uint32_t>(word);
    for (std::size_t i = 1; i < kWords; ++i) {
      std::int64_t next = (16807 * static_cast<std::int64_t>(word)) % kModulus;
      if (next < 0) next += kModulus;
      word = static_cast<std::int32_t>(next);
      ring[i] = static_cast<std::uint32_t>(word);
    }
    // Words 31 to 33 repeat words 0 to 2, so the sums start at word 3.
    oldest = kLag;
    // The first 310 outputs are thrown away to stir the state.
    for (int i = 0; i < kWarmUp; ++i) Step();
  }

  int Next() { return static_cast<int>(Step() >> 1); }

 private:
  static constexpr std::size_t kWords = 31;
  static constexpr std::size_t kLag = 3;
  static constexpr std::int64_t kModulus = 2147483647;
  static constexpr int kWarmUp = 310;

  // ring[oldest] is r[i-31]; r[i-3] stands 28 places after it.
  std::uint32_t Step() {
    const std::uint32_t word = ring[oldest] + ring[(oldest + kWords - kLag) % kWords];
    ring[oldest] = word;
    oldest = (oldest + 1) % kWords;
    return word;
  }

  std::array<std::uint32_t, kWords> ring{};
  std::size_t oldest = 0;
};

AdditiveFeedback& Generator() {
  static AdditiveFeedback generator(1);
  return generator;
}

}  // namespace

int Rand() { return Generator().Next(); }

void SeedRand(unsigned seed) { Generator().Seed(seed); }
