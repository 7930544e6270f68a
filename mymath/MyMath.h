#pragma once

// General numerical routines: a floating-point factorial, the composite Simpson
// rule and an integrator that refines it until two results agree. No physics.
//
// An integrand is any callable double(int& context, double x); the context is
// passed through unchanged so one bound callable can serve several functions
// (the eigenstate number, or the pixel column when plotting).

#include "FloatingPointFault.h"
#include "Extended.h"
#include "NestedSimpson.h"

#include <cmath>
#include <cstdint>

// n! as a double, factors multiplied from n down to 2; any n <= 1 gives 1.
double Factorial(int32_t n);

// Composite Simpson rule over [a, b] with n subintervals (n even). Each panel
// evaluates its three points afresh, so shared panel ends are evaluated twice.
template <class Integrand>
double Simpson(uint32_t n, int& context, double a, double b, Integrand&& f) {
    const double h = (b - a) / n;
    double sum = 0.0;
    for (uint32_t i = 0; i < n; i += 2) {
        const double x0 = static_cast<double>(static_cast<Extended>(i) * h + a);
        const double x1 = static_cast<double>(static_cast<Extended>(i + 1) * h + a);
        const double x2 = static_cast<double>(static_cast<Extended>(i + 2) * h + a);
        const Extended f0 = f(context, x0);
        const Extended f1 = f(context, x1);
        const Extended f2 = f(context, x2);
        sum = static_cast<double>(sum + (f0 + 4.0_x * f1 + f2));
    }
    return static_cast<double>(static_cast<Extended>(h) * sum / 3.0_x);
}

// Doubles the number of Simpson intervals until two successive results differ
// by at most `tolerance` (absolute). A handful of points cannot see an
// integrand that is negligible exactly there, so agreement is only accepted
// once the step is at most `maxAcceptedStep`; callers that know the scale of
// their integrand pass it, the short form demands at least 16 intervals.
// A NaN result raises the invalid-operation fault, an infinite one overflow.
template <class Integrand>
double Integrate(int& context, double a, double b, double tolerance, Integrand&& f,
                 double maxAcceptedStep) {
    NestedSimpson rule(a, b);
    rule.Start(f(context, a), f(context, b), f(context, rule.Midpoint()));
    double previous = rule.Estimate();
    do {
        Extended newPoints = 0.0_x;
        for (int64_t k = 0; k < rule.NewPointCount(); ++k)
            newPoints += f(context, rule.NewAbscissa(k));
        const double current = rule.Refine(static_cast<double>(newPoints));
        if (rule.Converged(previous, current, tolerance, maxAcceptedStep))
            return current;
        previous = current;
    } while (true);
}

template <class Integrand>
double Integrate(int& context, double a, double b, double tolerance, Integrand&& f) {
    return Integrate(context, a, b, tolerance, f, std::fabs(b - a) / 16.0);
}
