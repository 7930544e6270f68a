/*
 * Computes factorials in double: 170! is finite, 171! overflows to infinity.
 */
#include "MyMath.h"

double Factorial(int32_t n) {
    double r = 1.0;
    while (n > 1) {
        r = n * r;
        --n;
    }
    return r;
}
