/* The three routines the game takes from newlib's maths, under names of our
   own (see own_names.h); plain C, so C++ callers declare them from here too. */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

double ldz_newlib_sin(double x);
double ldz_newlib_cos(double x);
double ldz_newlib_atan2(double y, double x);

#ifdef __cplusplus
}
#endif
