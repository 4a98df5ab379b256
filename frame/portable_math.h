// Sine, cosine and arc tangent that give the same bits on every system.
//
// The C library's routines are only close to each other across systems:
// glibc's and mingw-w64's (x87-based) differ in the last bit for about one
// argument in a thousand, and cos(pi/2) differs outright. One such bit in a
// bullet's direction moves it, and the play parts from there. So whatever
// feeds the stage's state (movement, aim) asks here: newlib's routines,
// compiled into the game for every system with no fused multiply-add. They
// are within one unit in the last place of the exact result.
#pragma once

// The angle of the point (x, y) from the positive x axis, in -pi..pi, as atan2.
double Atan2(double y, double x);

// As sin and cos, angle in radians; NaN for an infinite or NaN angle.
double Sin(double angle);
double Cos(double angle);
