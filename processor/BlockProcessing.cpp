#include "processor/OmbrelAudioProcessor.h"

namespace
{
// Only complete channel messages (status 0x80..0xEF with their data bytes) can match a
// rule. System messages are ignored anyway and are not copied into a juce::MidiMessage
// (a long one would be copied to the heap on the audio thread); a channel message cut
// short, or one with a data byte above 127, is malformed and ignored rather than read
// past its end or turned into a note or bend outside the MIDI range.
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
} // namespace

// Splits the block at its MIDI events: the stretch before each event is rendered with
// the state that held before it, then the event is applied; the rest of the block is
// rendered, the effects run, and the finished output goes to the scope FIFO.
//
// The effects were prepared for blocks of at most preparedBlockSize samples (the
// chorus overruns its memory on a longer one), so a longer block is processed in
// chunks of that size with the events falling into each; rendering and the effects
// carry their state from chunk to chunk, so the result is that of a single pass.
// Before the first prepareToPlay there is no prepared size: the block is one chunk,
// the voices render at 44100 Hz and the effects, which have no memory yet, are skipped.
void OmbrelAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    // The host's bypass switch is the processor's own parameter, so the VST3 client
    // always calls here: a bypassed block takes the bypass path.
    if (bypassParameter->get())
    {
        processBlockBypassed (buffer, midi);
        return;
    }

    juce::ScopedNoDenormals noDenormals;
    buffer.clear();
    bypassSilenced = false;

    const int numSamples = buffer.getNumSamples();
    const int chunkSize = preparedBlockSize > 0 ? preparedBlockSize : juce::jmax (1, numSamples);

    auto event = midi.cbegin();
    const auto endOfEvents = midi.cend();
    int chunkStart = 0;

    do
    {
        const int chunkEnd = juce::jmin (numSamples, chunkStart + chunkSize);
        const bool finalChunk = chunkEnd >= numSamples;
        int last = chunkStart;

        for (; event != endOfEvents; ++event)
        {
            const auto metadata = *event;

            // Hosts' sample offsets arrive unchecked: a position outside the block counts
            // as its nearest edge, so nothing is ever rendered outside the buffer. An
            // event at the very end is applied after the whole block has been rendered.
            const int position = juce::jlimit (last, numSamples, metadata.samplePosition);

            if (position >= chunkEnd && ! finalChunk)
                break;

            if (position > last)
                renderVoices (buffer, last, position - last);

            handleMidiEvent (metadata);
            last = position;
        }

        if (last < chunkEnd)
            renderVoices (buffer, last, chunkEnd - last);

        finishChunk (buffer, chunkStart, chunkEnd - chunkStart);
        chunkStart = chunkEnd;
    }
    while (chunkStart < numSamples);
}

// While the host bypasses the plug-in its output is silent and its MIDI is not played.
// A note released during bypass would never get its note off, so the first bypassed
// block stops every voice and clears the effects' memory: nothing that sounded before
// or during bypass comes back after it, and notes pressed afterwards play normally.
// The pitch wheel is still followed, so the first note after bypass has the bend the
// wheel stands at. Nothing here allocates.
void OmbrelAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    buffer.clear();

    if (! bypassSilenced)
    {
        resetVoicePool();
        clearEffectMemory();
        bypassSilenced = true;
    }

    for (const auto metadata : midi)
    {
        if (metadata.numBytes == 3 && (metadata.data[0] & 0xf0) == 0xe0 && isCompleteChannelMessage (metadata.data, 3))
            followPitchWheel (metadata.data[1] | (metadata.data[2] << 7));
    }

    for (int i = 0; i < buffer.getNumSamples(); ++i)
        pushScopeSample (0.0f);
}

// Runs the effects over one rendered chunk, then offers each finished sample to the
// scope FIFO: the mean of left and right, or the one channel of a mono output.
void OmbrelAudioProcessor::finishChunk (juce::AudioBuffer<float>& buffer, int startSample, int numSamples)
{
    if (preparedBlockSize > 0)
    {
        if (startSample == 0 && numSamples == buffer.getNumSamples())
        {
            processEffects (buffer, numSamples);
        }
        else
        {
            // A view of the chunk in the first two channels, the only ones the effects
            // touch; for up to two channels it borrows the buffer's memory without
            // allocating.
            juce::AudioBuffer<float> chunk (buffer.getArrayOfWritePointers(),
                                            juce::jmin (buffer.getNumChannels(), 2),
                                            startSample, numSamples);
            processEffects (chunk, numSamples);
        }
    }

    const int numChannels = buffer.getNumChannels();

    if (numChannels < 1)
        return;

    const float* left = buffer.getReadPointer (0);
    const float* right = numChannels > 1 ? buffer.getReadPointer (1) : nullptr;

    for (int i = startSample; i < startSample + numSamples; ++i)
        pushScopeSample (right != nullptr ? (left[i] + right[i]) * 0.5f : left[i]);
}

// Applies one MIDI event; the first matching rule wins and everything else is ignored.
// Note on and note off act on any channel.
void OmbrelAudioProcessor::handleMidiEvent (const juce::MidiMessageMetadata& event)
{
    if (! isCompleteChannelMessage (event.data, event.numBytes))
        return;

    const juce::MidiMessage message (event.data, event.numBytes);

    if (message.isAllNotesOff() || message.isAllSoundOff())
    {
        // The audio thread already holds the callback lock: the unlocked reset.
        resetVoicePool();
    }
    else if (message.isNoteOn())
    {
        if (monoMode)
            noteOnMono (message.getNoteNumber(), message.getFloatVelocity());
        else
            noteOnPoly (message.getNoteNumber(), message.getFloatVelocity());
    }
    else if (message.isNoteOff())
    {
        if (monoMode)
            noteOffMono (message.getNoteNumber());
        else
            noteOffPoly (message.getNoteNumber());
    }
    else if (message.isPitchWheel())
    {
        followPitchWheel (message.getPitchWheelValue());
        updateAllVoiceIncrements();
    }
}

void OmbrelAudioProcessor::followPitchWheel (int value) noexcept
{
    pitchWheelValue = value;
    pitchBendSemitones = (float) (value - 8192) * (1.0f / 8192.0f) * pitchBendRange;
}
