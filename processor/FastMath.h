#pragma once

#include <cmath>
#include <iterator>

// Cheaper forms of the library's tanh and sine for the engine's inner loop, accurate
// far below what the output can show (see tests/FastMathTests.cpp for the bounds).
namespace ombrel::fastmath
{
// Coefficients, highest power first, evaluated by Horner's rule in the order given
// (the voice bank's four-lane forms use the same ones in the same order).
// tanh: x · P (x²) / Q (x²).
constexpr double tanhNumerator[] = { -2.76076847742355e-16, 2.00018790482477e-13, -8.60467152213735e-11,
                                     5.12229709037114e-08, 1.48572235717979e-05, 6.37261928875436e-04,
                                     4.89352455891786e-03 };
constexpr double tanhDenominator[] = { 1.19825839466702e-06, 1.18534705686654e-04, 2.26843463243900e-03,
                                       4.89352518554385e-03 };
// sin: y + y³ · S (y²), the Taylor series to the 15th power.
constexpr double sineSeries[] = { -1.0 / 1307674368000.0, 1.0 / 6227020800.0, -1.0 / 39916800.0, 1.0 / 362880.0,
                                  -1.0 / 5040.0, 1.0 / 120.0, -1.0 / 6.0 };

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
    double p = tanhNumerator[0];
    for (int i = 1; i < (int) std::size (tanhNumerator); ++i)
        p = p * v2 + tanhNumerator[i];
    double q = tanhDenominator[0];
    for (int i = 1; i < (int) std::size (tanhDenominator); ++i)
        q = q * v2 + tanhDenominator[i];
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
    double s = sineSeries[0];
    for (int i = 1; i < (int) std::size (sineSeries); ++i)
        s = s * y2 + sineSeries[i];
    return y + y * y2 * s;
}
} // namespace ombrel::fastmath
