/*
 * Renders a polyphonic or mono synthesiser voice pool from MIDI into an audio buffer, then runs
 * chorus, delay and reverb over it, all driven by the settings in s. processBlock cuts the buffer
 * into chunks no longer than the prepared block size, renders voices up to each MIDI event,
 * applies the event, and sends each finished chunk through processEffects. Each voice keeps its
 * own oscillators, envelopes, filters and smoothed levels, while the two LFOs, the pink-noise
 * state, the noise filter and one random generator are shared by all voices, so the order of
 * random draws shapes the output. prepare must run before processBlock, since it sets the sample
 * rate, the LFO steps, the chunk size and the effects' buffers.
 */
#include "tests/oracle/ReferenceEngine.h"

#include <algorithm>
#include <cmath>

namespace ombrel::test
{
namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;
// Bit flags tested against s.lfoTarget and s.lfo2Target; a target of 1 | 4 sends that LFO to pitch
// and cutoff.
constexpr int pitchBit = 1, pulseWidthBit = 2, cutoffBit = 4, resonanceBit = 8;
constexpr int randomLfoWaveform = 5, pulseWaveform = 4;
// Chorus, delay and reverb with a mix at or below this are skipped outright, so their internal
// state does not advance.
constexpr float mixThreshold = 0.001f;
// Upper clamp for the delay length in samples; processEffects keeps the delay between 1 and this
// value.
constexpr float longestDelaySamples = 191999.0f;

// Only reduces phases at or above 2π, by whole cycles; e.g. 7.0 becomes 7.0 − 2π ≈ 0.717. Smaller
// or negative phases are returned unchanged.
double wrapPhase (double phase) noexcept
{
    return phase >= twoPi ? phase - twoPi * std::floor (phase / twoPi) : phase;
}

// Maps the phase to [-1, 1]: 1 square, 2 triangle, 3 rising saw, 4 falling saw, randomLfoWaveform
// the held random value, anything else a sine. With t the fraction of a cycle, the triangle gives
// -1 at t = 0, 0 at t = 0.25 and 1 at t = 0.5.
float lfoWaveValue (int waveform, double phase, float heldRandom) noexcept
{
    const auto t = (float) (phase / twoPi);
    switch (waveform)
    {
        case 1:  return std::sin (phase) >= 0.0 ? 1.0f : -1.0f;
        case 2:  return 1.0f - 2.0f * std::abs (2.0f * t - 1.0f);
        case 3:  return 2.0f * t - 1.0f;
        case 4:  return 1.0f - 2.0f * t;
        case randomLfoWaveform: return heldRandom;
        default: return (float) std::sin (phase);
    }
}

// Mode 1 gives bandpass, 2 highpass, and any other value, including out-of-range ones, lowpass.
juce::dsp::StateVariableTPTFilterType filterTypeFor (int mode) noexcept
{
    switch (mode)
    {
        case 1:  return juce::dsp::StateVariableTPTFilterType::bandpass;
        case 2:  return juce::dsp::StateVariableTPTFilterType::highpass;
        default: return juce::dsp::StateVariableTPTFilterType::lowpass;
    }
}

// Lets through only channel messages (status 0x80 to 0xef) whose byte count matches the length
// implied by the status and whose data bytes have the top bit clear; system messages, messages
// without a status byte and truncated messages are dropped. A note-on with status 0x90 therefore
// needs exactly three bytes.
bool isCompleteChannelMessage (const juce::uint8* data, int numBytes) noexcept
{
    if (data == nullptr || numBytes < 1 || numBytes > 3)
        return false;
    const auto status = data[0];
    if (status < 0x80 || status >= 0xf0)
        return false;
    if (numBytes != juce::MidiMessage::getMessageLengthFromFirstByte (status))
        return false;
    for (int i = 1; i < numBytes; ++i)
        if (data[i] >= 0x80)
            return false;
    return true;
}

// Crossfades the first two channels of buffer, from sample start, with wet read from its sample 0:
// mix 0.3 keeps 0.7 of the dry signal and adds 0.3 of the wet. Both buffers must have two channels
// and wet at least count samples.
void blendStereo (juce::AudioBuffer<float>& buffer, int start, int count, const juce::AudioBuffer<float>& wet, float mix)
{
    const float dry = 1.0f - mix;
    for (int ch = 0; ch < 2; ++ch)
    {
        auto* out = buffer.getWritePointer (ch, start);
        const auto* w = wet.getReadPointer (ch);
        for (int i = 0; i < count; ++i)
            out[i] = dry * out[i] + w[i] * mix;
    }
}
} // namespace

void ReferenceEngine::Voice::clearOscillators() noexcept
{
    for (int k = 0; k < 4; ++k)
        osc1Phase[k] = osc1Increment[k] = osc2Phase[k] = osc2Increment[k] = 0.0;
}

// Zeroes the fade, smoothed amplitude, DC blocker and ladder states, so the next note starts
// silent and fades in from zero.
void ReferenceEngine::Voice::clearLevels() noexcept
{
    fadeLevel = fadeTarget = smoothedAmplitude = 0.0f;
    dcBlockerInput = dcBlockerOutput = 0.0f;
    for (auto& x : ladderState)
        x = 0.0f;
}

ReferenceEngine::ReferenceEngine (const Preset& settings) : s (settings)
{
    // Room for all 128 MIDI note numbers; noteOnMono removes a note before pushing it, so the list
    // never holds more than that and pushing does not reallocate.
    heldNotes.reserve (128);
    noiseFilter.reset();

    // The effect settings reach the effects before preparation as well, as the
    // product's setters hand them over.
    chorus.setRate (s.chorusRate);
    chorus.setDepth (s.chorusDepth);
    // Chorus is set fully wet when enabled; its dry/wet balance comes from s.chorusMix in
    // blendStereo.
    chorus.setMix (s.chorusEnabled ? 1.0f : 0.0f);
    // Reverb is likewise fully wet with no dry level, since blendStereo mixes by s.reverbMix; when
    // disabled, room size and wet level are both 0.
    juce::Reverb::Parameters r;
    r.roomSize = s.reverbEnabled ? s.reverbSize : 0.0f;
    r.damping = s.reverbDamp;
    r.wetLevel = s.reverbEnabled ? 1.0f : 0.0f;
    r.dryLevel = 0.0f;
    r.width = 1.0f;
    r.freezeMode = 0.0f;
    reverb.setParameters (r);
}

void ReferenceEngine::prepare (double rate, int maximumBlockSize, int outputChannels)
{
    sampleRate = rate;
    // Per-voice filters and the noise filter process channel 0 only, so they are prepared as mono.
    const juce::dsp::ProcessSpec voiceSpec { sampleRate, (juce::uint32) maximumBlockSize, 1 };

    heldNotes.clear();
    lfoPhase = lfo2Phase = 0.0;
    lfoRandomValue = lfo2RandomValue = 0.0f;
    // LFO step per sample in radians; e.g. 2 Hz at 48000 Hz gives 2·2π/48000 ≈ 0.000262.
    lfoPhaseIncrement = (double) s.lfoRate * twoPi / sampleRate;
    lfo2PhaseIncrement = (double) s.lfo2Rate * twoPi / sampleRate;
    // 8192 is the wheel's centre, which matches a bend of 0 semitones.
    pitchWheelValue = 8192;
    pitchBendSemitones = 0.0f;

    for (auto& v : voices)
    {
        v.active = v.held = false;
        v.note = -1;
        v.velocity = 1.0f;
        v.noteFrequency = v.currentFrequency = v.targetFrequency = 440.0;
        v.pulseWidth = s.pulseWidth;
        v.cutoff = s.cutoff;
        v.resonance = s.resonance;
        v.clearLevels();
        v.clearOscillators();
        v.ampEnvelope.setSampleRate (sampleRate);
        v.filterEnvelope.setSampleRate (sampleRate);
        v.ampEnvelopeParameters = v.filterEnvelopeParameters = { s.attack, s.decay, s.sustain, s.release };
        v.ampEnvelope.setParameters (v.ampEnvelopeParameters);
        v.filterEnvelope.setParameters (v.filterEnvelopeParameters);

        for (auto* f : { &v.filter1, &v.filter2 })
        {
            f->prepare (voiceSpec);
            f->setType (filterTypeFor (s.filterMode));
            f->setCutoffFrequency (safeFilterCutoff (s.cutoff));
            f->setResonance (std::max (s.resonance, 0.01f));
        }
    }

    noiseFilter.reset();
    noiseFilter.prepare (voiceSpec);
    noiseFilter.setType (juce::dsp::StateVariableTPTFilterType::lowpass);
    noiseFilter.setCutoffFrequency (safeFilterCutoff (s.noiseFilterCutoff));
    noiseFilter.setResonance (0.7f);
    for (auto& x : pinkNoiseState)
        x = 0.0f;

    // At least one channel, so the effects get a valid channel count; processEffects runs chorus
    // and reverb only when this is 2 or more.
    preparedChannels = std::max (1, outputChannels);
    preparedBlockSize = maximumBlockSize;
    const juce::dsp::ProcessSpec effectSpec { sampleRate, (juce::uint32) maximumBlockSize, (juce::uint32) preparedChannels };
    chorus.prepare (effectSpec);
    chorus.reset();
    delayLineLeft.prepare (effectSpec);
    delayLineRight.prepare (effectSpec);
    delayLineLeft.reset();
    delayLineRight.reset();
    reverb.setSampleRate (sampleRate);
    reverb.reset();
    // Two-channel scratch for the wet copy of chorus and reverb; processEffects never hands it
    // more than maximumBlockSize samples at a time.
    effectsScratch.setSize (2, maximumBlockSize);

    chorus.setRate (s.chorusRate);
    chorus.setDepth (s.chorusDepth);
    chorus.setMix (s.chorusEnabled ? 1.0f : 0.0f);
    reverb.setParameters (reverb.getParameters());
}

//==============================================================================
void ReferenceEngine::processBlock (juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;
    buffer.clear();
    const int numSamples = buffer.getNumSamples();
    // Voices and effects run in chunks no longer than the size given to prepare, the size the
    // chorus, delay lines and effectsScratch were prepared for. With 1000 samples and a prepared
    // size of 512 the chunks are [0, 512) and [512, 1000).
    const int chunkSize = preparedBlockSize;
    auto event = midi.cbegin();
    const auto endOfEvents = midi.cend();
    int chunkStart = 0;

    // A do-while so that even an empty buffer passes once as the final chunk and its MIDI events
    // are still applied.
    do
    {
        const int chunkEnd = std::min (numSamples, chunkStart + chunkSize);
        const bool finalChunk = chunkEnd >= numSamples;
        int last = chunkStart;

        for (; event != endOfEvents; ++event)
        {
            const auto metadata = *event;
            // Positions are clamped to [last, numSamples], so an event earlier than the current
            // point, or at a negative position, takes effect at the current point.
            const int position = juce::jlimit (last, numSamples, metadata.samplePosition);
            // Events at or past this chunk's end wait for a later chunk; in the final chunk every
            // remaining event is applied, those past the end at numSamples.
            if (position >= chunkEnd && ! finalChunk)
                break;
            // Voices are rendered up to the event before it changes them, so note starts and bends
            // land on their sample.
            if (position > last)
                renderVoices (buffer, last, position - last);
            handleMidiEvent (metadata);
            last = position;
        }

        if (last < chunkEnd)
            renderVoices (buffer, last, chunkEnd - last);

        // A single chunk covering the whole buffer is processed in place; otherwise a buffer
        // referring to the chunk's samples in the first two channels goes to the effects.
        if (chunkStart == 0 && chunkEnd == numSamples)
        {
            processEffects (buffer, numSamples);
        }
        else
        {
            juce::AudioBuffer<float> chunk (buffer.getArrayOfWritePointers(), std::min (buffer.getNumChannels(), 2),
                                            chunkStart, chunkEnd - chunkStart);
            processEffects (chunk, chunkEnd - chunkStart);
        }
        chunkStart = chunkEnd;
    }
    while (chunkStart < numSamples);
}

void ReferenceEngine::handleMidiEvent (const juce::MidiMessageMetadata& event)
{
    // Malformed and non-channel messages are ignored before a MidiMessage is built from them.
    if (! isCompleteChannelMessage (event.data, event.numBytes))
        return;
    const juce::MidiMessage message (event.data, event.numBytes);

    // All-notes-off and all-sound-off both cut every voice at once, with no release tail.
    if (message.isAllNotesOff() || message.isAllSoundOff())
        resetVoicePool();
    else if (message.isNoteOn())
        s.monoMode ? noteOnMono (message.getNoteNumber(), message.getFloatVelocity())
                   : noteOnPoly (message.getNoteNumber(), message.getFloatVelocity());
    else if (message.isNoteOff())
        s.monoMode ? noteOffMono (message.getNoteNumber()) : noteOffPoly (message.getNoteNumber());
    else if (message.isPitchWheel())
    {
        pitchWheelValue = message.getPitchWheelValue();
        // Maps the 14-bit wheel to ±pitchBendRange semitones: 0 gives −pitchBendRange, 8192 gives
        // 0 and 16383 just under +pitchBendRange.
        pitchBendSemitones = (float) (pitchWheelValue - 8192) * (1.0f / 8192.0f) * pitchBendRange;
        // Sounding voices get new increments at once; renderVoice also recomputes them every
        // sample.
        for (auto& v : voices)
            if (v.active)
                updateVoiceIncrements (v);
    }
}

//==============================================================================
ReferenceEngine::Voice* ReferenceEngine::findFreeVoice()
{
    // Picks the first inactive voice, else the first one released but still sounding, else steals
    // voice 0.
    for (auto& v : voices)
        if (! v.active)
            return &v;
    for (auto& v : voices)
        if (! v.held)
            return &v;
    return &voices[0];
}

void ReferenceEngine::noteOnPoly (int note, float velocity)
{
    const double frequency = juce::MidiMessage::getMidiNoteInHertz (note);
    Voice& v = *findFreeVoice();
    // Glide applies only when a voice that was still sounding is taken over; a free voice jumps
    // straight to the new pitch.
    const bool wasActive = v.active;
    v.active = v.held = true;
    v.note = note;
    v.velocity = velocity;
    v.targetFrequency = v.noteFrequency = frequency;
    v.pulseWidth = s.pulseWidth;
    v.cutoff = s.cutoff;
    v.resonance = s.resonance;
    v.clearLevels();
    v.fadeTarget = 1.0f;
    if (! (s.glideTime > 0.0f && wasActive))
        v.currentFrequency = frequency;

    // Resetting before noteOn makes every poly note attack from zero, even on a stolen voice.
    v.ampEnvelope.reset();
    v.ampEnvelope.setSampleRate (sampleRate);
    v.ampEnvelope.setParameters (v.ampEnvelopeParameters);
    v.filterEnvelope.reset();
    v.filterEnvelope.setSampleRate (sampleRate);
    v.filterEnvelope.setParameters (v.filterEnvelopeParameters);
    v.filter1.reset();
    v.filter2.reset();

    // Two random draws per unison slot, osc1 before osc2, eight per note-on whatever the unison
    // count; the generator is shared with noise and the random LFO, so changing the number or
    // order of draws shifts every later random value.
    for (int k = 0; k < 4; ++k)
    {
        v.osc1Phase[k] = random.nextDouble() * twoPi;
        v.osc2Phase[k] = random.nextDouble() * twoPi;
    }

    updateVoiceIncrements (v);
    v.ampEnvelope.noteOn();
    v.filterEnvelope.noteOn();
}

void ReferenceEngine::noteOnMono (int note, float velocity)
{
    const double frequency = juce::MidiMessage::getMidiNoteInHertz (note);
    // Moving the note to the back keeps heldNotes in the order notes were last pressed, with no
    // duplicates.
    heldNotes.erase (std::remove (heldNotes.begin(), heldNotes.end(), note), heldNotes.end());
    heldNotes.push_back (note);

    Voice& v = voices[0];
    // A note pressed while the mono voice is still held plays legato: only the pitch changes and
    // the envelopes keep running. Otherwise the envelopes restart.
    const bool retrigger = ! (v.active && v.held);
    const bool wasActive = v.active;
    v.active = v.held = true;
    v.note = note;
    v.velocity = velocity;
    v.noteFrequency = v.targetFrequency = frequency;

    if (retrigger)
    {
        if (s.glideTime <= 0.0f)
            v.currentFrequency = frequency;

        v.ampEnvelope.setSampleRate (sampleRate);
        v.ampEnvelope.setParameters (v.ampEnvelopeParameters);
        v.filterEnvelope.setSampleRate (sampleRate);
        v.filterEnvelope.setParameters (v.filterEnvelopeParameters);

        // A voice still in its release keeps its levels, filter states and phases and only has its
        // fade target restored; a silent voice starts from cleared state with all phases at 0.
        if (! wasActive)
        {
            v.pulseWidth = s.pulseWidth;
            v.cutoff = s.cutoff;
            v.resonance = s.resonance;
            v.clearLevels();
            v.fadeTarget = 1.0f;
            v.ampEnvelope.reset();
            v.filterEnvelope.reset();
            v.filter1.reset();
            v.filter2.reset();
            for (int k = 0; k < 4; ++k)
                v.osc1Phase[k] = v.osc2Phase[k] = 0.0;
        }
        else
        {
            v.fadeTarget = 1.0f;
        }

        updateVoiceIncrements (v);
        v.ampEnvelope.noteOn();
        v.filterEnvelope.noteOn();
    }
    else if (s.glideTime <= 0.0f)
    {
        // Legato without glide jumps to the new pitch; with glide, renderVoice moves toward
        // targetFrequency instead.
        v.currentFrequency = frequency;
    }
}

void ReferenceEngine::releaseVoice (Voice& v)
{
    v.held = false;
    v.ampEnvelope.noteOff();
    v.filterEnvelope.noteOff();
}

void ReferenceEngine::noteOffPoly (int note)
{
    // Releases every active voice on that note, including one already released.
    for (auto& v : voices)
        if (v.active && v.note == note)
            releaseVoice (v);
}

void ReferenceEngine::noteOffMono (int note)
{
    heldNotes.erase (std::remove (heldNotes.begin(), heldNotes.end(), note), heldNotes.end());
    Voice& v = voices[0];

    if (heldNotes.empty())
    {
        if (v.active)
            releaseVoice (v);
        return;
    }

    // Falls back to the most recently pressed note still held, without restarting the envelopes;
    // e.g. hold 60, then 64, release 64, and the voice returns to 60, gliding when glideTime is
    // above 0.
    const int m = heldNotes.back();
    const double frequency = juce::MidiMessage::getMidiNoteInHertz (m);
    v.held = true;
    v.note = m;
    v.noteFrequency = v.targetFrequency = frequency;
    if (s.glideTime <= 0.0f)
        v.currentFrequency = frequency;
}

// Hard reset: envelopes, filters and levels are zeroed at once, whereas releaseVoice lets the
// envelopes finish.
void ReferenceEngine::resetVoicePool()
{
    heldNotes.clear();
    for (auto& v : voices)
    {
        v.ampEnvelope.reset();
        v.filterEnvelope.reset();
        v.filter1.reset();
        v.filter2.reset();
        v.active = v.held = false;
        v.note = -1;
        v.velocity = 1.0f;
        v.noteFrequency = v.currentFrequency = v.targetFrequency = 440.0;
        v.pulseWidth = s.pulseWidth;
        v.cutoff = s.cutoff;
        v.resonance = s.resonance;
        v.clearLevels();
        v.clearOscillators();
    }
}

//==============================================================================
float ReferenceEngine::safeFilterCutoff (float cutoffHz) const noexcept
{
    // Keeps the state-variable filter cutoff under Nyquist; at 48000 Hz the limit is 23520 Hz.
    return std::min (cutoffHz, (float) (0.49 * sampleRate));
}

// Spreads the copies evenly from −spread to +spread cents; with n = 4 and spread 20 the offsets
// are −20, −6.67, +6.67 and +20. A single copy gets 0.
double ReferenceEngine::unisonOffsetCents (int k, int n) const noexcept
{
    if (n < 2)
        return 0.0;
    return (2.0 * ((double) k / (double) (n - 1)) - 1.0) * (double) s.unisonSpread;
}

// Sets each unison copy's per-sample phase step from currentFrequency plus the osc1 pitch and
// pitch bend in semitones; osc2 runs at that frequency times the osc2Detune ratio in cents, e.g. 7
// cents gives 2^(7/1200) ≈ 1.00405. Slots above the unison count get a step of 0.
void ReferenceEngine::updateVoiceIncrements (Voice& voice)
{
    const int count = juce::jlimit (1, 4, s.unisonVoices);
    const float base = s.osc1Pitch + pitchBendSemitones;
    const double detuneFactor = std::pow (2.0, (double) s.osc2Detune / 1200.0);

    for (int k = 0; k < count; ++k)
    {
        const float semitones = (float) (unisonOffsetCents (k, count) / 100.0) + base;
        const double f = std::pow (2.0, (double) semitones / 12.0) * voice.currentFrequency;
        voice.osc1Increment[k] = f * twoPi / sampleRate;
        voice.osc2Increment[k] = detuneFactor * f * twoPi / sampleRate;
    }
    for (int k = count; k < 4; ++k)
        voice.osc1Increment[k] = voice.osc2Increment[k] = 0.0;
}

//==============================================================================
float ReferenceEngine::advanceLfo (int waveform, double& phase, double increment, float& heldRandom)
{
    // Returns the value at the phase before advancing, so the first sample after prepare reads
    // phase 0.
    const double current = phase;
    const float value = lfoWaveValue (waveform, current, heldRandom);
    double next = current + increment;
    if (next >= twoPi)
    {
        next = wrapPhase (next);
        // The random waveform draws a new value only when the phase wraps, holding each value for
        // one cycle.
        if (waveform == randomLfoWaveform)
            heldRandom = 2.0f * random.nextFloat() - 1.0f;
    }
    phase = next;
    return value;
}

float ReferenceEngine::lfoTerms (int targetBit, float scale, float lfo1, float lfo2) const noexcept
{
    // Adds scale × value × depth for each LFO whose target mask has the bit; for pitch, scale 0.5,
    // an LFO at 1 and depth 0.5 give 0.25 semitones.
    float sum = 0.0f;
    if ((s.lfoTarget & targetBit) != 0)
        sum += scale * lfo1 * s.lfoDepth;
    if ((s.lfo2Target & targetBit) != 0)
        sum += scale * lfo2 * s.lfo2Depth;
    return sum;
}

float ReferenceEngine::renderOscillator (Voice& voice, int waveform, double* phases, const double* increments,
                                         float lfo1, float lfo2)
{
    // The copies are summed and divided by their count, so the level does not grow with unison.
    const int count = juce::jlimit (1, 4, s.unisonVoices);
    float sum = 0.0f;

    for (int k = 0; k < count; ++k)
    {
        const double phase = phases[k];
        const auto t = (float) (phase / twoPi);
        float value = 0.0f;

        switch (waveform)
        {
            case 0: value = (float) std::sin (phase); break;
            case 1: value = std::sin (phase) >= 0.0 ? 1.0f : -1.0f; break;
            case 2: value = 1.0f - 2.0f * std::abs (2.0f * t - 1.0f); break;
            case 3: value = 2.0f * t - 1.0f; break;
            case pulseWaveform:
            {
                // The width, optionally moved by the LFOs, is clamped to [0.05, 0.95], and
                // voice.pulseWidth approaches it by 0.25% of the gap per step. That step runs once
                // per unison copy and per oscillator set to pulse, so the approach is faster with
                // more copies.
                float w = s.pulseWidth;
                if (s.pwmEnabled)
                    w = w + lfoTerms (pulseWidthBit, 0.25f, lfo1, lfo2);
                w = juce::jlimit (0.05f, 0.95f, w);
                voice.pulseWidth = voice.pulseWidth + (w - voice.pulseWidth) * 0.0025f;
                const float pw = juce::jlimit (0.05f, 0.95f, voice.pulseWidth);
                value = t < pw ? 1.0f : -1.0f;
                break;
            }
            // Unknown waveform numbers give silence.
            default: value = 0.0f; break;
        }

        sum += value;
        phases[k] = wrapPhase (phase + increments[k]);
    }

    return sum / (float) count;
}

float ReferenceEngine::nextWhiteNoise()
{
    return 2.0f * random.nextFloat() - 1.0f;
}

float ReferenceEngine::nextPinkNoise()
{
    // Pink-tinted noise from three one-pole states fed by the same white sample, summed with a
    // little of the white, scaled and clamped; each call draws one random number.
    const float white = nextWhiteNoise();
    auto& b = pinkNoiseState;
    b[0] = 0.99765f * b[0] + 0.099046f * white;
    b[1] = 0.963f * b[1] + 0.2965164f * white;
    b[2] = 0.57f * b[2] + 1.0526913f * white;
    return juce::jlimit (-1.0f, 1.0f, (b[0] + b[1] + b[2] + 0.1848f * white) * 0.2f);
}

float ReferenceEngine::nextNoiseSample()
{
    const float white = nextWhiteNoise();
    const float pink = nextPinkNoise();
    // Two random draws per call, one for the white part and one inside nextPinkNoise; noiseColor
    // sets the level before the lowpass, 0 giving ×0.25 and 1 giving ×1.75.
    const float x = (white * s.whiteNoiseMix + pink * s.pinkNoiseMix) * (s.noiseColor * 1.5f + 0.25f);
    return juce::jlimit (-1.0f, 1.0f, noiseFilter.processSample (0, x));
}

float ReferenceEngine::processLadder (Voice& voice, float input, float cutoffHz, float res)
{
    // A four-stage ladder of saturated one-pole sections with feedback from the last stage. The
    // cutoff is clamped to [20, 19500] Hz before and after the ×1.08, then g = 1 −
    // exp(−2π·fc/rate). Resonance 0.01 gives feedback k = 0 and 2 gives k = 3.2. The stages keep
    // their state in voice.ladderState between samples.
    const float fc = juce::jlimit (20.0f, 19500.0f, juce::jlimit (20.0f, 19500.0f, cutoffHz) * 1.08f);
    const float g = 1.0f - std::exp (fc * -6.2831855f / (float) sampleRate);
    const float k = std::pow ((juce::jlimit (0.01f, 2.0f, res) - 0.01f) / 1.99f, 1.15f) * 3.2f;

    auto& st = voice.ladderState;
    const float u = std::tanh ((input - k * st[3]) * 1.18f);
    st[0] = st[0] + (u - std::tanh (st[0] * 1.04f)) * g;
    st[1] = st[1] + (std::tanh (st[0] * 1.04f) - std::tanh (st[1] * 1.04f)) * g;
    st[2] = st[2] + (std::tanh (st[1] * 1.04f) - std::tanh (st[2] * 1.04f)) * g;
    st[3] = st[3] + (std::tanh (st[2] * 1.04f) - std::tanh (st[3] * 1.04f)) * g;
    return std::tanh (st[3] * 0.96f);
}

//==============================================================================
void ReferenceEngine::renderVoices (juce::AudioBuffer<float>& buffer, int startSample, int numSamples)
{
    const int numChannels = buffer.getNumChannels();
    float* const* channels = buffer.getArrayOfWritePointers();

    for (int i = 0; i < numSamples; ++i)
    {
        // Both LFOs advance once per sample, shared by every voice, even when no voice is active.
        const float lfo1 = advanceLfo (s.lfoWaveform, lfoPhase, lfoPhaseIncrement, lfoRandomValue);
        const float lfo2 = advanceLfo (s.lfo2Waveform, lfo2Phase, lfo2PhaseIncrement, lfo2RandomValue);
        float sum = 0.0f;
        for (auto& voice : voices)
            if (voice.active)
                sum += renderVoice (voice, lfo1, lfo2);
        // The summed voices are soft-clipped by tanh and the same value goes to every channel at
        // that sample.
        const float y = std::tanh (sum * 0.62f * 0.95f);
        for (int ch = 0; ch < numChannels; ++ch)
            channels[ch][startSample + i] = y;
    }
}

float ReferenceEngine::renderVoice (Voice& voice, float lfo1, float lfo2)
{
    // Without glide the voice jumps to its target. With glide each sample covers
    // 1/(glideTime·rate) of the remaining gap, an exponential approach: at 0.1 s and 48000 Hz that
    // is 1/4800 of the gap per sample. Overshoot is clamped to the target.
    if (s.glideTime <= 0.0f)
    {
        voice.currentFrequency = voice.targetFrequency;
    }
    else
    {
        const double step = (voice.targetFrequency - voice.currentFrequency)
                            / std::max ((double) s.glideTime * sampleRate, 1.0);
        voice.currentFrequency = voice.currentFrequency + step;
        if ((step > 0.0 && voice.currentFrequency > voice.targetFrequency)
            || (step < 0.0 && voice.currentFrequency < voice.targetFrequency))
            voice.currentFrequency = voice.targetFrequency;
    }

    updateVoiceIncrements (voice);

    // When an LFO targets pitch, the increments just computed are recomputed with the LFO's
    // semitone offset added; without pitch modulation the first result stands.
    if (((s.lfoTarget | s.lfo2Target) & pitchBit) != 0)
    {
        const float mod = lfoTerms (pitchBit, 0.5f, lfo1, lfo2);
        const float st = (pitchBendSemitones + s.osc1Pitch) + mod;
        const int count = juce::jlimit (1, 4, s.unisonVoices);
        const double detuneFactor = std::pow (2.0, (double) s.osc2Detune / 1200.0);
        for (int k = 0; k < count; ++k)
        {
            const auto dk = (float) (unisonOffsetCents (k, count) / 100.0);
            const double f = std::pow (2.0, (double) (st + dk) / 12.0) * voice.currentFrequency;
            voice.osc1Increment[k] = f * twoPi / sampleRate;
            voice.osc2Increment[k] = detuneFactor * f * twoPi / sampleRate;
        }
        for (int k = count; k < 4; ++k)
            voice.osc1Increment[k] = voice.osc2Increment[k] = 0.0;
    }

    const float a = voice.ampEnvelope.getNextSample();
    const float fe = voice.filterEnvelope.getNextSample();

    // Cutoff is scaled in turn by key tracking around note 60, the filter envelope, velocity and
    // the cutoff LFOs, then clamped to [20, 20000] Hz. E.g. 1000 Hz with note 72 and key track 1
    // gives 2000 Hz, and an envelope amount of 0.5 at envelope level 1 multiplies that by 3 to
    // 6000 Hz.
    float c = s.cutoff;
    if (s.filterKeyTrack > 0.0f)
        c = c * std::pow (2.0f, (float) (voice.note - 60) * s.filterKeyTrack / 12.0f);
    if (s.filterEnvAmount > 0.0f)
        c = c * (s.filterEnvAmount * fe * 4.0f + 1.0f);
    if (s.velocityToFilter > 0.0f)
        c = c * (s.velocityToFilter * voice.velocity * 3.0f + 1.0f);
    if (((s.lfoTarget | s.lfo2Target) & cutoffBit) != 0)
        c = c * (lfoTerms (cutoffBit, 0.8f, lfo1, lfo2) + 1.0f);
    c = juce::jlimit (20.0f, 20000.0f, c);

    float r = s.resonance;
    if (((s.lfoTarget | s.lfo2Target) & resonanceBit) != 0)
        r = (lfoTerms (resonanceBit, 0.35f, lfo1, lfo2) + 1.0f) * r;
    r = juce::jlimit (0.01f, 2.0f, r);

    // Cutoff and resonance move 1% of the way toward their targets per sample, so modulation and
    // new notes do not make the filter jump.
    voice.cutoff = juce::jlimit (20.0f, 20000.0f, voice.cutoff + (c - voice.cutoff) * 0.01f);
    voice.resonance = juce::jlimit (0.01f, 2.0f, voice.resonance + (r - voice.resonance) * 0.01f);

    // The state-variable filters get the cutoff limited below Nyquist; the ladder takes
    // voice.cutoff and clamps it itself.
    const float tunedCutoff = safeFilterCutoff (voice.cutoff);
    for (auto* f : { &voice.filter1, &voice.filter2 })
    {
        f->setCutoffFrequency (tunedCutoff);
        f->setResonance (voice.resonance);
    }

    const float osc1 = renderOscillator (voice, s.waveType, voice.osc1Phase, voice.osc1Increment, lfo1, lfo2);
    const float osc2 = renderOscillator (voice, s.osc2WaveType, voice.osc2Phase, voice.osc2Increment, lfo1, lfo2);
    // The one change of the first engine's behaviour the product makes: no noise path,
    // and no random draws for it, while both noise levels are 0.
    const float noise = s.whiteNoiseMix > 0.0f || s.pinkNoiseMix > 0.0f ? nextNoiseSample() : 0.0f;
    // Oscillators are blended by oscMix, 0 all osc1 and 1 all osc2, and noise is added at a fixed
    // lower weight before the filter.
    const float pre = (noise * 0.18f + (osc2 * s.oscMix + (1.0f - s.oscMix) * osc1) * 0.5f) * 0.65f;

    float y = 0.0f;
    if (s.filterBypass)
    {
        y = pre * 0.78f;
    }
    else
    {
        if (s.filterModel == 0)
        {
            y = voice.filter1.processSample (0, pre);
            // filterSlope 1 cascades the second state-variable filter for a steeper slope.
            if (s.filterSlope == 1)
                y = voice.filter2.processSample (0, y);
        }
        else
        {
            y = processLadder (voice, pre, voice.cutoff, voice.resonance);
        }
        // Drive sets the gain into tanh: drive 3 gives 3·1.1/5 + 0.65 = 1.31.
        y = std::tanh (y * ((s.filterDrive * 1.1f) / 5.0f + 0.65f)) * 0.82f;
    }

    // fadeLevel moves 0.08% of the way toward fadeTarget per sample, ramping new notes in and
    // finished ones out.
    voice.fadeLevel = juce::jlimit (0.0f, 1.0f, voice.fadeLevel + (voice.fadeTarget - voice.fadeLevel) * 0.0008f);
    // velocityToAmp blends between full level at 0 and velocity-scaled level at 1; e.g. 0.5 with
    // velocity 0.6 gives 0.8.
    const float g = s.velocityToAmp * voice.velocity + (1.0f - s.velocityToAmp);
    voice.smoothedAmplitude = juce::jlimit (0.0f, 1.0f,
                                            voice.smoothedAmplitude
                                                + (g * a * voice.fadeLevel - voice.smoothedAmplitude) * 0.002f);
    const float x = voice.smoothedAmplitude * s.gain * y * 0.72f;
    // One-pole DC blocker on the voice output, keeping its previous input and output per voice.
    const float out = x - voice.dcBlockerInput + 0.995f * voice.dcBlockerOutput;
    voice.dcBlockerInput = x;
    voice.dcBlockerOutput = out;

    // A voice is freed only once both envelopes are idle and the smoothed amplitude has fallen
    // below 0.0005, so the tail fades out rather than stopping abruptly.
    if (! voice.ampEnvelope.isActive() && ! voice.filterEnvelope.isActive())
    {
        voice.fadeTarget = 0.0f;
        if (std::abs (voice.smoothedAmplitude) < 0.0005f)
        {
            voice.active = voice.held = false;
            voice.note = -1;
            voice.velocity = 1.0f;
            voice.pulseWidth = s.pulseWidth;
            voice.cutoff = s.cutoff;
            voice.resonance = s.resonance;
            voice.clearLevels();
            voice.clearOscillators();
        }
    }

    return out;
}

//==============================================================================
void ReferenceEngine::processEffects (juce::AudioBuffer<float>& buffer, int numSamples)
{
    // Only the first two channels are processed, in pieces no longer than both the prepared block
    // size and the scratch buffer.
    const int channels = std::min (buffer.getNumChannels(), 2);
    const int total = std::min (numSamples, buffer.getNumSamples());
    const int pieceSize = std::min (preparedBlockSize, effectsScratch.getNumSamples());
    if (channels < 1 || total < 1 || pieceSize < 1)
        return;

    // Chorus and reverb need a stereo buffer and a stereo preparation; delay also runs on a single
    // channel.
    const bool stereo = channels == 2 && preparedChannels >= 2;
    const bool chorusRuns = stereo && s.chorusEnabled && s.chorusMix > mixThreshold;
    const bool delayRuns = s.delayEnabled && s.delayMix > mixThreshold;
    const bool reverbRuns = stereo && s.reverbEnabled && s.reverbMix > mixThreshold;

    if (delayRuns)
    {
        // Delay time in seconds to samples, at least 1: e.g. 0.35 s at 48000 Hz gives 16800
        // samples.
        auto d = (float) sampleRate * s.delayTime;
        d = d < 1.0f ? 1.0f : std::min (d, longestDelaySamples);
        delayLineLeft.setDelay (d);
        delayLineRight.setDelay (d);
    }

    // Each piece runs chorus, then delay, then reverb, so each effect works on the previous one's
    // output.
    for (int start = 0; start < total; start += pieceSize)
    {
        const int count = std::min (pieceSize, total - start);

        if (chorusRuns)
        {
            for (int ch = 0; ch < 2; ++ch)
                effectsScratch.copyFrom (ch, 0, buffer, ch, start, count);
            auto wet = juce::dsp::AudioBlock<float> (effectsScratch).getSubBlock (0, (size_t) count);
            chorus.process (juce::dsp::ProcessContextReplacing<float> (wet));
            blendStereo (buffer, start, count, effectsScratch, s.chorusMix);
        }

        if (delayRuns)
        {
            decltype (&delayLineLeft) lines[2] = { &delayLineLeft, &delayLineRight };
            for (int ch = 0; ch < channels; ++ch)
            {
                auto& line = *lines[ch];
                auto* samples = buffer.getWritePointer (ch, start);
                for (int i = 0; i < count; ++i)
                {
                    const float x = samples[i];
                    // The line is fed the input plus the delayed sample times delayFeedback; the
                    // output keeps the full dry signal and adds the delayed sample scaled by
                    // delayMix.
                    const float w = line.popSample (0);
                    line.pushSample (0, x + w * s.delayFeedback);
                    samples[i] = x + w * s.delayMix;
                }
            }
        }

        if (reverbRuns)
        {
            for (int ch = 0; ch < 2; ++ch)
                effectsScratch.copyFrom (ch, 0, buffer, ch, start, count);
            reverb.processStereo (effectsScratch.getWritePointer (0), effectsScratch.getWritePointer (1), count);
            blendStereo (buffer, start, count, effectsScratch, s.reverbMix);
        }
    }
}
} // namespace ombrel::test
