// The engine's tanh and sine against the library's over their whole input ranges.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "processor/FastMath.h"

// Every 61st float of either sign, zero to infinity, NaN aside: within 2 units in the
// last place of a float near 1 (1.2e-7), and exact in sign and near 0.
TEST (FastMath, TanhMatchesTheLibraryOverEveryFloat)
{
    double worst = 0.0;
    float worstAt = 0.0f;

    for (std::uint32_t bits = 0; bits <= 0x7f800000u; bits += 61)
    {
        float x;
        std::memcpy (&x, &bits, sizeof (x));

        for (const float v : { x, -x })
        {
            const float fast = ombrel::fastmath::tanh (v);
            const float library = std::tanh (v);
            const double error = std::abs ((double) fast - (double) library);
            if (error > worst)
            {
                worst = error;
                worstAt = v;
            }
            ASSERT_EQ (std::signbit (fast), std::signbit (library)) << v;
            ASSERT_LE (std::abs (fast), 1.0f) << v;
        }
    }

    EXPECT_LE (worst, 1.2e-7) << "at " << worstAt;
    EXPECT_EQ (ombrel::fastmath::tanh (1e-5f), std::tanh (1e-5f));
    EXPECT_EQ (ombrel::fastmath::tanh (20.0f), 1.0f);
    EXPECT_TRUE (std::isnan (ombrel::fastmath::tanh (std::nanf (""))));
}

// Twenty million phases across [0, 2π), and the phase wrap's edges: within 1e-11 of the
// library's double sine, so as a float it almost always rounds the same.
TEST (FastMath, SineMatchesTheLibraryOverAFullTurn)
{
    constexpr double twoPi = 6.283185307179586477;
    constexpr int steps = 20000000;
    double worst = 0.0;
    int floatDiffers = 0;

    for (int i = 0; i < steps; ++i)
    {
        const double phase = twoPi * i / steps;
        const double fast = ombrel::fastmath::sinOfPhase (phase);
        const double library = std::sin (phase);
        worst = std::max (worst, std::abs (fast - library));
        floatDiffers += (float) fast != (float) library ? 1 : 0;
    }

    EXPECT_LE (worst, 1e-11);
    EXPECT_LE (floatDiffers, steps / 10000);

    for (const double phase : { 0.0, std::nextafter (twoPi, 0.0), twoPi, 3.141592653589793, 1.5707963267948966 })
        EXPECT_NEAR (ombrel::fastmath::sinOfPhase (phase), std::sin (phase), 1e-11) << phase;
}
