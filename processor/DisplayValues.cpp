/*
 * Serves values to the display: the last note's name, the two LFO phases as fractions of a turn,
 * and a FIFO of decimated scope samples that pushScopeSample fills and readScopeSamples drains.
 */
#include "processor/OmbrelAudioProcessor.h"

juce::String OmbrelAudioProcessor::getLastNoteName() const
{
    const int note = lastNote;
    if (note < 0)
        return "--";
    // Sharps, with octave, middle C as octave 4: note 60 gives "C4".
    return juce::MidiMessage::getMidiNoteName (note, true, true, 4);
}

float OmbrelAudioProcessor::getLfoPhaseNormalised() const noexcept
{
    // The phase is in radians, so a phase of pi reads as 0.5.
    return (float) (lfoPhase.get() / juce::MathConstants<double>::twoPi);
}

float OmbrelAudioProcessor::getLfo2PhaseNormalised() const noexcept
{
    return (float) (lfo2Phase.get() / juce::MathConstants<double>::twoPi);
}

// Keeps every fourth value pushed; a full FIFO drops the value instead of waiting.
void OmbrelAudioProcessor::pushScopeSample (float value) noexcept
{
    if (++scopeDecimationCounter < 4)
        return;

    scopeDecimationCounter = 0;

    int start1, size1, start2, size2;
    scopeFifo.prepareToWrite (1, start1, size1, start2, size2);

    // One slot is asked for, so it lies in the first region or, at the wrap, the second.
    if (size1 > 0)
        scopeBuffer[start1] = value;
    else if (size2 > 0)
        scopeBuffer[start2] = value;
    else
        return;

    scopeFifo.finishedWrite (1);
}

int OmbrelAudioProcessor::readScopeSamples (float* destination) noexcept
{
    const int n = juce::jmin (scopeFifo.getNumReady(), scopeReadMax);
    if (n <= 0)
        return 0;

    int start1, size1, start2, size2;
    scopeFifo.prepareToRead (n, start1, size1, start2, size2);
    // The destination must hold scopeReadMax floats; the wrapped part follows the first, keeping
    // FIFO order.
    std::copy (scopeBuffer + start1, scopeBuffer + start1 + size1, destination);
    std::copy (scopeBuffer + start2, scopeBuffer + start2 + size2, destination + size1);
    scopeFifo.finishedRead (size1 + size2);
    return size1 + size2;
}
