// The display values the editor reads and the scope FIFO from the audio thread to
// the editor: decimation, capacity, dropping, reading in bounded portions, and the
// values a note leaves behind.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "processor/OmbrelAudioProcessor.h"
#include "tests/AudioTestSupport.h"
#include "tests/ProcessorTestAccess.h"

namespace
{
using Access = OmbrelProcessorTestAccess;
constexpr int readMax = OmbrelAudioProcessor::scopeReadMax;

// Pushes `count` values numbered on from `next`, so each value tells which push it was.
void pushNumbered (OmbrelAudioProcessor& p, int& next, int count)
{
    for (int i = 0; i < count; ++i)
        p.pushScopeSample ((float) next++);
}

std::vector<float> readAll (OmbrelAudioProcessor& p)
{
    std::vector<float> out;
    float chunk[readMax];
    for (int n; (n = p.readScopeSamples (chunk)) > 0;)
        out.insert (out.end(), chunk, chunk + n);
    return out;
}

TEST (ScopeFifo, KeepsEveryFourthPushFromTheFirst)
{
    OmbrelAudioProcessor p;
    float chunk[readMax];
    EXPECT_EQ (p.readScopeSamples (chunk), 0) << "nothing waiting at construction";

    int next = 1;
    pushNumbered (p, next, 3);
    EXPECT_EQ (p.readScopeSamples (chunk), 0) << "three pushes do not reach the FIFO";

    pushNumbered (p, next, 10); // pushes 4 to 13
    EXPECT_EQ (readAll (p), (std::vector<float> { 4.0f, 8.0f, 12.0f }));

    pushNumbered (p, next, 3); // the count runs on across reads: push 16 is the next kept
    EXPECT_EQ (readAll (p), (std::vector<float> { 16.0f }));
}

// Nobody reads while no editor is open: the FIFO fills to 2047 values, drops the rest
// without waiting, and hands the oldest values over at most 1024 at a time.
TEST (ScopeFifo, FullFifoDropsAndReadsAreBounded)
{
    OmbrelAudioProcessor p;
    int next = 1;
    pushNumbered (p, next, 4 * 5000);

    float chunk[readMax];
    ASSERT_EQ (p.readScopeSamples (chunk), 1024);
    EXPECT_EQ (chunk[0], 4.0f);
    EXPECT_EQ (chunk[1023], 4.0f * 1024);
    ASSERT_EQ (p.readScopeSamples (chunk), 1023);
    EXPECT_EQ (chunk[1022], 4.0f * 2047) << "the 2047th kept value is the last one stored";
    EXPECT_EQ (p.readScopeSamples (chunk), 0);

    // Room again: the next kept push is stored, nothing of the dropped ones.
    pushNumbered (p, next, 4);
    EXPECT_EQ (readAll (p), (std::vector<float> { 4.0f * 5001 }));
}

TEST (ScopeFifo, ReadsInOrderAcrossTheWrap)
{
    OmbrelAudioProcessor p;
    int next = 1;
    float chunk[readMax];

    pushNumbered (p, next, 4 * 1500);
    EXPECT_EQ (p.readScopeSamples (chunk), 1024);
    EXPECT_EQ (p.readScopeSamples (chunk), 476);
    EXPECT_EQ (chunk[475], 4.0f * 1500);

    // The indices now stand at 1500 of 2048: the next 1500 values wrap around.
    pushNumbered (p, next, 4 * 1500);
    const auto values = readAll (p);
    ASSERT_EQ (values.size(), 1500u);
    for (size_t i = 0; i < values.size(); ++i)
        ASSERT_EQ (values[i], 4.0f * (float) (1501 + i)) << "value " << i;
}

// One producer and one consumer on two threads: neither waits for the other, the
// consumer sees kept values in order, and nothing is torn or repeated.
TEST (ScopeFifo, ProducerAndConsumerOnTwoThreads)
{
    OmbrelAudioProcessor p;
    constexpr int pushes = 4 * 200000;
    std::atomic<bool> done { false };

    std::thread producer ([&]
    {
        for (int i = 1; i <= pushes; ++i)
            p.pushScopeSample ((float) i);
        done = true;
    });

    float chunk[readMax];
    float last = 0.0f;
    int received = 0;
    bool ordered = true;
    for (bool finished = false; ! finished;)
    {
        finished = done.load();
        for (int n = p.readScopeSamples (chunk), i = 0; i < n; ++i)
        {
            ordered = ordered && chunk[i] > last && std::fmod (chunk[i], 4.0f) == 0.0f;
            last = chunk[i];
            ++received;
        }
    }
    producer.join();

    EXPECT_TRUE (ordered);
    EXPECT_GT (received, 0);
    EXPECT_LE (received, pushes / 4);
}

TEST (DisplayValues, NoteNameAndFrequencyBeforeAnyNote)
{
    OmbrelAudioProcessor p;
    EXPECT_EQ (p.getLastNote(), -1);
    EXPECT_EQ (p.getLastNoteName(), "--");
    EXPECT_EQ (p.getLastNoteFreq(), 0.0f);
}

TEST (DisplayValues, NoteNamesUseSharpsAndMiddleCAsC4)
{
    struct Case
    {
        int note;
        const char* name;
    };
    const Case cases[] { { 60, "C4" }, { 61, "C#4" }, { 69, "A4" }, { 0, "C-1" }, { 127, "G9" }, { 59, "B3" } };

    OmbrelAudioProcessor p;
    for (const auto& c : cases)
    {
        Access::setLastNote (p, c.note);
        EXPECT_EQ (p.getLastNoteName(), c.name) << "note " << c.note;
    }
}

// The spectrum analyser gets one steady stream: the finished output after the effects,
// (left + right) / 2 or the one channel of a mono output, every fourth sample.
TEST (ScopeFifo, ReceivesTheFinishedOutputOnly)
{
    for (int channels : { 2, 1 })
    {
        SCOPED_TRACE (channels == 2 ? "stereo" : "mono");
        ombrel::test::PreparedProcessor prepared (48000.0, 512, channels);
        auto& p = prepared.processor;
        ombrel::test::applyPlainSound (p);
        p.setDelayEnabled (true); // the only effect on a mono output
        p.setDelayTime (0.01f);
        p.setDelayMix (1.0f);
        p.setReverbEnabled (true);
        p.setReverbMix (0.5f);

        const auto out = ombrel::test::processBlocks (p, 3 * 512, 512, { ombrel::test::noteOn (0, 60) });
        const auto kept = readAll (p);

        ASSERT_EQ (kept.size(), (size_t) (3 * 512 / 4)) << "one push per output sample";
        for (size_t k = 0; k < kept.size(); ++k)
        {
            const int i = 4 * (int) k + 3;
            const float expected = channels == 2 ? (out.getSample (0, i) + out.getSample (1, i)) * 0.5f : out.getSample (0, i);
            ASSERT_EQ (kept[k], expected) << "value " << k;
        }
        EXPECT_GT (ombrel::test::peak (ombrel::test::span (out)), 0.01f);
    }
}

TEST (DisplayValues, EveryNoteOnSetsTheLastNote)
{
    ombrel::test::PreparedProcessor prepared;
    auto& p = prepared.processor;
    ombrel::test::processBlocks (p, 512, 512, { ombrel::test::noteOn (10, 60) });
    EXPECT_EQ (p.getLastNote(), 60);
    EXPECT_EQ (p.getLastNoteName(), "C4");
    EXPECT_FLOAT_EQ (p.getLastNoteFreq(), 261.62556f);

    // A note off keeps the note shown; mono notes set it as well.
    ombrel::test::processBlocks (p, 512, 512, { ombrel::test::noteOff (0, 60) });
    EXPECT_EQ (p.getLastNote(), 60);
    p.setMonoMode (true);
    ombrel::test::processBlocks (p, 512, 512, { ombrel::test::noteOn (0, 69), ombrel::test::noteOn (5, 70) });
    EXPECT_EQ (p.getLastNote(), 70);
    EXPECT_EQ (p.getLastNoteName(), "A#4");
    ombrel::test::processBlocks (p, 512, 512, { ombrel::test::noteOff (0, 70) });
    EXPECT_EQ (p.getLastNote(), 70) << "returning to a held note does not change it";
    ombrel::test::processBlocks (p, 512, 512, { ombrel::test::noteOn (0, 69) });
    EXPECT_FLOAT_EQ (p.getLastNoteFreq(), 440.0f);
}

TEST (DisplayValues, LfoPhasesAreNormalisedByTwoPi)
{
    OmbrelAudioProcessor p;
    Access::setLfoState (p, juce::MathConstants<double>::pi, juce::MathConstants<double>::pi * 0.5, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ (p.getLfoPhaseNormalised(), 0.5f);
    EXPECT_FLOAT_EQ (p.getLfo2PhaseNormalised(), 0.25f);
}
} // namespace
