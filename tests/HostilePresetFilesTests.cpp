// Hostile files where a user's preset folder, an import or a bank dialog may meet
// them: documents that XML parsers read differently, documents that are costly to
// read, and folder entries that are not regular files. None of them may crash, block
// or stall a new instance; each ends as "not a preset" or as the right record.
#include <gtest/gtest.h>

#include "presets/PresetFiles.h"
#include "presets/PresetFolder.h"
#include "presets/PresetXmlReader.h"
#include "processor/OmbrelAudioProcessor.h"
#include "tests/HostRunner.h"
#include "tests/SmallStack.h"
#include "tests/TemporaryHome.h"

#include <chrono>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <future>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace
{
juce::String repeated (const char* text, int times)
{
    return juce::String::repeatedString (text, times);
}

juce::StringArray namesOf (const std::vector<Preset>& presets)
{
    juce::StringArray names;
    for (const auto& p : presets)
        names.add (p.name);
    return names;
}

Preset named (const juce::String& name)
{
    Preset p;
    p.name = name;
    p.cutoff = 321.0f;
    return p;
}

// An element's worth of numbered empty attributes (built in a std::string: appending
// to a juce::String copies it each time).
juce::String numberedAttributes (int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += " a" + std::to_string (i) + "=\"\"";
    return juce::String (text);
}

// A document as a bank holds it: the same markup one level further down.
juce::String asBank (const juce::String& document)
{
    return "<PRESETBANK>" + document + "</PRESETBANK>";
}

// Documents whose markup one XML reader takes differently from another: stray
// quotation marks in tags, markup characters where they are plain text, and nesting
// far deeper than any preset. Each is a preset file or nothing; name is the record
// it must read as, or nullptr for "not a preset".
struct Divergence
{
    const char* label;
    juce::String text;
    const char* name;
};

std::vector<Divergence> divergenceDocuments()
{
    constexpr int deep = 40000;
    return {
        { "stray quote in a start tag", "<PRESET><a\">" + repeated ("<b>", deep) + "\"/></PRESET>", nullptr },
        { "quote inside an end tag", "<PRESET><x></x \">" + repeated ("<b>", deep) + "\"></PRESET>", nullptr },
        { "quote in the root's end tag", "<PRESET name=\"q\"></PRESET \">" + repeated ("<b>", deep) + "\">", nullptr },
        { "unbalanced quotes in an attribute", "<PRESET name='x\"/>" + repeated ("<b>", deep), nullptr },
        { "quote opened between attributes", "<PRESET name=\"x\" \" cutoff=\"5\">" + repeated ("<b>", deep) + "\"/>",
          nullptr },
        { "greater-than signs in attribute values", "<PRESET name=\"a>b\" category='>c>' cutoff=\">\"/>", "a>b" },
        { "CDATA holding tags and a quote",
          "<PRESET name=\"cdata\"><![CDATA[\"" + repeated ("<b>", deep) + "]]></PRESET>", "cdata" },
        { "comment holding tags", "<PRESET name=\"comment\"><!-- " + repeated ("<b \">", deep) + " --></PRESET>",
          "comment" },
        { "processing instruction holding tags", "<PRESET name=\"pi\"><?x " + repeated ("<b>", deep) + "?></PRESET>",
          "pi" },
        { "document type inside a comment",
          "<!-- <!DOCTYPE PRESET [<!ENTITY a \"b\">]> --><PRESET name=\"doctype\"/>",
          "doctype" },
        { "deep nesting", "<PRESET>" + repeated ("<b>", deep) + repeated ("</b>", deep) + "</PRESET>", nullptr },
        { "deep nesting with quoted greater-than signs",
          "<PRESET>" + repeated ("<b c=\">\">", deep) + repeated ("</b>", deep) + "</PRESET>", nullptr },
        { "deep nesting with quotes in quotes",
          "<PRESET>" + repeated ("<b c='\"'>", deep) + repeated ("</b>", deep) + "</PRESET>", nullptr },
        { "deep nesting of self-closing look-alikes", "<PRESET>" + repeated ("<b c=\"/\">", deep) + "</PRESET>",
          nullptr },
    };
}

using HostileFiles = TemporaryHome;

TEST_F (HostileFiles, ParserDivergencesEndAsNotAPresetOrTheRightRecord)
{
    for (const auto& c : divergenceDocuments())
    {
        SCOPED_TRACE (c.label);
        const auto file = home.getChildFile ("case.xml");
        const auto bankFile = home.getChildFile ("case.bank");
        ASSERT_TRUE (file.replaceWithText (c.text));
        ASSERT_TRUE (bankFile.replaceWithText (asBank (c.text)));

        bool read = false, bankRead = false;
        Preset preset;
        std::vector<Preset> bank;
        runOnSmallStack ([&] {
            read = ombrel::loadPresetFile (file, preset);
            bankRead = ombrel::loadPresetBank (bankFile, bank);
        });

        if (c.name == nullptr)
        {
            EXPECT_FALSE (read);
            EXPECT_FALSE (bankRead);
            continue;
        }

        EXPECT_TRUE (read);
        EXPECT_EQ (preset.name, c.name);
        ASSERT_TRUE (bankRead);
        EXPECT_EQ (namesOf (bank), juce::StringArray (c.name));
    }
}

TEST_F (HostileFiles, AFolderOfThemStillListsTheGoodFiles)
{
    const auto folder = ombrel::getPresetsFolder();
    juce::StringArray expected;
    int number = 0;
    for (const auto& c : divergenceDocuments())
    {
        // Numbered so that the listing order is known.
        ASSERT_TRUE (folder.getChildFile (juce::String (number++).paddedLeft ('0', 2) + ".xml").replaceWithText (c.text));
        if (c.name != nullptr)
            expected.add (c.name);
    }
    ASSERT_TRUE (ombrel::savePresetFile (named ("good"), folder.getChildFile ("good.xml")));
    expected.add ("good");

    std::vector<Preset> scanned;
    runOnSmallStack ([&] { scanned = ombrel::scanPresetFolder (folder); });
    EXPECT_EQ (namesOf (scanned), expected);

    OmbrelAudioProcessor p;
    EXPECT_EQ (namesOf (p.getUserPresets()), expected);
    EXPECT_EQ (p.getCurrentPresetName(), "Init");
    EXPECT_TRUE (p.getCurrentPresetIsFactory());
}

// Far more attributes than any preset has: refused by the reader's limit, never read
// for minutes. (How fast is for the benchmarks to say.)
TEST_F (HostileFiles, AnElementWithAHundredThousandAttributesIsRefused)
{
    const auto attributes = numberedAttributes (100000);
    const auto file = home.getChildFile ("many.xml");
    ASSERT_TRUE (file.replaceWithText ("<PRESET name=\"many\"" + attributes + "/>"));
    const auto bankFile = home.getChildFile ("many.bank");
    ASSERT_TRUE (bankFile.replaceWithText (asBank ("<PRESET name=\"many\"" + attributes + "/>")));

    ASSERT_LE (file.getSize(), ombrel::maxPresetFileBytes) << "refused for its attributes, not its size";

    Preset preset;
    EXPECT_FALSE (ombrel::loadPresetFile (file, preset));
    std::vector<Preset> bank;
    EXPECT_FALSE (ombrel::loadPresetBank (bankFile, bank));
}

TEST_F (HostileFiles, ABankOfFiftyThousandPresetsIsWrittenAndReadBackWhole)
{
    std::vector<Preset> presets;
    for (int i = 0; i < 50000; ++i)
    {
        auto p = named ("P" + juce::String (i));
        p.cutoff = (float) i;
        presets.push_back (p);
    }

    const auto file = home.getChildFile ("large.bank");
    ASSERT_TRUE (ombrel::savePresetBank (presets, file));
    ASSERT_LE (file.getSize(), ombrel::maxBankFileBytes) << "a bank this size stays within the cap";

    std::vector<Preset> read;
    ASSERT_TRUE (ombrel::loadPresetBank (file, read));
    ASSERT_EQ (read.size(), presets.size());
    for (size_t i = 0; i < read.size(); i += 997)
    {
        EXPECT_EQ (read[i].name, presets[i].name);
        EXPECT_EQ (read[i].cutoff, presets[i].cutoff);
    }
    EXPECT_EQ (read.back().name, "P49999");
}

//==============================================================================
// Folder entries named like presets that are not regular files. Opening a FIFO for
// reading waits for a writer, so a reader that opens one blocks for good; the test
// then plays the writer itself, so that it fails instead of hanging.
class NonRegularEntries : public TemporaryHome
{
protected:
    void SetUp() override
    {
        TemporaryHome::SetUp();
        folder = ombrel::getPresetsFolder();
        fifo = folder.getChildFile ("fifo.xml");
        ASSERT_EQ (mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);

        const auto socketFile = folder.getChildFile ("socket.xml");
        const int s = ::socket (AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE (s, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const auto path = socketFile.getFullPathName().toStdString();
        ASSERT_LT (path.size(), sizeof (address.sun_path));
        std::strcpy (address.sun_path, path.c_str());
        EXPECT_EQ (::bind (s, reinterpret_cast<const sockaddr*> (&address), sizeof (address)), 0);
        ::close (s);

        link ("/dev/zero", "device.xml");
        link (fifo.getFullPathName(), "fifo-link.xml");
        link (folder.getChildFile ("nowhere").getFullPathName(), "dangling.xml");

        ASSERT_TRUE (ombrel::savePresetFile (named ("plain"), folder.getChildFile ("plain.xml")));
        const auto elsewhere = home.getChildFile ("elsewhere.xml");
        ASSERT_TRUE (ombrel::savePresetFile (named ("linked"), elsewhere));
        link (elsewhere.getFullPathName(), "linked.xml");

        for (const char* name : { "fifo.xml", "socket.xml", "device.xml", "fifo-link.xml", "dangling.xml" })
            irregular.push_back (folder.getChildFile (name));
    }

    void link (const juce::String& target, const char* name)
    {
        ASSERT_EQ (::symlink (target.toRawUTF8(), folder.getChildFile (name).getFullPathName().toRawUTF8()), 0);
    }

    // Runs fn on a thread of its own; when it has not returned after two minutes,
    // writers come and go on the FIFO until it does. Reading the folder takes far less
    // on any machine, however busy: only a reader blocked on the FIFO takes that long.
    void runUnblocked (const std::function<void()>& fn)
    {
        std::packaged_task<void()> task (fn);
        auto done = task.get_future();
        std::thread thread (std::move (task));

        if (done.wait_for (std::chrono::minutes (2)) != std::future_status::ready)
        {
            ADD_FAILURE() << "reading the folder blocks";
            while (done.wait_for (std::chrono::milliseconds (50)) != std::future_status::ready)
            {
                const int writer = ::open (fifo.getFullPathName().toRawUTF8(), O_WRONLY | O_NONBLOCK);
                if (writer >= 0)
                    ::close (writer);
            }
        }
        thread.join();
    }

    juce::File folder, fifo;
    std::vector<juce::File> irregular;
};

TEST_F (NonRegularEntries, TheScanSkipsThemAndReturns)
{
    std::vector<Preset> scanned;
    runUnblocked ([&] { scanned = ombrel::scanPresetFolder (folder); });
    EXPECT_EQ (namesOf (scanned), juce::StringArray ("linked", "plain")) << "a link to a regular file is read";

    // A new instance starts with the good files.
    runUnblocked ([&] {
        OmbrelAudioProcessor p;
        EXPECT_EQ (namesOf (p.getUserPresets()), juce::StringArray ("linked", "plain"));
        EXPECT_EQ (p.getCurrentPresetName(), "Init");
    });
}

TEST_F (NonRegularEntries, ImportAndBankReadingRefuseThem)
{
    runUnblocked ([&] {
        OmbrelAudioProcessor p;
        for (const auto& file : irregular)
        {
            SCOPED_TRACE (file.getFileName());
            Preset preset;
            EXPECT_FALSE (ombrel::loadPresetFile (file, preset));
            std::vector<Preset> bank;
            EXPECT_FALSE (ombrel::loadPresetBank (file, bank));
            EXPECT_FALSE (p.importPresetFile (file));
            EXPECT_EQ (p.getCurrentPresetName(), "Init");
        }
    });
}

//==============================================================================
#ifdef OMBREL_HOST_PATH
// The folder a new user might have, met by the built bundle in a VST3 host: the new
// instance starts with the Init sound, just as one with an empty folder does.
TEST_F (HostileFiles, ANewInstanceInAHostStartsWithInit)
{
    const auto folder = ombrel::getPresetsFolder();
    const auto stateFile = home.getChildFile ("state.bin");

    const auto run = [&] {
        stateFile.deleteFile();
        const auto result = runHost ({ "state", builtBundle().getFullPathName(), "--get", stateFile.getFullPathName() }, 300);
        EXPECT_EQ (result.exitCode, 0) << result.output;
        juce::MemoryBlock state;
        stateFile.loadFileAsData (state);
        return state;
    };

    const auto expected = run();
    ASSERT_GT (expected.getSize(), 0u);

    for (const auto& c : divergenceDocuments())
    {
        if (c.name == nullptr)
        {
            ASSERT_TRUE (folder.getChildFile (juce::String (c.label) + ".xml").replaceWithText (c.text));
        }
    }
    ASSERT_TRUE (folder.getChildFile ("many.xml").replaceWithText ("<PRESET" + numberedAttributes (100000) + "/>"));
    ASSERT_EQ (mkfifo (folder.getChildFile ("fifo.xml").getFullPathName().toRawUTF8(), 0600), 0);
    ASSERT_TRUE (ombrel::savePresetFile (named ("good"), folder.getChildFile ("good.xml")));

    EXPECT_EQ (run(), expected);
}
#endif
} // namespace
