// The four-lane math against its scalar forms: bit for bit where the lanes promise the
// scalar result, within the stated bounds for exp and tan. Every input goes through
// every lane, beside unrelated inputs in the other lanes, so that lanes in different
// regimes (folded or not, beyond a limit or not) meet in one vector.
#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>
#include <numeric>
#include <random>
#include <sstream>
#include <vector>

#include "processor/FastMath.h"
#include "processor/SimdMath.h"

// Double4 by value: GCC's note on its ABI without AVX does not matter to inlined code.
// So the four-lane functions reach the checks through lambdas that are always inlined,
// as the functions themselves are: a function passed by name, or a lambda the optimiser
// leaves out of line, would be a copy taking or giving a Double4 by value, which the
// link-time pass notes whatever this pragma says.
#pragma GCC diagnostic ignored "-Wpsabi"

using namespace ombrel::simd;

namespace
{

constexpr double pi = 3.141592653589793238;
constexpr double twoPi = 6.283185307179586476925286766559;

std::uint64_t bitsOf (double v)
{
    std::uint64_t b;
    std::memcpy (&b, &v, sizeof (b));
    return b;
}

std::uint32_t bitsOf (float v)
{
    std::uint32_t b;
    std::memcpy (&b, &v, sizeof (b));
    return b;
}

// Calls check (i0, i1, i2, i3) n times with indices into n inputs: lane 0 walks the
// inputs in order, the others by strides coprime with n, so every lane sees every
// input once and the four lanes of a call hold inputs far apart in the list.
template <typename Check>
void inMixedLanes (std::size_t n, Check&& check)
{
    std::size_t strides[4] = { 1, n * 38 / 100 + 1, n * 62 / 100 + 1, n * 85 / 100 + 1 };
    for (auto& s : strides)
        while (std::gcd (s, n) != 1)
            ++s;

    for (std::size_t i = 0; i < n; ++i)
        check (i, (i * strides[1] + 1) % n, (i * strides[2] + 2) % n, (i * strides[3] + 3) % n);
}

// Every input in every lane must give the scalar function's bits. Returns the number of
// lanes that did not, and describes the first in `first`.
template <typename Vector, typename Scalar, typename VectorFn, typename ScalarFn>
int countBitMismatches (const std::vector<Scalar>& inputs, VectorFn vectorFn, ScalarFn scalarFn, std::string& first)
{
    int mismatches = 0;
    inMixedLanes (inputs.size(), [&] (std::size_t a, std::size_t b, std::size_t c, std::size_t d)
    {
        const Vector x { inputs[a], inputs[b], inputs[c], inputs[d] };
        const auto y = vectorFn (x);
        for (int lane = 0; lane < 4; ++lane)
        {
            const auto expected = scalarFn (x[lane]);
            if (bitsOf ((decltype (expected)) y[lane]) != bitsOf (expected))
            {
                if (mismatches++ == 0)
                {
                    std::ostringstream s;
                    s.precision (17);
                    s << "lane " << lane << " of {" << x[0] << ", " << x[1] << ", " << x[2] << ", " << x[3]
                      << "}: " << y[lane] << " instead of " << expected;
                    first = s.str();
                }
            }
        }
    });
    return mismatches;
}

// Finite doubles of every size: random signs, exponents in [minExp, maxExp] and mantissas.
std::vector<double> randomDoubles (std::mt19937_64& random, int count, int minExp, int maxExp)
{
    std::uniform_int_distribution<int> exponent (minExp, maxExp);
    std::uniform_real_distribution<double> mantissa (0.5, 1.0);
    std::vector<double> values;
    for (int i = 0; i < count; ++i)
        values.push_back (std::ldexp ((random() & 1) != 0 ? -mantissa (random) : mantissa (random), exponent (random)));
    return values;
}

void addNeighbours (std::vector<double>& values, double v, int ulps)
{
    double below = v, above = v;
    values.push_back (v);
    for (int i = 0; i < ulps; ++i)
    {
        below = std::nextafter (below, -INFINITY);
        above = std::nextafter (above, INFINITY);
        values.push_back (below);
        values.push_back (above);
    }
}

constexpr double infinity = std::numeric_limits<double>::infinity();
const double notANumber = std::numeric_limits<double>::quiet_NaN();
} // namespace

// Conversions round as the scalar casts do, masks keep whole lanes through a change of
// width, anyLane sees a single set lane at any position, clamp is juce::jlimit (also for
// a NaN, whose comparisons all fail, and for zeros of either sign), abs clears the sign.
TEST (SimdMath, LaneHelpersMatchTheirScalarForms)
{
    const float fMin = FLT_MIN, fMax = FLT_MAX, fDenorm = std::numeric_limits<float>::denorm_min();
    const std::vector<double> doubles { 0.0, -0.0, 1.0 + 0x1p-24, 1.0 + 0x1p-23 + 0x1p-24, 1e-45, 1e-40, -7e-46,
                                        3.4028235677973366e38, 3.5e38, -1e300, 1e-300, infinity, -infinity, notANumber, 0.1, -2.0 / 3.0 };
    std::string first;
    EXPECT_EQ ((countBitMismatches<Double4> (doubles, [] (Double4 x) __attribute__ ((always_inline)) { return toFloat (x); }, [] (double v) { return (float) v; }, first)), 0) << first;

    const std::vector<float> floats { 0.0f, -0.0f, fDenorm, -fDenorm, fMin, -fMax, 0.1f, -1.5f, INFINITY, NAN };
    EXPECT_EQ ((countBitMismatches<Float4> (floats, [] (Float4 x) __attribute__ ((always_inline)) { return toDouble (x); }, [] (float v) { return (double) v; }, first)), 0) << first;
    EXPECT_EQ ((countBitMismatches<Float4> (floats, [] (Float4 x) { return abs (x); }, [] (float v) { return std::abs (v); }, first)), 0) << first;
    EXPECT_EQ ((countBitMismatches<Double4> (doubles, [] (Double4 x) __attribute__ ((always_inline)) { return abs (x); }, [] (double v) { return std::abs (v); }, first)), 0) << first;

    for (int lane = 0; lane < 4; ++lane)
    {
        Float4 a = splat (1.0f), b = splat (1.0f);
        b[lane] = 2.0f;
        const Int4 narrow = a < b;
        Double4 c = splat (1.0), d = splat (1.0);
        d[lane] = 2.0;
        const Long4 wide = c < d;

        EXPECT_TRUE (anyLane (narrow)) << lane;
        EXPECT_TRUE (anyLane (wide)) << lane;
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ (widenMask (narrow)[i], i == lane ? -1 : 0);
            EXPECT_EQ (narrowMask (wide)[i], i == lane ? -1 : 0);
        }
    }
    EXPECT_FALSE (anyLane (splat (1.0f) < splat (1.0f)));
    EXPECT_FALSE (anyLane (splat (notANumber) < splat (1.0)));

    const float ranges[][2] = { { -1.0f, 1.0f }, { 0.0f, 0.0f }, { -0.0f, 0.0f }, { 0.0f, 20000.0f }, { -fMax, fMin } };
    const std::vector<float> values { 0.0f, -0.0f, -2.0f, -1.0f, -0.5f, 0.5f, 1.0f, 3.0f, fDenorm, -fDenorm, 1e30f,
                                      -1e30f, INFINITY, -INFINITY, NAN };
    for (const auto& range : ranges)
    {
        const float lo = range[0], hi = range[1];
        EXPECT_EQ ((countBitMismatches<Float4> (values, [=] (Float4 x) { return clamp (splat (lo), splat (hi), x); },
                                                [=] (float v) { return juce::jlimit (lo, hi, v); }, first)), 0)
            << lo << " to " << hi << ": " << first;
    }
}

// std::floor for every finite value: integers and their neighbours, halves (where the
// rounding trick ties), both sides of 2^52 and 2^53, negative values whose rounding goes
// up and must be corrected, zeros of either sign, tiny values, and random values of
// every size; ±∞ and NaN pass through.
TEST (SimdMath, FloorIsTheLibrarysForEveryValue)
{
    std::mt19937_64 random (20240611);
    std::vector<double> inputs = randomDoubles (random, 1000000, -1075, 1024);
    const auto small = randomDoubles (random, 1000000, -4, 54);
    inputs.insert (inputs.end(), small.begin(), small.end());

    for (int i = -4096; i <= 4096; ++i)
        for (const double offset : { 0.0, 0.25, 0.5, 0.75 })
            addNeighbours (inputs, i + offset, 2);

    for (const double edge : { 0x1p52, 0x1p53, 0x1p51, 0x1p52 - 0.5, 0x1p52 + 1.0, 0x1p52 - 1.0, 0x1p51 + 0.5, DBL_MAX,
                               DBL_MIN, std::numeric_limits<double>::denorm_min() })
    {
        addNeighbours (inputs, edge, 3);
        addNeighbours (inputs, -edge, 3);
    }
    inputs.insert (inputs.end(), { 0.0, -0.0, infinity, -infinity, notANumber });

    std::string first;
    EXPECT_EQ ((countBitMismatches<Double4> (inputs, [] (Double4 x) __attribute__ ((always_inline)) { return ombrel::simd::floor (x); },
                                             [] (double v) { return std::floor (v); }, first)), 0)
        << first;
}

// The oscillators' wrap: phases below 2π untouched (negative ones too), 2π itself and its
// neighbours, whole turns and their neighbours up to enormous phases, random phases of
// every size.
TEST (SimdMath, WrapPhaseIsTheScalarWrap)
{
    const auto scalarWrap = [] (double phase) { return phase >= twoPi ? phase - twoPi * std::floor (phase / twoPi) : phase; };

    std::mt19937_64 random (7);
    std::vector<double> inputs = randomDoubles (random, 500000, -20, 1024);
    std::uniform_real_distribution<double> nearTurn (0.0, 3.0 * twoPi);
    for (int i = 0; i < 500000; ++i)
        inputs.push_back (nearTurn (random));

    for (const double turns : { 1.0, 2.0, 3.0, 1e3, 1e6, 0x1p52, 0x1p53, 1e20, 1e300 })
        addNeighbours (inputs, twoPi * turns, 4);
    for (const double phase : { 0.0, pi, 2.0 * pi - 1e-9, 0x1p52 * twoPi, DBL_MAX })
        addNeighbours (inputs, phase, 2);
    inputs.insert (inputs.end(), { 0.0, -0.0, -1.0, -twoPi, -1e300, infinity, -infinity, notANumber });

    std::string first;
    EXPECT_EQ ((countBitMismatches<Double4> (inputs, [] (Double4 x) __attribute__ ((always_inline)) { return wrapPhase (x); }, scalarWrap, first)), 0) << first;
}

// The engine's sine: a dense sweep of the turn, the fold's edges (π/2, π, 3π/2) and the
// turn's ends with their neighbours, phases a little outside the turn, random phases.
TEST (SimdMath, SinOfPhaseIsTheScalarSine)
{
    std::vector<double> inputs;
    constexpr int steps = 2000000;
    for (int i = 0; i < steps; ++i)
        inputs.push_back (twoPi * i / steps);

    std::mt19937_64 random (11);
    std::uniform_real_distribution<double> around (-1.0, twoPi + 1.0);
    for (int i = 0; i < 500000; ++i)
        inputs.push_back (around (random));

    for (const double phase : { 0.0, pi / 2, pi, 1.5 * pi, twoPi, pi / 4, 1.75 * pi })
        addNeighbours (inputs, phase, 8);
    inputs.insert (inputs.end(), { -0.0, 1e-300, -1e-300 });

    std::string first;
    EXPECT_EQ ((countBitMismatches<Double4> (inputs, [] (Double4 x) __attribute__ ((always_inline)) { return sinOfPhase (x); }, ombrel::fastmath::sinOfPhase, first)), 0) << first;
}

// The engine's tanh for floats of every size and sign: every 509th float to infinity,
// random values around the rational's range, its limit and the 0.0004 threshold with
// their neighbours, tiny values, ±∞ and NaN (which take the library's tanh in their own
// lanes).
TEST (SimdMath, TanhIsTheScalarTanh)
{
    std::vector<float> inputs;
    for (std::uint32_t bits = 0; bits <= 0x7f800000u; bits += 509)
    {
        float x;
        std::memcpy (&x, &bits, sizeof (x));
        inputs.push_back (x);
        inputs.push_back (-x);
    }
    std::mt19937 random (2);
    std::uniform_real_distribution<float> around (-10.0f, 10.0f);
    for (int i = 0; i < 1000000; ++i)
        inputs.push_back (around (random));

    const float limit = 7.99881172180175781f;
    for (const float edge : { limit, 0.0004f, FLT_MIN, std::numeric_limits<float>::denorm_min(), 1.0f, FLT_MAX })
    {
        float below = edge, above = edge;
        for (int i = 0; i < 4; ++i)
        {
            inputs.insert (inputs.end(), { below, above, -below, -above });
            below = std::nextafter (below, 0.0f);
            above = std::nextafter (above, INFINITY);
        }
    }
    inputs.insert (inputs.end(), { 0.0f, -0.0f, INFINITY, -INFINITY, NAN, -NAN });

    std::string first;
    EXPECT_EQ ((countBitMismatches<Float4> (inputs, [] (Float4 x) { return ombrel::simd::tanh (x); },
                                            ombrel::fastmath::tanh, first)),
               0)
        << first;
}

// e^x for every 101st float in [−40, 0], the points where the reduction's integer changes
// (odd multiples of ln 2 / 2) with their neighbours, and random values: within one unit
// in the last place of the library's float exp, and mostly equal.
TEST (SimdMath, ExpIsWithinAnUlpOfTheLibraryOnItsRange)
{
    std::vector<float> inputs;
    for (std::uint32_t bits = 0; bits <= 0x42200000u; bits += 101)
    {
        float x;
        const std::uint32_t negative = bits | 0x80000000u;
        std::memcpy (&x, &negative, sizeof (x));
        inputs.push_back (x);
    }
    for (int k = 1; k <= 115; k += 2)
    {
        float below = (float) (-k * 0.34657359027997265), above = below;
        for (int i = 0; i < 4; ++i)
        {
            inputs.insert (inputs.end(), { below, above });
            below = std::nextafter (below, -INFINITY);
            above = std::nextafter (above, INFINITY);
        }
    }
    std::mt19937 random (3);
    std::uniform_real_distribution<float> anywhere (-40.0f, 0.0f);
    for (int i = 0; i < 1000000; ++i)
        inputs.push_back (anywhere (random));
    inputs.insert (inputs.end(), { 0.0f, -0.0f, -40.0f, -std::numeric_limits<float>::denorm_min(), -FLT_MIN, -1e-7f });

    int differing = 0;
    std::int64_t worstUlps = 0;
    float worstAt = 0.0f;
    inMixedLanes (inputs.size(), [&] (std::size_t a, std::size_t b, std::size_t c, std::size_t d)
    {
        const Float4 x { inputs[a], inputs[b], inputs[c], inputs[d] };
        const Float4 y = ombrel::simd::exp (x);
        for (int lane = 0; lane < 4; ++lane)
        {
            // Both are positive: the distance of their bit patterns counts the floats between.
            const std::int64_t ulps = std::llabs ((std::int64_t) bitsOf (y[lane]) - (std::int64_t) bitsOf (std::exp (x[lane])));
            differing += ulps != 0 ? 1 : 0;
            if (ulps > worstUlps)
            {
                worstUlps = ulps;
                worstAt = x[lane];
            }
        }
    });

    std::cout << "exp: " << differing << " of " << 4 * inputs.size() << " lanes differ from the library's, by at most "
              << worstUlps << " ulp (at " << worstAt << ")\n";
    EXPECT_LE (worstUlps, 1) << "at " << worstAt;
    EXPECT_LE (differing, (int) inputs.size() / 1000);
}

// tan on [0, 0.4999π]: a dense sweep, the fold at π/4 and the range's ends with their
// neighbours, tiny angles, random angles: within a relative 1e-14 of the library's, and
// so almost always the same float.
TEST (SimdMath, TanOfAngleIsWithinARelative1e14OfTheLibrary)
{
    constexpr double top = 0.4999 * pi;
    std::vector<double> inputs;
    constexpr int steps = 2000000;
    for (int i = 0; i <= steps; ++i)
        inputs.push_back (top * i / steps);

    std::mt19937_64 random (5);
    std::uniform_real_distribution<double> anywhere (0.0, top);
    for (int i = 0; i < 500000; ++i)
        inputs.push_back (anywhere (random));
    auto tiny = randomDoubles (random, 10000, -1074, -1);
    for (auto& v : tiny)
        inputs.push_back (std::abs (v) * top);

    for (const double edge : { pi / 4, top, pi / 8, 3.0 * pi / 8 })
        addNeighbours (inputs, edge, 8);
    inputs.insert (inputs.end(), { 0.0, std::numeric_limits<double>::denorm_min(), DBL_MIN, 1e-8 });

    double worst = 0.0, worstAt = 0.0;
    int floatDiffers = 0;
    inMixedLanes (inputs.size(), [&] (std::size_t a, std::size_t b, std::size_t c, std::size_t d)
    {
        const Double4 x { inputs[a], inputs[b], inputs[c], inputs[d] };
        const Double4 y = tanOfAngle (x);
        for (int lane = 0; lane < 4; ++lane)
        {
            const double library = std::tan (x[lane]);
            const double error = library == 0.0 ? std::abs (y[lane]) : std::abs (y[lane] - library) / library;
            if (! (error <= worst))
            {
                worst = error;
                worstAt = x[lane];
            }
            floatDiffers += (float) y[lane] != (float) library ? 1 : 0;
        }
    });

    std::cout << "tanOfAngle: worst relative error " << worst << " (at " << worstAt << "), " << floatDiffers << " of "
              << 4 * inputs.size() << " lanes differ as floats\n";
    EXPECT_LE (worst, 1e-14) << "at " << worstAt;
    EXPECT_LE (floatDiffers, (int) inputs.size() / 100000);
}
