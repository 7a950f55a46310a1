#pragma once

#include <cmath>

// Cheaper forms of the library's tanh and sine for the engine's inner loop, accurate
// far below what the output can show (see tests/FastMathTests.cpp for the bounds).
namespace ombrel::fastmath
{
// tanh of a float: an odd rational function of degree 13 over 6 on [-7.9988, 7.9988],
// evaluated in double, and x itself near 0; the library's tanh beyond, where the
// engine rarely goes.
inline float tanh (float x) noexcept
{
    constexpr double limit = 7.99881172180175781;
    const double v = x;

    if (! (std::abs (v) <= limit))
        return std::tanh (x);

    if (std::abs (v) < 0.0004)
        return x;

    const double v2 = v * v;
    double p = -2.76076847742355e-16;
    p = p * v2 + 2.00018790482477e-13;
    p = p * v2 - 8.60467152213735e-11;
    p = p * v2 + 5.12229709037114e-08;
    p = p * v2 + 1.48572235717979e-05;
    p = p * v2 + 6.37261928875436e-04;
    p = p * v2 + 4.89352455891786e-03;
    double q = 1.19825839466702e-06;
    q = q * v2 + 1.18534705686654e-04;
    q = q * v2 + 2.26843463243900e-03;
    q = q * v2 + 4.89352518554385e-03;
    return (float) (v * p / q);
}

// sin of a phase in [0, 2π) (or a little outside): folded onto [-π/2, π/2], then the
// Taylor series to the 15th power, whose error there is below 3e-11.
inline double sinOfPhase (double phase) noexcept
{
    constexpr double pi = 3.141592653589793238;
    double y = pi - phase; // sin (phase) = sin (π − phase), y in (−π, π]

    if (y > pi / 2)
        y = pi - y;
    else if (y < -pi / 2)
        y = -pi - y;

    const double y2 = y * y;
    double s = -1.0 / 1307674368000.0;                 // −1/15!
    s = s * y2 + 1.0 / 6227020800.0;                   //  1/13!
    s = s * y2 - 1.0 / 39916800.0;                     // −1/11!
    s = s * y2 + 1.0 / 362880.0;                       //  1/9!
    s = s * y2 - 1.0 / 5040.0;                         // −1/7!
    s = s * y2 + 1.0 / 120.0;                          //  1/5!
    s = s * y2 - 1.0 / 6.0;                            // −1/3!
    return y + y * y2 * s;
}
} // namespace ombrel::fastmath
