#pragma once

#include <cmath>

namespace ombrel
{
enum class StateVariableFilterType
{
    lowpass,
    bandpass,
    highpass
};

// A one-channel 12 dB/octave state-variable filter in topology-preserving form (two
// trapezoidal integrators), which stays well behaved while its cutoff moves. The
// bandpass output peaks at 1/R2 (the resonance), not at unity.
//
// Coefficients for cutoff fc at rate fs:
//   g = tan (pi fc / fs), R2 = 1 / resonance, h = 1 / (1 + R2 g + g²).
// g comes from tan in double; R2 and h are computed in double from their float
// operands and rounded to float.
class StateVariableFilter
{
public:
    struct Coefficients
    {
        float g, h, R2;
    };

    // The coefficients the setters produce for this rate, cutoff and resonance.
    static Coefficients coefficientsFor (double rate, float cutoffHz, float resonanceValue) noexcept
    {
        constexpr double pi = static_cast<double> (3.141592653589793238L);

        Coefficients c;
        c.g = static_cast<float> (std::tan (pi * cutoffHz / rate));
        c.R2 = static_cast<float> (1.0 / resonanceValue);
        c.h = hFor (c.g, c.R2);
        return c;
    }

    // h from float g and R2: both products in float, the sum and quotient in double.
    static float hFor (float gValue, float R2Value) noexcept
    {
        return static_cast<float> (1.0 / (1.0 + R2Value * gValue + gValue * gValue));
    }

    StateVariableFilter() noexcept { update(); }

    // Sets the rate, clears the integrators and recomputes the coefficients.
    void prepare (double newSampleRate) noexcept
    {
        sampleRate = newSampleRate;
        reset();
        update();
    }

    void reset() noexcept { s1 = s2 = 0.0f; }

    void setType (StateVariableFilterType newType) noexcept { type = newType; }
    StateVariableFilterType getType() const noexcept { return type; }

    // Below half the sample rate.
    void setCutoffFrequency (float newCutoffHz) noexcept
    {
        cutoffFrequency = newCutoffHz;
        update();
    }

    float getCutoffFrequency() const noexcept { return cutoffFrequency; }

    // Above 0; 1/sqrt(2) is the flat (Butterworth) response.
    void setResonance (float newResonance) noexcept
    {
        resonance = newResonance;
        update();
    }

    float getResonance() const noexcept { return resonance; }

    float processSample (float input) noexcept
    {
        const float highpass = h * (input - s1 * (g + R2) - s2);

        const float bandpass = highpass * g + s1;
        s1 = highpass * g + bandpass;

        const float lowpass = bandpass * g + s2;
        s2 = bandpass * g + lowpass;

        switch (type)
        {
            case StateVariableFilterType::bandpass: return bandpass;
            case StateVariableFilterType::highpass: return highpass;
            case StateVariableFilterType::lowpass:
            default: return lowpass;
        }
    }

    // Working state, public because the voice bank runs many filters at once with the
    // same arithmetic as processSample(): it writes g, h, R2, s1, s2, cutoffFrequency
    // and resonance back, the coefficients as coefficientsFor() computes them for the
    // cutoff and resonance it writes. sampleRate is for reading; prepare() sets it.
    float g = 0.0f, h = 0.0f, R2 = 0.0f;
    float s1 = 0.0f, s2 = 0.0f;

    float cutoffFrequency = 1000.0f;
    float resonance = static_cast<float> (1.0 / std::sqrt (2.0));
    double sampleRate = 44100.0;

private:
    void update() noexcept
    {
        const auto c = coefficientsFor (sampleRate, cutoffFrequency, resonance);
        g = c.g;
        h = c.h;
        R2 = c.R2;
    }

    StateVariableFilterType type = StateVariableFilterType::lowpass;
};
} // namespace ombrel
