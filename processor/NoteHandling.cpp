#include "processor/OmbrelAudioProcessor.h"

#include <algorithm>

// Note on and note off, polyphonic and mono. Polyphonic notes take a free voice, else
// the first releasing one, else voice 0. Mono mode plays voice 0 only, with a stack of
// held notes and last-note priority: a note played while another is held changes the
// pitch without a new attack (legato).

namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;

// Restarts an envelope's stage machine at the processor's rate with the voice's
// parameters.
void retuneEnvelope (ombrel::Envelope& envelope, const ombrel::Envelope::Parameters& parameters, double sampleRate) noexcept
{
    envelope.setSampleRate (sampleRate);
    envelope.setParameters (parameters);
}
} // namespace

Voice* OmbrelAudioProcessor::findFreeVoice()
{
    for (auto& v : voices)
        if (! v.active)
            return &v;

    for (auto& v : voices)
        if (! v.held)
            return &v;

    return &voices[0];
}

// Publishes a new note for the displays and returns its frequency. The released-note
// markers stay until the next note on, so the envelope display can show where the
// released note stood.
double OmbrelAudioProcessor::announceNote (int note)
{
    const double frequency = juce::MidiMessage::getMidiNoteInHertz (note);
    lastNote = note;
    lastNoteFreq = (float) frequency;
    releasedEnvStage = 0;
    releasedEnvProgress = 0.0f;
    return frequency;
}

void OmbrelAudioProcessor::noteOnPoly (int note, float velocity)
{
    const double frequency = announceNote (note);

    Voice& v = *findFreeVoice();
    const bool wasActive = v.active;

    v.active = true;
    v.held = true;
    v.note = note;
    v.velocity = velocity;
    v.targetFrequency = v.noteFrequency = frequency;
    v.pulseWidth = pulseWidth;
    v.cutoff = cutoff;
    v.resonance = resonance;
    v.clearLevels();
    v.fadeTarget = 1.0f;

    // A voice glides only when it is taken while still sounding or releasing, from the
    // pitch it had.
    if (! (glideTime > 0.0f && wasActive))
        v.currentFrequency = frequency;

    v.ampEnvelope.reset();
    retuneEnvelope (v.ampEnvelope, v.ampEnvelopeParameters, sampleRate);
    v.filterEnvelope.reset();
    retuneEnvelope (v.filterEnvelope, v.filterEnvelopeParameters, sampleRate);

    v.filter1.reset();
    v.filter2.reset();

    for (int k = 0; k < 4; ++k)
    {
        v.osc1Phase[k] = audioRandom.nextDouble() * twoPi;
        v.osc2Phase[k] = audioRandom.nextDouble() * twoPi;
    }

    updateVoiceIncrements (v);

    v.ampEnvelope.noteOn();
    v.displayStage = 1;
    v.displayProgress = 0.0f;
    v.filterEnvelope.noteOn();
}

void OmbrelAudioProcessor::noteOnMono (int note, float velocity)
{
    const double frequency = announceNote (note);

    // Each held note is on the stack once, the most recent last. The note is removed
    // before it is pushed, so the stack never exceeds the 128 entries reserved at
    // construction and pushing never allocates.
    heldNotes.erase (std::remove (heldNotes.begin(), heldNotes.end(), note), heldNotes.end());
    heldNotes.push_back (note);

    Voice& v = voices[0];
    const bool retrigger = ! (v.active && v.held);
    const bool wasActive = v.active;

    v.active = true;
    v.held = true;
    v.note = note;
    v.velocity = velocity;
    v.noteFrequency = v.targetFrequency = frequency;

    if (retrigger)
    {
        // With glide the voice slides from the pitch it last had, also after silence.
        if (glideTime <= 0.0f)
            v.currentFrequency = frequency;

        retuneEnvelope (v.ampEnvelope, v.ampEnvelopeParameters, sampleRate);
        retuneEnvelope (v.filterEnvelope, v.filterEnvelopeParameters, sampleRate);

        if (! wasActive)
        {
            // A free voice starts clean, at phase 0.
            v.pulseWidth = pulseWidth;
            v.cutoff = cutoff;
            v.resonance = resonance;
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
            // A releasing voice restarts its envelopes from the level they reached;
            // filters, phases, fade level and smoothing run on.
            v.fadeTarget = 1.0f;
        }

        updateVoiceIncrements (v);

        v.ampEnvelope.noteOn();
        v.displayStage = 1;
        v.displayProgress = 0.0f;
        v.filterEnvelope.noteOn();
    }
    else if (glideTime <= 0.0f)
    {
        // Legato: only the pitch changes (or glides when glideTime > 0).
        v.currentFrequency = frequency;
    }
}

// Releases a voice: both envelopes enter their release and the display marks where
// the voice stood when it was let go.
void OmbrelAudioProcessor::releaseVoice (Voice& v)
{
    releasedEnvStage = v.displayStage;
    releasedEnvProgress = v.displayProgress;
    v.held = false;
    v.ampEnvelope.noteOff();
    v.filterEnvelope.noteOff();
    v.displayStage = 4;
    v.displayProgress = 0.0f;
}

void OmbrelAudioProcessor::noteOffPoly (int note)
{
    for (auto& v : voices)
        if (v.active && v.note == note)
            releaseVoice (v);
}

void OmbrelAudioProcessor::noteOffMono (int note)
{
    heldNotes.erase (std::remove (heldNotes.begin(), heldNotes.end(), note), heldNotes.end());

    Voice& v = voices[0];

    if (heldNotes.empty())
    {
        if (v.active)
            releaseVoice (v);

        return;
    }

    // Last-note priority: back to the most recent note still held, without a new
    // attack; the velocity and lastNote stay.
    const int m = heldNotes.back();
    const double frequency = juce::MidiMessage::getMidiNoteInHertz (m);

    v.held = true;
    v.note = m;
    v.noteFrequency = v.targetFrequency = frequency;

    if (glideTime <= 0.0f)
        v.currentFrequency = frequency;
}
