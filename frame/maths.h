// The gauges' maths routines, compiled into every library of both builds.
//
// They use only + - * / and square roots of doubles, and integer
// arithmetic, so the native build (SSE2) and the Windows build (the x87 at
// 53-bit precision) get the same bits from them: no intermediate value goes
// beyond the double range or into its subnormal range, where the x87 would
// round otherwise. Sine, cosine, tangent, arcsine and atan2 are within two
// units in the last place of the exact result; fmod is exact, and atan2's
// results in the subnormal range are rounded once.
#pragma once

namespace frame {

double sin(double x);
double cos(double x);
double tan(double x);
double asin(double x);
double atan2(double y, double x);
double fmod(double x, double y);

// Correctly rounded on both (sqrtsd, fsqrt); the build never sets errno.
inline double sqrt(double x) { return __builtin_sqrt(x); }

}  // namespace frame
