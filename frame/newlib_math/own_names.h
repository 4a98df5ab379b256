/* Put before each of newlib's maths files (with -include): every function
   they define or call among themselves gets a name of our own, so that
   none of them clashes with, or quietly resolves to, the C library's
   routine of the same name. The C library's <math.h> comes first, so its
   own declarations keep their names. */
#pragma once

#include <math.h>

/* fdlibm.h sets HUGE for newlib's float routines, which the game does not
   take; mingw-w64's <math.h> has already set it otherwise. */
#undef HUGE

#define sin ldz_newlib_sin
#define cos ldz_newlib_cos
#define atan ldz_newlib_atan
#define __ieee754_atan2 ldz_newlib_atan2
#define __ieee754_rem_pio2 ldz_newlib_rem_pio2
#define __kernel_sin ldz_newlib_kernel_sin
#define __kernel_cos ldz_newlib_kernel_cos
#define __kernel_rem_pio2 ldz_newlib_kernel_rem_pio2

#include "newlib_math.h"

/* e_atan2.c calls atan, whose own declaration in <math.h> kept its name. */
double ldz_newlib_atan(double x);
