#pragma once

// The type of the extended-precision intermediates: long double, whose 64-bit
// mantissa keeps the expansion's sums and the physical constants exact to the
// last bit of a double. A build whose long double is slow software arithmetic
// (WebAssembly) sets ZERTHANE_EXTENDED_IS_DOUBLE and computes in double.
#ifdef ZERTHANE_EXTENDED_IS_DOUBLE
using Extended = double;
#else
using Extended = long double;
#endif

// An Extended literal: 0.5_x. Parsed as long double, so on the desktop build
// it is exactly the long double literal it replaces.
consteval Extended operator""_x(long double value) { return static_cast<Extended>(value); }
