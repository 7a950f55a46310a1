// The host state through the built VST3 bundle: ombrel-host loads the module with
// JUCE's VST3 hosting and reads and writes the state through the plug-in's VST3
// component, the way a host saves and restores a project.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "processor/OmbrelAudioProcessor.h"
#include "tests/HostRunner.h"
#include "tests/ProcessorTestAccess.h"

namespace
{
using Bytes = std::vector<std::uint8_t>;

constexpr int settingsSize = 194; // the 151-byte record and the effects extension

Bytes bytesOf (const juce::MemoryBlock& block)
{
    const auto* d = static_cast<const std::uint8_t*> (block.getData());
    return Bytes (d, d + block.getSize());
}

Bytes readFile (const juce::File& file)
{
    juce::MemoryBlock block;
    file.loadFileAsData (block);
    return bytesOf (block);
}

Bytes stateOf (OmbrelAudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return bytesOf (block);
}

std::string hexOf (const Bytes& b)
{
    return juce::String::toHexString (b.data(), (int) b.size()).toStdString();
}

class HostStateBundle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        directory = juce::File::createTempFile ("ombrel-state");
        ASSERT_TRUE (directory.createDirectory());
        ASSERT_TRUE (juce::File (OMBREL_HOST_PATH).existsAsFile()) << OMBREL_HOST_PATH;
        ASSERT_TRUE (juce::File (OMBREL_BUNDLE_PATH).isDirectory()) << OMBREL_BUNDLE_PATH;
    }

    void TearDown() override { directory.deleteRecursively(); }

    // Sets `record` through the host (when given) and returns the state read back:
    // the processor's own bytes ("raw"), or the stream the plug-in's VST3 component
    // reads and writes, with JUCE's trailer ("component").
    Bytes roundTrip (const Bytes* record, HostRun& run, const char* format = "raw")
    {
        const auto out = directory.getChildFile ("out.bin");
        out.deleteFile();
        juce::StringArray args { "state", OMBREL_BUNDLE_PATH, "--format", format };

        if (record != nullptr)
        {
            const auto in = directory.getChildFile ("in.bin");
            // (replaceWithData would delete the file for an empty record)
            in.deleteFile();
            in.create();
            in.appendData (record->data(), record->size());
            args.addArray (juce::StringArray { "--set", in.getFullPathName() });
        }

        args.addArray (juce::StringArray { "--get", out.getFullPathName() });
        run = runHost (args);
        return readFile (out);
    }

    juce::File directory;
};

TEST_F (HostStateBundle, FreshInstanceGivesItsRecord)
{
    OmbrelAudioProcessor fresh;
    const auto expected = stateOf (fresh);

    HostRun run;
    const auto got = roundTrip (nullptr, run);
    ASSERT_EQ (run.exitCode, 0) << run.output;
    EXPECT_EQ (hexOf (got), hexOf (expected));
    EXPECT_EQ (run.values()["bytes"], juce::String (expected.size())) << run.output;
}

TEST_F (HostStateBundle, RecordSetThroughTheHostComesBackIdentical)
{
    OmbrelAudioProcessor source;
    source.setCutoff (1234.5f);
    source.setFilterMode (2);
    source.setUnisonVoices (3);
    source.setUnisonSpread (17.25f);
    source.setMonoMode (true);
    source.setLfo2Rate (7.5f);
    source.setPulseWidth (0.6f);
    source.setPwmEnabled (true);
    source.setDelayEnabled (true);
    source.setDelayMix (0.3f);
    source.setReverbEnabled (true);
    source.setReverbSize (0.9f);
    OmbrelProcessorTestAccess::setCurrentPresetIndex (source, 999);
    const auto record = stateOf (source);

    HostRun run;
    const auto got = roundTrip (&record, run);
    ASSERT_EQ (run.exitCode, 0) << run.output;
    EXPECT_EQ (hexOf (got), hexOf (record));
}

TEST_F (HostStateBundle, ShortAndGarbageRecordsLeaveAValidState)
{
    OmbrelAudioProcessor fresh;
    const auto freshRecord = stateOf (fresh);

    OmbrelAudioProcessor source;
    source.setGain (1.5f);
    source.setAttack (2.0f);
    source.setFilterBypass (true);
    source.setFilterMode (1);
    source.setLfoRate (12.0f);
    const auto full = stateOf (source);

    // A record that does not reach the current preset leaves none current: the
    // fresh record's settings with the switch and no preset behind them.
    Bytes namingNone (freshRecord.begin(), freshRecord.begin() + settingsSize);
    namingNone.insert (namingNone.end(), { 'O', 'B', 'P', '1', 0 });

    // 50 bytes: the fields up to filterBypass come from the record, the rest is the
    // fresh instance's.
    const Bytes shortRecord (full.begin(), full.begin() + 50);
    auto expectedShort = namingNone;
    std::copy (full.begin(), full.begin() + 49, expectedShort.begin());

    juce::Random random (0x5eed);
    Bytes garbage (1000);
    for (auto& b : garbage)
        b = (std::uint8_t) random.nextInt (256);

    // Bytes that end like the framework's own trailer but are not one.
    Bytes fakeTrailer (full.begin(), full.end());
    for (char c : std::string ("JUCEPrivateData"))
        fakeTrailer.push_back ((std::uint8_t) c);

    struct Case
    {
        const char* name;
        Bytes record;
    };
    const std::vector<Case> cases {
        { "50 bytes", shortRecord },
        { "1000 random bytes", garbage },
        { "one byte", Bytes { 0xFF } },
        { "empty", Bytes {} },
        { "fake trailer", fakeTrailer },
    };

    for (const auto& c : cases)
    {
        HostRun run;
        const auto got = roundTrip (&c.record, run);
        ASSERT_EQ (run.exitCode, 0) << c.name << ": " << run.output;
        ASSERT_GE (got.size(), (size_t) settingsSize) << c.name;

        // Whatever came in, the state read back restores into a new instance and is
        // written out again unchanged: it is a valid record.
        OmbrelAudioProcessor check;
        check.setStateInformation (got.data(), (int) got.size());
        EXPECT_EQ (hexOf (stateOf (check)), hexOf (got)) << c.name;

        if (std::string (c.name) == "50 bytes")
        {
            EXPECT_EQ (hexOf (got), hexOf (expectedShort));
        }
        if (std::string (c.name) == "empty") // nothing is handed on: nothing changes
        {
            EXPECT_EQ (hexOf (got), hexOf (freshRecord)) << c.name;
        }
        if (std::string (c.name) == "one byte")
        {
            EXPECT_EQ (hexOf (got), hexOf (namingNone)) << c.name;
        }
    }
}

// JUCE's VST3 client closes the component's stream with a trailer of its own: a zero
// int64, its private data, their length as an int64 and "JUCEPrivateData". On restore
// it trusts that length; here it is forged. The bundle and the host are built with
// AddressSanitizer in the test build, so a read outside the host's buffer ends the
// host with a report and fails the test.
Bytes withTrailer (Bytes raw, std::uint64_t privateSize, const Bytes& privateData = {})
{
    auto putInt64 = [&raw] (std::uint64_t v) {
        for (int i = 0; i < 8; ++i)
            raw.push_back ((std::uint8_t) (v >> (8 * i)));
    };
    putInt64 (0);
    raw.insert (raw.end(), privateData.begin(), privateData.end());
    putInt64 (privateSize);
    for (char c : std::string ("JUCEPrivateData"))
        raw.push_back ((std::uint8_t) c);
    return raw;
}

TEST_F (HostStateBundle, ForgedTrailerLengthsNeitherCrashTheHostNorLoseAGoodRecord)
{
    OmbrelAudioProcessor source;
    source.loadFactoryPreset (17);
    source.setCutoff (3333.0f);
    source.setDelayEnabled (true);
    const auto good = stateOf (source);

    // A record that is mostly a long preset name: its cut forms reach past the slack
    // that the client's growing copy of an unsized stream leaves behind the bytes.
    OmbrelAudioProcessor longNamed;
    OmbrelProcessorTestAccess::setCurrentPreset (longNamed, -1, false, juce::String::repeatedString ("Long name ", 300));
    const auto longRecord = stateOf (longNamed);
    ASSERT_GT (longRecord.size(), 3000u);

    // The bytes a restore hands on are the record less the forged length (modulo
    // 2^64), so lengths near 0, 2^32 and 2^64 give sizes shorter than the record,
    // negative ones, and ones far past the end of the host's buffer.
    const auto size = (std::uint64_t) good.size() + 31;
    const std::uint64_t lengths[] = {
        1, 16, size - 31, size, 1000, 0x7fffffffu, 0x80000000u, 0xffffffffu, (1ull << 32) - 1000,
        (1ull << 32) - 100000, (1ull << 32) + 5, (1ull << 32) + size, 1ull << 63, ~0ull, ~0ull - 1000,
        0ull - 300, 0ull - 100000,
    };

    struct Case
    {
        std::string name;
        Bytes stream;
    };
    std::vector<Case> cases;
    for (auto length : lengths)
    {
        cases.push_back ({ "record, length " + std::to_string (length), withTrailer (good, length) });
        for (size_t cut : { (size_t) 0, (size_t) 10, (size_t) 100 })
            cases.push_back ({ std::to_string (cut) + " bytes, length " + std::to_string (length),
                               withTrailer (Bytes (good.begin(), good.begin() + (long) cut), length) });
        cases.push_back ({ "long name cut at 1000 bytes, length " + std::to_string (length),
                           withTrailer (Bytes (longRecord.begin(), longRecord.begin() + 1000), length) });
    }

    for (const auto& c : cases)
    {
        HostRun run;
        const auto got = roundTrip (&c.stream, run, "component");
        ASSERT_EQ (run.exitCode, 0) << c.name << ": " << run.output;

        // Whatever was restored is a valid state, written back with an empty trailer.
        ASSERT_GE (got.size(), (size_t) settingsSize + 31) << c.name;
        const Bytes raw (got.begin(), got.end() - 31);
        EXPECT_EQ (hexOf (got), hexOf (withTrailer (raw, 0))) << c.name;
        OmbrelAudioProcessor check;
        check.setStateInformation (raw.data(), (int) raw.size());
        EXPECT_EQ (hexOf (stateOf (check)), hexOf (raw)) << c.name;
    }

    // An honest trailer restores the whole sound: the one written now (no private
    // data: the processor keeps its own bypass switch) and the one the client wrote
    // before, holding its bypass value in a value tree.
    juce::MemoryOutputStream tree;
    juce::ValueTree privateData ("JUCEPrivateData");
    privateData.setProperty ("Bypass", false, nullptr);
    privateData.writeToStream (tree);
    const auto* treeBytes = static_cast<const std::uint8_t*> (tree.getData());
    const Bytes treeData (treeBytes, treeBytes + tree.getDataSize());

    for (const auto& stream : { withTrailer (good, 0), withTrailer (good, treeData.size(), treeData) })
    {
        HostRun run;
        const auto got = roundTrip (&stream, run, "component");
        ASSERT_EQ (run.exitCode, 0) << run.output;
        EXPECT_EQ (hexOf (got), hexOf (withTrailer (good, 0)));
    }
}

} // namespace
