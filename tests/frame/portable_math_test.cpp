// The frame's sine, cosine and arc tangent: the right values at the points
// where a value is known exactly, within one unit in the last place of the C
// library's elsewhere, and the same bits on every system and compiler.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

#include "frame/portable_math.h"
#include "support/bit_cast.h"
#include "same_play/fnv_hash.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kSmallestSubnormal = std::numeric_limits<double>::denorm_min();

std::uint64_t Bits(double x) { return BitCast<std::uint64_t>(x); }

// Exact values, sign of zero included: each is the double nearest the true result.
TEST(PortableMath, ExactValues) {
  struct Case {
    const char* what;
    double got;
    double expected;
  };
  const Case cases[] = {
      {"Sin(+0)", Sin(0.0), 0.0},
      {"Sin(-0)", Sin(-0.0), -0.0},
      {"Sin(tiny) is tiny", Sin(1e-300), 1e-300},
      {"Sin(subnormal)", Sin(-kSmallestSubnormal), -kSmallestSubnormal},
      {"Sin(pi/2)", Sin(kPi / 2), 1.0},
      {"Sin(-pi/2)", Sin(-kPi / 2), -1.0},
      // pi as a double is short of pi by this much, and so is its sine.
      {"Sin(pi)", Sin(kPi), BitCast<double>(0x3ca1a62633145c07ull)},
      {"Cos(+0)", Cos(0.0), 1.0},
      {"Cos(-0)", Cos(-0.0), 1.0},
      {"Cos(tiny)", Cos(1e-300), 1.0},
      // Where the x87-based routines of mingw-w64 lose the low bits.
      {"Cos(pi/2)", Cos(kPi / 2), BitCast<double>(0x3c91a62633145c07ull)},
      {"Cos(-pi/2)", Cos(-kPi / 2), BitCast<double>(0x3c91a62633145c07ull)},
      {"Cos(pi)", Cos(kPi), -1.0},
      {"Atan2(+0, 1)", Atan2(0.0, 1.0), 0.0},
      {"Atan2(-0, 1)", Atan2(-0.0, 1.0), -0.0},
      {"Atan2(+0, -1)", Atan2(0.0, -1.0), kPi},
      {"Atan2(-0, -1)", Atan2(-0.0, -1.0), -kPi},
      {"Atan2(+0, +0)", Atan2(0.0, 0.0), 0.0},
      {"Atan2(+0, -0)", Atan2(0.0, -0.0), kPi},
      {"Atan2(-0, -0)", Atan2(-0.0, -0.0), -kPi},
      {"Atan2(1, 0)", Atan2(1.0, 0.0), kPi / 2},
      {"Atan2(-1, -0)", Atan2(-1.0, -0.0), -kPi / 2},
      {"Atan2(1, 1)", Atan2(1.0, 1.0), kPi / 4},
      {"Atan2(-7, -7)", Atan2(-7.0, -7.0), -0.75 * kPi},
      {"Atan2(1, inf)", Atan2(1.0, kInf), 0.0},
      {"Atan2(-1, inf)", Atan2(-1.0, kInf), -0.0},
      {"Atan2(1, -inf)", Atan2(1.0, -kInf), kPi},
      {"Atan2(-inf, 5)", Atan2(-kInf, 5.0), -kPi / 2},
      {"Atan2(inf, inf)", Atan2(kInf, kInf), kPi / 4},
      {"Atan2(inf, -inf)", Atan2(kInf, -kInf), 0.75 * kPi},
      {"Atan2(-inf, -inf)", Atan2(-kInf, -kInf), -0.75 * kPi},
      // |y/x| beyond 2^60: the answer is +-pi/2, or 0 and pi for a tiny y.
      {"Atan2(1e300, 1e-300)", Atan2(1e300, 1e-300), kPi / 2},
      {"Atan2(1e-300, -1e300)", Atan2(1e-300, -1e300), kPi},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Bits(c.got), Bits(c.expected)) << c.what << " gave " << c.got << ", not " << c.expected;
  }
}

// As the C library's: NaN for a NaN argument and for the sine or cosine of an infinity.
TEST(PortableMath, NaNWhereTheCLibraryGivesNaN) {
  const double nans[] = {Sin(kNaN), Cos(kNaN), Sin(kInf), Sin(-kInf), Cos(kInf), Cos(-kInf),
                         Atan2(kNaN, 1.0), Atan2(1.0, kNaN), Atan2(kNaN, kNaN), Atan2(kInf, kNaN)};
  for (double x : nans) EXPECT_TRUE(std::isnan(x)) << x;
}

// Arguments that reach every path of the routines: the stage's angles and
// aims, the edges of each quarter turn, and magnitudes from the smallest
// subnormal to the largest double, where the reduction by pi/2 needs many
// of pi's bits. Built from integers and powers of two only, so that every
// system builds the very same doubles.
struct Arguments {
  std::vector<double> angles;
  std::vector<std::pair<double, double>> points;  // (y, x)
};

Arguments MakeArguments() {
  Arguments a;
  for (int k = -16384; k <= 16384; ++k) a.angles.push_back(std::ldexp(k, -10));  // -16 .. 16 by 1/1024
  for (int n = -64; n <= 64; ++n) {
    const double edge = n * (kPi / 4);
    a.angles.insert(a.angles.end(), {std::nextafter(edge, -kInf), edge, std::nextafter(edge, kInf)});
  }
  for (int e = -1074; e <= 1023; ++e) {
    for (double mantissa : {0.5, 0.6180339887498949, 0.7853981633974483, 0.9999999999999999}) {
      const double x = std::ldexp(mantissa, e);
      if (x == 0 || std::isinf(x)) continue;
      a.angles.insert(a.angles.end(), {x, -x});
    }
  }
  // Between a ship and an enemy anywhere on and around the 1280 x 720 field.
  for (int dx = -1300; dx <= 1300; dx += 13) {
    for (int dy = -800; dy <= 800; dy += 11) a.points.push_back({dy + 0.5, dx - 0.25});
  }
  for (int e = -1074; e <= 1023; ++e) {
    const double x = std::ldexp(1.0, e);
    a.points.insert(a.points.end(), {{3.0, x}, {-3.0, -x}, {x, 3.0}, {x, -3.0}, {-x, -x}});
  }
  return a;
}

// How many doubles lie between a and b (both finite). Used only where the C library is glibc.
[[maybe_unused]] std::uint64_t UlpsApart(double a, double b) {
  const auto ordered = [](double x) {
    const auto bits = BitCast<std::int64_t>(x);
    return bits < 0 ? std::numeric_limits<std::int64_t>::min() - bits : bits;
  };
  const std::int64_t i = ordered(a);
  const std::int64_t j = ordered(b);
  return i > j ? static_cast<std::uint64_t>(i) - static_cast<std::uint64_t>(j)
               : static_cast<std::uint64_t>(j) - static_cast<std::uint64_t>(i);
}

// glibc's routines are within one unit in the last place (most results
// correctly rounded) over the whole range; other C libraries are not all
// so close (mingw-w64's cos(pi/2) is 40,000,000 units off), so only glibc
// serves as the reference.
TEST(PortableMath, WithinOneUnitInTheLastPlaceOfGlibc) {
#if defined(__GLIBC__)
  const Arguments a = MakeArguments();
  int calls = 0;
  int differing = 0;
  const auto check = [&](const char* name, double argument, double ours, double glibc) {
    calls += 1;
    if (Bits(ours) != Bits(glibc)) differing += 1;
    EXPECT_LE(UlpsApart(ours, glibc), 1u) << name << "(" << argument << "): " << ours << " against " << glibc;
  };
  for (double x : a.angles) {
    check("Sin", x, Sin(x), std::sin(x));
    check("Cos", x, Cos(x), std::cos(x));
  }
  for (auto [y, x] : a.points) check("Atan2 y", y, Atan2(y, x), std::atan2(y, x));
  std::printf("portable math: %d of %d results differ from glibc's, each by one unit in the last place\n",
              differing, calls);
#else
  GTEST_SKIP() << "the C library here is not glibc; the exact values and the digest are checked instead";
#endif
}

// Every result's bits over all those arguments, hashed: the same on every
// system and with every compiler, or play would part between them.
TEST(PortableMath, SameBitsEverywhere) {
  const Arguments a = MakeArguments();
  FnvHash hash;
  for (double x : a.angles) {
    hash.Real(Sin(x));
    hash.Real(Cos(x));
  }
  for (auto [y, x] : a.points) hash.Real(Atan2(y, x));
  // Measured with g++ and clang on Linux, and with mingw-w64 under wine.
  EXPECT_EQ(hash.Value(), 0x574bee2c12ca2c4bull)
      << "the routines give other bits here: play would part from other systems'";
}

}  // namespace
