#pragma once

namespace ombrel
{
// A linear attack-decay-sustain-release envelope, stepped one sample at a time.
//
// Each stage moves the level by a fixed step per sample: attack from the current
// level up to 1, decay from 1 down to the sustain level, release from the level at
// note off down to 0. A stage whose time is 0 is skipped. The steps are computed in
// double and rounded to float once, so the curve depends only on the parameters, the
// sample rate and the note events.
class Envelope
{
public:
    struct Parameters
    {
        float attack = 0.1f, decay = 0.1f, sustain = 1.0f, release = 0.1f; // seconds, level, seconds

        Parameters() = default;

        Parameters (float attackSeconds, float decaySeconds, float sustainLevel, float releaseSeconds) noexcept
            : attack (attackSeconds), decay (decaySeconds), sustain (sustainLevel), release (releaseSeconds)
        {
        }
    };

    enum class State : int
    {
        idle = 0,
        attack = 1,
        decay = 2,
        sustain = 3,
        release = 4
    };

    Envelope() noexcept { updateRates(); }

    // The rate takes effect with the next setParameters().
    void setSampleRate (double newSampleRate) noexcept { sampleRate = newSampleRate; }

    // New parameters also apply to a sounding note: a stage whose time becomes 0, or a
    // decay already at or below the new sustain level, ends at once.
    void setParameters (const Parameters& newParameters) noexcept
    {
        parameters = newParameters;
        updateRates();
    }

    const Parameters& getParameters() const noexcept { return parameters; }

    bool isActive() const noexcept { return state != State::idle; }

    void reset() noexcept
    {
        envelopeValue = 0.0f;
        state = State::idle;
    }

    // Starts at the first stage with a time, from the current level: attack, else
    // decay from 1, else sustain.
    void noteOn() noexcept
    {
        if (attackRate > 0.0f)
        {
            state = State::attack;
        }
        else if (decayRate > 0.0f)
        {
            envelopeValue = 1.0f;
            state = State::decay;
        }
        else
        {
            envelopeValue = parameters.sustain;
            state = State::sustain;
        }
    }

    // Releases from the current level over the release time, or ends at once when
    // that time is 0.
    void noteOff() noexcept
    {
        if (state == State::idle)
            return;

        if (parameters.release > 0.0f)
        {
            releaseRate = (float) (envelopeValue / (parameters.release * sampleRate));
            state = State::release;
        }
        else
        {
            reset();
        }
    }

    float getNextSample() noexcept
    {
        switch (state)
        {
            case State::idle:
                return 0.0f;

            case State::attack:
                envelopeValue += attackRate;
                if (envelopeValue >= 1.0f)
                {
                    envelopeValue = 1.0f;
                    advanceStage();
                }
                break;

            case State::decay:
                envelopeValue -= decayRate;
                if (envelopeValue <= parameters.sustain)
                {
                    envelopeValue = parameters.sustain;
                    advanceStage();
                }
                break;

            case State::sustain:
                envelopeValue = parameters.sustain;
                break;

            case State::release:
                envelopeValue -= releaseRate;
                if (envelopeValue <= 0.0f)
                    advanceStage();
                break;
        }

        return envelopeValue;
    }

    // Working state, public because the voice bank steps many envelopes at once with
    // the same arithmetic as getNextSample() and writes back only `state` and
    // `envelopeValue`. The rates are written only by this class.
    State state = State::idle;
    float envelopeValue = 0.0f;
    float attackRate = 0.0f, decayRate = 0.0f, releaseRate = 0.0f;

private:
    // Level change per sample to cover `distance` in `seconds`; -1 for a stage
    // without a time.
    static float stepFor (float distance, float seconds, double rate) noexcept
    {
        if (! (seconds > 0.0f))
            return -1.0f;

        return (float) (distance / (seconds * rate));
    }

    void updateRates() noexcept
    {
        attackRate = stepFor (1.0f, parameters.attack, sampleRate);
        decayRate = stepFor (1.0f - parameters.sustain, parameters.decay, sampleRate);
        releaseRate = stepFor (parameters.sustain, parameters.release, sampleRate);

        const bool attackEnds = state == State::attack && attackRate <= 0.0f;
        const bool decayEnds = state == State::decay && (decayRate <= 0.0f || envelopeValue <= parameters.sustain);
        const bool releaseEnds = state == State::release && releaseRate <= 0.0f;

        if (attackEnds || decayEnds || releaseEnds)
            advanceStage();
    }

    // Attack goes on to decay (sustain when decay has no step), decay to sustain,
    // release to idle; sustain and idle stay.
    void advanceStage() noexcept
    {
        switch (state)
        {
            case State::attack:
                state = decayRate > 0.0f ? State::decay : State::sustain;
                break;

            case State::decay:
                state = State::sustain;
                break;

            case State::release:
                reset();
                break;

            case State::idle:
            case State::sustain:
                break;
        }
    }

    Parameters parameters;
    double sampleRate = 44100.0;
};
} // namespace ombrel
