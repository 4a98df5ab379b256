// The bits of a value as another type of the same size (a double's exact
// bits). std::bit_cast where the C++ library has it; the browser build's
// library (Emscripten 3.1.6) has not, but its clang has the builtin that
// std::bit_cast is made of, as g++ has.
#pragma once

template <class To, class From>
constexpr To BitCast(const From& from) {
  static_assert(sizeof(To) == sizeof(From));
  return __builtin_bit_cast(To, from);
}
