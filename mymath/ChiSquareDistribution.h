#pragma once

// The tail of the χ² distribution, for judging whether counted outcomes match
// the probabilities they were drawn from. No physics.

// Q(a, x) = Γ(a, x) / Γ(a), the regularised upper incomplete gamma function,
// for a > 0 and x >= 0. Throws the invalid-operation fault outside that range.
double RegularisedUpperGamma(double a, double x);

// P(χ² >= statistic) for χ² with `degreesOfFreedom` degrees of freedom: the
// p-value of a χ² test. No degrees of freedom leave nothing to test: 1.
double ChiSquareUpperTail(double statistic, int degreesOfFreedom);
