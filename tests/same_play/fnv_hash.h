// FNV-1a, 64 bits: a small hash with a fixed, published definition, so the
// same bytes give the same value on every system and compiler. Numbers go in
// as little-endian bytes of a fixed width, doubles as their exact bits.
#pragma once

#include <cstdint>
#include <string_view>

#include "support/bit_cast.h"

class FnvHash {
 public:
  void Byte(std::uint8_t byte) {
    value ^= byte;
    value *= kPrime;
  }
  void Word(std::uint64_t word) {
    for (int shift = 0; shift < 64; shift += 8) Byte(static_cast<std::uint8_t>(word >> shift));
  }
  void Int(std::int64_t number) { Word(static_cast<std::uint64_t>(number)); }
  void Real(double number) { Word(BitCast<std::uint64_t>(number)); }
  // The length first, so that "ab","c" and "a","bc" differ.
  void Text(std::string_view text) {
    Word(text.size());
    for (char c : text) Byte(static_cast<std::uint8_t>(c));
  }

  std::uint64_t Value() const { return value; }

 private:
  static constexpr std::uint64_t kOffsetBasis = 0xcbf29ce484222325ull;
  static constexpr std::uint64_t kPrime = 0x100000001b3ull;
  std::uint64_t value = kOffsetBasis;
};
