// ombrel-presets: the factory sounds as files a host can use, made with the plug-in's
// own code (the processor loads the preset and writes its host state record), and the
// joining of rendered WAV files; the demo uses both.

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_events/juce_events.h>

#include <iostream>

#include "processor/OmbrelAudioProcessor.h"

namespace
{
// Printed by main for any command line it does not recognise, with exit status 2.
constexpr const char* usageText = R"(usage: ombrel-presets COMMAND ...

  list                      index, category and name of every factory preset
  state NAME|INDEX OUT      writes the host state record of a factory preset
  join OUT IN.wav...        writes the WAV files one after the other into OUT
)";

// Returns 1 so callers can pass its result straight back as the exit status.
int fail (const juce::String& message)
{
    std::cerr << "ombrel-presets: " << message << std::endl;
    return 1;
}

// The index printed here is the same index that the state command accepts.
int list (OmbrelAudioProcessor& processor)
{
    const auto& bank = processor.getFactoryPresets();
    for (size_t i = 0; i < bank.size(); ++i)
        std::cout << i << "\t" << bank[i].category << "\t" << bank[i].name << "\n";
    return 0;
}

int writeState (OmbrelAudioProcessor& processor, const juce::String& which, const juce::File& out)
{
    const auto& bank = processor.getFactoryPresets();
    int index = -1;

    // Text made only of digits is read as an index, so a preset whose name is all digits can only
    // be chosen by index. A name must match exactly, case included, and the first match wins.
    if (which.containsOnly ("0123456789") && which.isNotEmpty())
        index = which.getIntValue();
    else
        for (size_t i = 0; i < bank.size() && index < 0; ++i)
            if (bank[i].name == which)
                index = (int) i;

    // This covers both an unknown name and an index past the end of the bank.
    if (index < 0 || index >= (int) bank.size())
        return fail ("no factory preset '" + which + "'");

    // The record written is whatever the processor reports as its state once this preset is
    // loaded.
    processor.loadFactoryPreset (index);
    juce::MemoryBlock record;
    processor.getStateInformation (record);

    if (! out.replaceWithData (record.getData(), record.getSize()))
        return fail ("cannot write " + out.getFullPathName());

    std::cout << bank[(size_t) index].category << ": " << bank[(size_t) index].name << "\n";
    return 0;
}

int join (const juce::File& out, const juce::StringArray& inputs)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();

    juce::AudioBuffer<float> all;
    double rate = 0.0;

    // The first input fixes the sample rate. A later file with another rate fails the whole join
    // before anything is written.
    for (const auto& path : inputs)
    {
        std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (juce::File (path)));
        if (reader == nullptr)
            return fail ("cannot read " + path);
        if (rate == 0.0)
            rate = reader->sampleRate;
        if (reader->sampleRate != rate)
            return fail (path + " has another sample rate");

        const int start = all.getNumSamples();
        const int length = (int) reader->lengthInSamples;
        // The buffer grows to the widest input, keeping earlier samples and zeroing the new space.
        // Reading with both channel-fill flags set copies a mono input into both left and right,
        // and any further channels stay silent.
        const int channels = juce::jmax (all.getNumChannels(), (int) reader->numChannels);
        all.setSize (channels, start + length, true, true);
        reader->read (&all, start, length, 0, true, true);
    }

    // The old file is deleted first because a JUCE file output stream appends to an existing file.
    out.deleteFile();
    std::unique_ptr<juce::OutputStream> stream (out.createOutputStream().release());
    if (stream == nullptr)
        return fail ("cannot write " + out.getFullPathName());

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (stream.get(), rate, (unsigned int) all.getNumChannels(), 32, {}, 0));
    if (writer == nullptr)
        return fail ("cannot write " + out.getFullPathName());
    // The stream is released only once the writer exists, so on failure the unique_ptr still
    // deletes it.
    stream.release(); // the writer owns the stream now

    return writer->writeFromAudioSampleBuffer (all, 0, all.getNumSamples()) ? 0 : fail ("write failed");
}
} // namespace

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    // join needs at least OUT; the output path is resolved against the working directory. This
    // branch never constructs a processor, unlike list and state.
    if (args.size() >= 2 && args[0] == "join")
        return join (juce::File::getCurrentWorkingDirectory().getChildFile (args[1]),
                     juce::StringArray (args.begin() + 2, args.size() - 2));

    if (args.size() == 1 && args[0] == "list")
    {
        OmbrelAudioProcessor processor;
        return list (processor);
    }

    // state needs exactly a preset and an output path, and the path is resolved against the
    // working directory.
    if (args.size() == 3 && args[0] == "state")
    {
        OmbrelAudioProcessor processor;
        return writeState (processor, args[1], juce::File::getCurrentWorkingDirectory().getChildFile (args[2]));
    }

    std::cerr << usageText;
    return 2;
}
