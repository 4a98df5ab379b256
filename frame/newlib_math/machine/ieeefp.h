/* What newlib's own machine header tells its maths code about the target,
   for the systems the game is built for (x86-64 Linux and Windows): doubles
   are IEEE 754 and little-endian. newlib's word types come from its own
   sys/types.h, which glibc's happens to share and mingw-w64's lacks. */
#pragma once

#include <stdint.h>

#define __IEEE_LITTLE_ENDIAN

#define __int32_t int32_t
#define __uint32_t uint32_t
