// The frame's generator gives glibc's rand sequence on every system.
#include <gtest/gtest.h>

#include <cstdlib>

#include "frame/random.h"

namespace {

// glibc's first ten unseeded values, widely published; they hold on every
// system, where the C library's own rand may be another generator.
TEST(Random, UnseededStartsWithGlibcsFirstValues) {
  const int expected[] = {1804289383, 846930886,  1681692777, 1714636915, 1957747793,
                          424238335,  719885386,  1649760492, 596516649,  1189641421};
  SeedRand(1);
  for (int value : expected) EXPECT_EQ(Rand(), value);
}

TEST(Random, SeedZeroCountsAsOne) {
  SeedRand(0);
  const int first = Rand();
  SeedRand(1);
  EXPECT_EQ(Rand(), first);
}

// Where the C library is glibc, its own rand is the reference: the first
// thousands of values for seeds across the whole unsigned range, including
// those that read as negative 32-bit words.
TEST(Random, EqualsGlibcsRandForManySeeds) {
#if defined(__GLIBC__)
  static_assert(RAND_MAX == kRandMax);
  for (unsigned seed : {1u, 2u, 42u, 4242u, 123456789u, 2147483647u, 2147483648u, 3000000000u, 4294967295u}) {
    SCOPED_TRACE(seed);
    std::srand(seed);
    SeedRand(seed);
    for (int i = 0; i < 5000; ++i) ASSERT_EQ(Rand(), std::rand()) << "value " << i;
  }
#else
  GTEST_SKIP() << "the C library here is not glibc; the first values above are checked instead";
#endif
}

}  // namespace
