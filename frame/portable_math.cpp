/*
 * Forwards each call unchanged to newlib's routine, keeping its prefixed names from callers.
 */
#include "frame/portable_math.h"

#include "frame/newlib_math/newlib_math.h"

double Atan2(double y, double x) { return ldz_newlib_atan2(y, x); }

double Sin(double angle) { return ldz_newlib_sin(angle); }

double Cos(double angle) { return ldz_newlib_cos(angle); }
