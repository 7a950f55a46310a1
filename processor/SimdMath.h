#pragma once

#include <cmath>
#include <cstdint>

#include "processor/FastMath.h"

// Four-lane forms of the engine's math, for the voice bank that runs four voices per
// vector. Per lane each function gives exactly what its scalar form gives (tanh and
// sinOfPhase those of FastMath.h, floor and wrapPhase the library's and the engine's),
// whatever mixture of regimes the four lanes are in; exp and tanOfAngle are accurate
// replacements for the library's, within the bounds stated on each.
//
// Everything is always inlined and has internal linkage: the voice bank compiles its
// work for the baseline and, through a target attribute, for AVX2, and each form must
// get its own copy of these functions in its own instructions (an out-of-line function
// would be compiled for the baseline only, and one with external linkage could be
// merged with a copy built for other instructions). For the same reason no std::
// templates are called here (std::min, std::abs...), only library functions on scalars.
// No fused multiply-add may be enabled for this code: the scalar forms round every
// product, and so must these.

// Double4 is 32 bytes: without AVX, GCC notes that passing it by value has another ABI
// than with AVX. These functions are internal and inlined, so that never matters.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

namespace ombrel::simd
{
using Float4 = float __attribute__ ((vector_size (16)));
using Int4 = std::int32_t __attribute__ ((vector_size (16))); // masks of Float4 comparisons
using Double4 = double __attribute__ ((vector_size (32)));
using Long4 = std::int64_t __attribute__ ((vector_size (32))); // masks of Double4 comparisons

namespace detail
{
static inline __attribute__ ((always_inline)) Int4 splat (std::int32_t v) noexcept { return Int4 { v, v, v, v }; }
static inline __attribute__ ((always_inline)) Long4 splat (std::int64_t v) noexcept { return Long4 { v, v, v, v }; }

// Comparisons and selects of Double4. Without AVX, GCC splits a 32-byte vector's
// arithmetic and bitwise operations into two SSE2 halves but turns its comparisons and
// ?: into scalar code, lane by lane with branches; so here the comparisons are made on
// the halves and the select is bitwise.
#if defined(__AVX__)
static inline __attribute__ ((always_inline)) Long4 less (Double4 a, Double4 b) noexcept { return a < b; }
static inline __attribute__ ((always_inline)) Long4 lessOrEqual (Double4 a, Double4 b) noexcept { return a <= b; }
#else
using Double2 = double __attribute__ ((vector_size (16)));
using Long2 = std::int64_t __attribute__ ((vector_size (16)));

static inline __attribute__ ((always_inline)) Double2 low (Double4 x) noexcept { return __builtin_shufflevector (x, x, 0, 1); }
static inline __attribute__ ((always_inline)) Double2 high (Double4 x) noexcept { return __builtin_shufflevector (x, x, 2, 3); }
static inline __attribute__ ((always_inline)) Long4 join (Long2 lo, Long2 hi) noexcept { return __builtin_shufflevector (lo, hi, 0, 1, 2, 3); }

static inline __attribute__ ((always_inline)) Long4 less (Double4 a, Double4 b) noexcept
{
    return join (low (a) < low (b), high (a) < high (b));
}
static inline __attribute__ ((always_inline)) Long4 lessOrEqual (Double4 a, Double4 b) noexcept
{
    return join (low (a) <= low (b), high (a) <= high (b));
}
#endif

// m ? a : b per lane, for masks of comparisons (all bits set or none).
static inline __attribute__ ((always_inline)) Double4 select (Long4 m, Double4 a, Double4 b) noexcept
{
    return (Double4) ((m & (Long4) a) | (~m & (Long4) b));
}
} // namespace detail

static inline __attribute__ ((always_inline)) Double4 toDouble (Float4 x) noexcept { return __builtin_convertvector (x, Double4); }
static inline __attribute__ ((always_inline)) Float4 toFloat (Double4 x) noexcept { return __builtin_convertvector (x, Float4); }

// A comparison mask (all bits set or none per lane) in the other lane width.
static inline __attribute__ ((always_inline)) Long4 widenMask (Int4 m) noexcept { return __builtin_convertvector (m, Long4); }
static inline __attribute__ ((always_inline)) Int4 narrowMask (Long4 m) noexcept { return __builtin_convertvector (m, Int4); }

static inline __attribute__ ((always_inline)) Float4 splat (float v) noexcept { return Float4 { v, v, v, v }; }
static inline __attribute__ ((always_inline)) Double4 splat (double v) noexcept { return Double4 { v, v, v, v }; }

static inline __attribute__ ((always_inline)) bool anyLane (Int4 m) noexcept { return (m[0] | m[1] | m[2] | m[3]) != 0; }
static inline __attribute__ ((always_inline)) bool anyLane (Long4 m) noexcept
{
    const auto both = __builtin_shufflevector (m, m, 0, 1) | __builtin_shufflevector (m, m, 2, 3);
    return (both[0] | both[1]) != 0;
}

// juce::jlimit per lane, with its comparisons: x < lo ? lo : (hi < x ? hi : x).
static inline __attribute__ ((always_inline)) Float4 clamp (Float4 lo, Float4 hi, Float4 x) noexcept
{
    return x < lo ? lo : (hi < x ? hi : x);
}

static inline __attribute__ ((always_inline)) Float4 abs (Float4 x) noexcept
{
    return (Float4) ((Int4) x & detail::splat (0x7fffffff));
}

static inline __attribute__ ((always_inline)) Double4 abs (Double4 x) noexcept
{
    constexpr std::int64_t magnitude = 0x7fffffffffffffffLL;
    return (Double4) ((Long4) x & Long4 { magnitude, magnitude, magnitude, magnitude });
}

// std::floor per lane, for every finite value and ±0 (and ±∞, NaN). Below 2^52 in
// magnitude, adding and subtracting 2^52 with the value's sign rounds it to the nearest
// integer exactly; one step down corrects a round upwards, and the value's sign is put
// back on a zero. From 2^52 up every double is an integer already.
static inline __attribute__ ((always_inline)) Double4 floor (Double4 x) noexcept
{
    const Long4 sign = (Long4) x & detail::splat ((std::int64_t) 0x8000000000000000ULL);
    const Double4 shifter = (Double4) ((Long4) splat (4503599627370496.0) | sign); // ±2^52
    Double4 r = (x + shifter) - shifter;
    r = detail::select (detail::less (x, r), r - 1.0, r);
    r = (Double4) ((Long4) r | sign);
    return detail::select (detail::lessOrEqual (splat (4503599627370496.0), abs (x)), x, r);
}

// The oscillators' phase wrap: phase >= 2π ? phase − 2π·floor (phase / 2π) : phase.
static inline __attribute__ ((always_inline)) Double4 wrapPhase (Double4 phase) noexcept
{
    constexpr double twoPi = 6.283185307179586476925286766559;
    const Double4 wrapped = phase - twoPi * floor (phase / twoPi);
    return detail::select (detail::lessOrEqual (splat (twoPi), phase), wrapped, phase);
}

// fastmath::sinOfPhase per lane: the same fold onto [−π/2, π/2] and the same series.
static inline __attribute__ ((always_inline)) Double4 sinOfPhase (Double4 phase) noexcept
{
    constexpr double pi = 3.141592653589793238;
    Double4 y = pi - phase;
    y = detail::select (detail::less (splat (pi / 2), y), pi - y,
                        detail::select (detail::less (y, splat (-pi / 2)), -pi - y, y));

    const Double4 y2 = y * y;
    const auto& c = fastmath::sineSeries;
    Double4 s = splat (c[0]);
    for (int i = 1; i < (int) (sizeof (c) / sizeof (c[0])); ++i)
        s = s * y2 + c[i];
    return y + y * y2 * s;
}

// fastmath::tanh per lane: the same rational in double, x itself below 0.0004, and the
// library's tanh for the (rare) lanes beyond the limit or NaN.
static inline __attribute__ ((always_inline)) Float4 tanh (Float4 x) noexcept
{
    // The scalar form compares x as a double with 0.0004 and the limit; the same tests
    // on the float: the limit is a float, and the floats below `small` are exactly those
    // below 0.0004 (0.0004f itself is a little less than 0.0004).
    constexpr float limit = 7.99881172180175781f;
    constexpr float small = 0x1.a36e3p-12f;
    static_assert ((double) limit == 7.99881172180175781);
    static_assert ((double) small > 0.0004 && (double) (small - 0x1p-35f) < 0.0004);

    const Float4 ax = abs (x);
    const Double4 v = toDouble (x);

    const Double4 v2 = v * v;
    const auto& pc = fastmath::tanhNumerator;
    const auto& qc = fastmath::tanhDenominator;
    Double4 p = splat (pc[0]);
    for (int i = 1; i < (int) (sizeof (pc) / sizeof (pc[0])); ++i)
        p = p * v2 + pc[i];
    Double4 q = splat (qc[0]);
    for (int i = 1; i < (int) (sizeof (qc) / sizeof (qc[0])); ++i)
        q = q * v2 + qc[i];

    Float4 r = toFloat (v * p / q);
    r = ax < small ? x : r;

    const Int4 beyond = ~(ax <= limit);
    if (anyLane (beyond))
        for (int i = 0; i < 4; ++i)
            if (beyond[i] != 0)
                r[i] = std::tanh (x[i]);

    return r;
}

// e^x per lane within one unit in the last place of the library's float exp (almost
// always equal to it) for x in [−40, 0], where the filters' coefficients need it. In
// double: x = n·ln 2 + r with n an integer and |r| ≤ ln 2 / 2 (the high part of ln 2
// has few enough bits that n times it is exact), e^r by its Taylor series to the 11th
// power (error below 1e-14), times 2^n written into the exponent bits; one rounding to
// float at the end. Not for x beyond about ±700 (2^n would leave the exponent's range).
static inline __attribute__ ((always_inline)) Float4 exp (Float4 x) noexcept
{
    constexpr double log2e = 1.4426950408889634074;
    constexpr double ln2hi = 6.93147180369123816490e-01; // 32 significant bits
    constexpr double ln2lo = 1.90821492927058770002e-10;
    constexpr double shifter = 6755399441055744.0; // 1.5·2^52: adding it rounds to an integer

    const Double4 v = toDouble (x);
    const Double4 shifted = v * log2e + shifter;
    const Double4 n = shifted - shifter;
    const Double4 r = (v - n * ln2hi) - n * ln2lo;

    Double4 e = splat (1.0 / 39916800.0);
    e = e * r + 1.0 / 3628800.0;
    e = e * r + 1.0 / 362880.0;
    e = e * r + 1.0 / 40320.0;
    e = e * r + 1.0 / 5040.0;
    e = e * r + 1.0 / 720.0;
    e = e * r + 1.0 / 120.0;
    e = e * r + 1.0 / 24.0;
    e = e * r + 1.0 / 6.0;
    e = e * r + 0.5;
    e = e * r + 1.0;
    e = e * r + 1.0;

    // The low bits of `shifted` hold n as an integer.
    const Long4 exponent = (Long4) shifted - (Long4) splat (shifter) + detail::splat ((std::int64_t) 1023);
    return toFloat (e * (Double4) (exponent << 52));
}

// tan per lane for x in [0, 0.4999π] (the state-variable filter's angle), within a
// relative 1e-14 of the library's. Up to π/4 sin x / cos x; above, cos d / sin d with
// d = π/2 − x, taken with π/2 in two parts so that d keeps its relative precision as x
// nears π/2. Sine and cosine by their Taylor series on [0, π/4].
static inline __attribute__ ((always_inline)) Double4 tanOfAngle (Double4 x) noexcept
{
    constexpr double halfPiHi = 1.57079632679489655800e+00; // π/2 rounded to double
    constexpr double halfPiLo = 6.12323399573676603587e-17; // π/2 − halfPiHi
    constexpr double quarterPi = 0.78539816339744830962;

    const Long4 folded = detail::less (splat (quarterPi), x);
    const Double4 a = detail::select (folded, (halfPiHi - x) + halfPiLo, x);
    const Double4 a2 = a * a;

    Double4 s = splat (-1.0 / 1307674368000.0);
    s = s * a2 + 1.0 / 6227020800.0;
    s = s * a2 - 1.0 / 39916800.0;
    s = s * a2 + 1.0 / 362880.0;
    s = s * a2 - 1.0 / 5040.0;
    s = s * a2 + 1.0 / 120.0;
    s = s * a2 - 1.0 / 6.0;
    const Double4 sine = a + a * a2 * s;

    Double4 c = splat (1.0 / 20922789888000.0);
    c = c * a2 - 1.0 / 87178291200.0;
    c = c * a2 + 1.0 / 479001600.0;
    c = c * a2 - 1.0 / 3628800.0;
    c = c * a2 + 1.0 / 40320.0;
    c = c * a2 - 1.0 / 720.0;
    c = c * a2 + 1.0 / 24.0;
    c = c * a2 - 0.5;
    const Double4 cosine = 1.0 + a2 * c;

    return detail::select (folded, cosine, sine) / detail::select (folded, sine, cosine);
}
} // namespace ombrel::simd

#pragma GCC diagnostic pop
