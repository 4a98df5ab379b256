// The game's random numbers: the same sequence on every system.
//
// The C library's rand differs between systems (glibc's is an additive
// feedback generator with RAND_MAX 2147483647, Windows' a linear congruential
// one with RAND_MAX 32767), so enemy bullet colours and everything after them
// would differ by system. The game asks for its numbers here instead, and
// gets exactly glibc's sequence, so that play on Linux stays as it was.
#pragma once

// The largest number Rand returns, as glibc's RAND_MAX.
constexpr int kRandMax = 2147483647;

// The next number, 0..kRandMax. Unseeded, the sequence is glibc's unseeded one.
int Rand();

// Restarts the sequence as glibc's srand does; 0 counts as 1, so SeedRand(1)
// gives the unseeded sequence again. The game never seeds; tests do, to stand
// on a known sequence whatever ran before them.
void SeedRand(unsigned seed);
