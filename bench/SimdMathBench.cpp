// The four-lane math against four calls of its scalar form, on 1024 values per
// iteration (items per second count values, one lane each).
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

#include "processor/FastMath.h"
#include "processor/SimdMath.h"

#pragma GCC diagnostic ignored "-Wpsabi" // Double4 by value: only inlined code here

namespace
{
using namespace ombrel::simd;

constexpr int count = 1024;

// Values spread over [lo, hi), the same every run.
template <typename T>
void fill (T (&values)[count], double lo, double hi)
{
    std::mt19937 random (1);
    std::uniform_real_distribution<double> between (lo, hi);
    for (auto& v : values)
        v = (T) between (random);
}

// Runs `lanes` on every group of four values, the result kept from being optimised away.
template <typename T, typename Lanes>
void run (benchmark::State& state, double lo, double hi, Lanes lanes)
{
    alignas (32) T in[count], out[count];
    fill (in, lo, hi);
    for (auto _ : state)
    {
        for (int i = 0; i < count; i += 4)
            lanes (in + i, out + i);
        benchmark::DoNotOptimize (out);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed (state.iterations() * count);
}

template <typename Vector, typename T, typename Fn>
auto vectorCall (Fn fn)
{
    return [fn] (const T* in, T* out)
    {
        Vector x;
        std::memcpy (&x, in, sizeof (x));
        const Vector y = fn (x);
        std::memcpy (out, &y, sizeof (y));
    };
}

template <typename T, typename Fn>
auto scalarCalls (Fn fn)
{
    return [fn] (const T* in, T* out)
    {
        for (int lane = 0; lane < 4; ++lane)
            out[lane] = fn (in[lane]);
    };
}

constexpr double twoPi = 6.283185307179586476925286766559;

double scalarWrap (double phase)
{
    return phase >= twoPi ? phase - twoPi * std::floor (phase / twoPi) : phase;
}

// tanh over the rational's range (a driven filter's usual inputs).
void BM_TanhScalar (benchmark::State& state) { run<float> (state, -6.0, 6.0, scalarCalls<float> (ombrel::fastmath::tanh)); }
void BM_TanhVector (benchmark::State& state)
{
    run<float> (state, -6.0, 6.0, vectorCall<Float4, float> ([] (Float4 x) { return ombrel::simd::tanh (x); }));
}

void BM_SinOfPhaseScalar (benchmark::State& state)
{
    run<double> (state, 0.0, twoPi, scalarCalls<double> (ombrel::fastmath::sinOfPhase));
}
void BM_SinOfPhaseVector (benchmark::State& state) { run<double> (state, 0.0, twoPi, vectorCall<Double4, double> ([] (Double4 x) { return sinOfPhase (x); })); }

// Phases that went past a turn by up to one more turn, as an oscillator's do.
void BM_WrapPhaseScalar (benchmark::State& state) { run<double> (state, 0.0, 2.0 * twoPi, scalarCalls<double> (scalarWrap)); }
void BM_WrapPhaseVector (benchmark::State& state)
{
    run<double> (state, 0.0, 2.0 * twoPi, vectorCall<Double4, double> ([] (Double4 x) { return wrapPhase (x); }));
}
} // namespace

BENCHMARK (BM_TanhScalar);
BENCHMARK (BM_TanhVector);
BENCHMARK (BM_SinOfPhaseScalar);
BENCHMARK (BM_SinOfPhaseVector);
BENCHMARK (BM_WrapPhaseScalar);
BENCHMARK (BM_WrapPhaseVector);
