// ombrel-snapshot: writes a PNG of the plug-in window as it looks while a note
// sounds. It builds the processor and its editor directly (no bundle, no host),
// makes a factory preset current, holds one note at 48 kHz in real time with the
// editor open, so the refresh timer and the displays see the output, and then
// paints the editor into an image. The processor reads the user-preset folder of
// the current HOME, as the plug-in does.

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "processor/OmbrelAudioProcessor.h"
#include "tools/MessagePump.h"

namespace
{
constexpr const char* usageText = R"(usage: ombrel-snapshot --out FILE.png [--size 2060x680] [--preset 0]
                       [--note 60] [--seconds 0.5]

Opens the editor at the given size with the factory preset of the given index,
holds the note (velocity 100) for the given time at 48 kHz while the editor
refreshes, and writes the window as a PNG.

Exit status: 0 success, 1 failure, 2 bad command line.
)";

constexpr double sampleRate = 48000.0;
constexpr int refreshRate = 60;
// The cast applies to sampleRate before the division: 48000 / 60 = 800 samples per audio block,
// one block per refresh period.
constexpr int samplesPerRefresh = (int) sampleRate / refreshRate;

struct Options
{
    int width = 2060, height = 680;
    int preset = 0;
    int note = 60;
    double seconds = 0.5;
    juce::File out;
};

struct UsageError
{
    std::string message;
};

// This rejects empty text and text with characters other than digits and minus signs before
// getIntValue, which would otherwise return 0 for junk.
int parseInt (const juce::String& text, const char* option)
{
    if (! text.trim().containsOnly ("-0123456789") || text.trim().isEmpty())
        throw UsageError { std::string (option) + ": not a whole number: " + text.toStdString() };
    return text.getIntValue();
}

Options parseOptions (const juce::StringArray& args)
{
    Options options;
    bool haveOut = false;
    // Every option takes a value, so a trailing option name fails as missing a value. When an
    // option is repeated, the later value wins.
    for (int i = 0; i < args.size(); ++i)
    {
        const auto& name = args[i];
        if (i + 1 >= args.size())
            throw UsageError { name.toStdString() + ": missing value" };
        const auto value = args[++i];

        if (name == "--size")
        {
            if (! value.containsChar ('x'))
                throw UsageError { "--size: expected WIDTHxHEIGHT, e.g. 2060x680" };
            // The text is split at the first 'x'. "2060x680" gives 2060 and 680, while "2060x"
            // leaves an empty height that parseInt rejects.
            const auto w = value.upToFirstOccurrenceOf ("x", false, false);
            const auto h = value.fromFirstOccurrenceOf ("x", false, false);
            options.width = parseInt (w, "--size");
            options.height = parseInt (h, "--size");
            if (options.width <= 0 || options.height <= 0)
                throw UsageError { "--size: width and height must be positive" };
        }
        else if (name == "--preset")
            options.preset = parseInt (value, "--preset");
        else if (name == "--note")
        {
            options.note = parseInt (value, "--note");
            if (options.note < 0 || options.note > 127)
                throw UsageError { "--note: must be 0 to 127" };
        }
        else if (name == "--seconds")
        {
            options.seconds = value.getDoubleValue();
            // Only digits and dots are allowed, so negative values and exponent forms are refused
            // as well as anything over 60.
            if (! value.trim().containsOnly ("0123456789.") || options.seconds < 0.0 || options.seconds > 60.0)
                throw UsageError { "--seconds: must be 0 to 60" };
        }
        else if (name == "--out")
        {
            // A relative path resolves against the working directory.
            options.out = juce::File::getCurrentWorkingDirectory().getChildFile (value);
            haveOut = true;
        }
        else
            throw UsageError { "unknown option " + name.toStdString() };
    }
    if (! haveOut)
        throw UsageError { "--out is required" };
    return options;
}

int run (const Options& options)
{
    OmbrelAudioProcessor processor;
    const auto numPresets = (int) processor.getFactoryPresets().size();
    // This is a command-line error, reported with status 2 like a parse error. It is checked here
    // because the preset count needs a constructed processor.
    if (options.preset < 0 || options.preset >= numPresets)
    {
        std::cerr << "ombrel-snapshot: --preset must be 0 to " << numPresets - 1 << "\n";
        return 2;
    }
    processor.loadFactoryPreset (options.preset);
    // The block size is one refresh period, matching the buffer used in the loop below.
    processor.prepareToPlay (sampleRate, samplesPerRefresh);

    // The editor is owned here. editorBeingDeleted is called before the reset further down so that
    // the processor forgets it before it is destroyed.
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    if (editor == nullptr)
    {
        std::cerr << "ombrel-snapshot: the processor made no editor\n";
        return 1;
    }
    editor->setSize (options.width, options.height);
    pumpMessages (0); // the knobs' first values

    // One refresh period of audio, then one period of the message loop, as a host
    // playing in real time would interleave them.
    juce::AudioBuffer<float> buffer (2, samplesPerRefresh);
    juce::MidiBuffer midi;
    // The note-on sits at sample 0 of the first block only. Clearing midi after each block sends
    // no note-off, so the note is held for the whole run.
    midi.addEvent (juce::MidiMessage::noteOn (1, options.note, (juce::uint8) 100), 0);
    // For example, 0.5 s gives 30 blocks of 800 samples, 24000 samples in all. With 0 seconds, one
    // block still runs.
    const auto refreshes = juce::jmax (1, juce::roundToInt (options.seconds * refreshRate));
    for (int i = 0; i < refreshes; ++i)
    {
        // processBlock works in place, so each block starts from silence rather than from the
        // previous output.
        buffer.clear();
        processor.processBlock (buffer, midi);
        midi.clear();
        // Integer division gives 16 ms per refresh.
        pumpMessages (1000 / refreshRate);
    }

    // The image is taken while the editor is still alive and showing what the last refresh drew.
    const auto image = editor->createComponentSnapshot (editor->getLocalBounds());
    processor.editorBeingDeleted (editor.get());
    editor.reset();
    processor.releaseResources();

    // The file is deleted first because FileOutputStream appends to an existing file.
    options.out.deleteFile();
    juce::FileOutputStream stream (options.out);
    juce::PNGImageFormat png;
    if (stream.failedToOpen() || ! png.writeImageToStream (image, stream))
    {
        std::cerr << "ombrel-snapshot: cannot write " << options.out.getFullPathName() << "\n";
        return 1;
    }
    std::cout << "wrote " << options.out.getFullPathName() << " (" << image.getWidth() << " x "
              << image.getHeight() << ", preset " << options.preset << " \""
              << processor.getCurrentPresetName() << "\")\n";
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    // Arguments are decoded as UTF-8.
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::CharPointer_UTF8 (argv[i]));

    // Help wins wherever it appears, even alongside other options, and exits with status 0.
    if (args.contains ("--help") || args.contains ("-h"))
    {
        std::cout << usageText;
        return 0;
    }

    Options options;
    try
    {
        options = parseOptions (args);
    }
    catch (const UsageError& e)
    {
        std::cerr << "ombrel-snapshot: " << e.message << "\n" << usageText;
        return 2;
    }

    // JUCE is started only after parsing succeeds, so usage errors exit without initialising it.
    // The processor and editor in run need it.
    juce::ScopedJuceInitialiser_GUI juce;
    return run (options);
}
