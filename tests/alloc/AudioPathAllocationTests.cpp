// Block processing must not touch the heap: many blocks with notes, controllers, mono
// switches and effect changes between them, at block sizes up to and beyond the
// prepared maximum, are processed with every allocation and release counted.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <new>
#include <vector>

#include "processor/OmbrelAudioProcessor.h"
#include "tests/alloc/CountingAllocator.h"

namespace
{
using ombrel::alloc::counts;
using ombrel::alloc::resetCounts;
using ombrel::alloc::ScopedHeapCount;

constexpr double rate = 48000.0;
constexpr int preparedBlock = 512;

// One block as the host hands it over: its buffer and its MIDI events, built before
// counting starts (filling a MidiBuffer allocates, as it does in the host).
struct Block
{
    Block (int channels, int samples) : buffer (channels, samples) {}
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
};

// A changing host session: block sizes from 1 sample to eight times the prepared
// maximum, chords past the 16 voices, note offs, pitch wheel sweeps, the two reset
// controllers, the sustain pedal and a system-exclusive message (both ignored).
std::vector<Block> makeSession (int channels, int numBlocks)
{
    const int sizes[] { 512, 1, 7, 64, 511, 513, 2048, 4096, 300, 1024 };
    std::vector<Block> blocks;
    blocks.reserve ((size_t) numBlocks);
    juce::Random random (42);

    for (int b = 0; b < numBlocks; ++b)
    {
        const int size = sizes[b % (int) std::size (sizes)];
        auto& block = blocks.emplace_back (channels, size);
        auto at = [&] { return random.nextInt (size); };

        if (b % 3 == 0)
            for (int k = 0; k < 20; ++k)
                block.midi.addEvent (juce::MidiMessage::noteOn (1 + k % 16, 24 + random.nextInt (84), (juce::uint8) (1 + random.nextInt (127))), at());
        if (b % 3 == 1)
            for (int k = 0; k < 10; ++k)
                block.midi.addEvent (juce::MidiMessage::noteOff (1, 24 + random.nextInt (84)), at());
        if (b % 4 == 2)
            block.midi.addEvent (juce::MidiMessage::pitchWheel (1, random.nextInt (16384)), at());
        if (b % 11 == 5)
            block.midi.addEvent (juce::MidiMessage::allNotesOff (1), at());
        if (b % 13 == 7)
            block.midi.addEvent (juce::MidiMessage::allSoundOff (3), at());
        if (b % 5 == 3)
        {
            block.midi.addEvent (juce::MidiMessage::controllerEvent (1, 64, 127), at());
            const juce::uint8 sysex[] { 0x7e, 0x7f, 0x09, 0x01, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60 };
            block.midi.addEvent (juce::MidiMessage::createSysExMessage (sysex, (int) sizeof (sysex)), at());
        }
    }

    return blocks;
}

// Setting changes made between blocks, as the editor and presets make them: mono on
// and off, glide, every waveform, unison, both filter models and slopes, noise, LFOs
// on every target and waveform, and all three effects on with changing settings.
void changeSettings (OmbrelAudioProcessor& p, int step)
{
    p.setMonoMode (step % 4 >= 2);
    p.setGlideTime (step % 3 == 0 ? 0.0f : 0.05f * (float) (step % 7));
    p.setWaveType (step % 5);
    p.setOsc2WaveType ((step + 2) % 5);
    p.setPwmEnabled (step % 2 == 0);
    p.setUnisonVoices (1 + step % 4);
    p.setUnisonSpread ((float) (step % 31));
    p.setFilterModel (step % 2);
    p.setFilterSlope ((step / 2) % 2);
    p.setFilterMode (step % 3);
    p.setFilterBypass (step % 9 == 4);
    p.setCutoff (20.0f + (float) ((step * 2777) % 20000));
    p.setResonance (0.01f + 0.2f * (float) (step % 10));
    p.setFilterDrive ((float) (step % 6));
    p.setWhiteNoiseMix (0.1f * (float) (step % 4));
    p.setPinkNoiseMix (0.1f * (float) ((step + 1) % 4));
    p.setLfoTarget (step % 16);
    p.setLfoWaveform (step % 6);
    p.setLfoDepth (0.5f);
    p.setLfoRate (0.5f + (float) (step % 20));
    p.setLfo2Target ((step + 5) % 16);
    p.setLfo2Waveform ((step + 3) % 6);
    p.setLfo2Depth (0.7f);
    p.setChorusEnabled (true);
    p.setChorusRate (0.1f + (float) (step % 10));
    p.setChorusDepth (0.1f * (float) (step % 11));
    p.setChorusMix (0.5f);
    p.setDelayEnabled (true);
    p.setDelayTime (0.01f + 0.1f * (float) (step % 15));
    p.setDelayFeedback (0.95f * (float) (step % 5) / 4.0f);
    p.setDelayMix (0.6f);
    p.setReverbEnabled (true);
    p.setReverbSize (0.1f * (float) (step % 11));
    p.setReverbDamp (0.1f * (float) ((step + 4) % 11));
    p.setReverbMix (0.4f);
}

bool allFinite (const juce::AudioBuffer<float>& b)
{
    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        for (int i = 0; i < b.getNumSamples(); ++i)
            if (! std::isfinite (b.getSample (ch, i)))
                return false;
    return true;
}

float peak (const juce::AudioBuffer<float>& b)
{
    float m = 0.0f;
    for (int ch = 0; ch < b.getNumChannels(); ++ch)
        m = juce::jmax (m, b.getMagnitude (ch, 0, b.getNumSamples()));
    return m;
}

// Processes the session with counting on around each processBlock call only; returns
// the loudest sample seen. Every block must be free of heap operations.
float processCounted (OmbrelAudioProcessor& p, std::vector<Block>& session,
                      const std::function<void (int)>& betweenBlocks)
{
    float loudest = 0.0f;

    for (int b = 0; b < (int) session.size(); ++b)
    {
        betweenBlocks (b);
        auto& block = session[(size_t) b];

        resetCounts();
        {
            const juce::ScopedLock lock (p.getCallbackLock()); // as the host's client holds it
            const ScopedHeapCount counting;
            p.processBlock (block.buffer, block.midi);
        }
        const auto c = counts();

        EXPECT_EQ (c.allocations, 0) << "block " << b << " of " << block.buffer.getNumSamples()
                                     << " samples allocated; the last one " << c.lastSize << " bytes";
        EXPECT_EQ (c.deallocations, 0) << "block " << b << " released memory";
        EXPECT_TRUE (allFinite (block.buffer)) << "block " << b;
        loudest = juce::jmax (loudest, peak (block.buffer));

        if (c.allocations != 0 || c.deallocations != 0)
            break; // one report is enough
    }

    return loudest;
}

//==============================================================================
// The counter itself: it sees what it must, so a zero below means something.
TEST (HeapCounter, SeesOperatorNewAndTheCAllocatorOnThisThreadOnly)
{
    // Every pointer escapes through the volatile sink, so the optimiser cannot drop
    // an allocation and its release as a pair.
    void* volatile sink = nullptr;

    resetCounts();
    {
        const ScopedHeapCount counting;
        sink = ::operator new (16);
        ::operator delete (sink);
        sink = ::operator new[] (32, std::align_val_t { 64 });
        ::operator delete[] (sink, std::align_val_t { 64 });
        juce::HeapBlock<float> block ((size_t) 64); // JUCE's buffers take memory from malloc
        sink = block.get();
        juce::AudioBuffer<float> buffer (2, 256);
        sink = buffer.getWritePointer (0);
    }
    const auto c = counts();
    EXPECT_EQ (c.allocations, 4);
    EXPECT_EQ (c.deallocations, 4);

    resetCounts();
    sink = ::operator new (8);
    ::operator delete (sink);
    EXPECT_EQ (counts().allocations, 0) << "nothing is counted outside the scope";
}

TEST (AudioPathAllocation, StereoSessionWithChangingSettingsAllocatesNothing)
{
    OmbrelAudioProcessor p;
    changeSettings (p, 0);
    p.prepareToPlay (rate, preparedBlock);
    auto session = makeSession (2, 120);

    const float loudest = processCounted (p, session, [&] (int b) { changeSettings (p, b); });
    EXPECT_GT (loudest, 0.0f) << "the session made sound";
}

TEST (AudioPathAllocation, MonoOutputAndUnpreparedProcessorAllocateNothing)
{
    {
        OmbrelAudioProcessor p;
        juce::AudioProcessor::BusesLayout mono;
        mono.outputBuses.add (juce::AudioChannelSet::mono());
        ASSERT_TRUE (p.setBusesLayout (mono));
        changeSettings (p, 1);
        p.prepareToPlay (rate, preparedBlock);
        auto session = makeSession (1, 60);
        EXPECT_GT (processCounted (p, session, [&] (int b) { changeSettings (p, b + 3); }), 0.0f);
    }
    {
        // A block before any preparation (hosts do not do this) is still safe.
        OmbrelAudioProcessor p;
        changeSettings (p, 2);
        auto session = makeSession (2, 12);
        processCounted (p, session, [] (int) {});
    }
}

// The loudest settings and notes: the sum of the voices is soft-clipped, so the output
// before the effects never leaves -1..1, and nothing turns into NaN or infinity with
// the effects on either.
TEST (AudioPathAllocation, ExtremeSettingsStayFiniteAndClipped)
{
    auto loudSound = [] (OmbrelAudioProcessor& p, int step)
    {
        changeSettings (p, step);
        p.setMonoMode (false);
        p.setGain (2.0f);
        p.setSustain (1.0f);
        p.setResonance (2.0f);
        p.setFilterDrive (5.0f);
        p.setWhiteNoiseMix (1.0f);
        p.setPinkNoiseMix (1.0f);
        p.setVelocityToFilter (1.0f);
        p.setFilterEnvAmount (1.0f);
        p.setFilterKeyTrack (1.0f);
        p.setLfoDepth (1.0f);
        p.setLfo2Depth (1.0f);
        p.setUnisonVoices (4);
        p.setUnisonSpread (30.0f);
    };

    for (bool effects : { false, true })
    {
        SCOPED_TRACE (effects ? "effects on" : "effects off");
        OmbrelAudioProcessor p;
        loudSound (p, 0);
        p.prepareToPlay (rate, preparedBlock);
        auto session = makeSession (2, 90);

        const float loudest = processCounted (p, session, [&] (int b)
        {
            loudSound (p, b);
            if (! effects)
            {
                p.setChorusEnabled (false);
                p.setDelayEnabled (false);
                p.setReverbEnabled (false);
            }
        });

        if (! effects)
        {
            EXPECT_LT (loudest, 1.0f) << "the soft clip bounds the voices' sum";
        }
        EXPECT_GT (loudest, 0.1f);
    }
}
} // namespace
