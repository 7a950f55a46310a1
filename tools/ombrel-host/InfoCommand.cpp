/*
 * Loads a plug-in and prints a description of it as key/value lines: identity, buses, the main
 * output layouts it accepts, parameters, programs, MIDI and precision flags, latency and tail. The
 * order of calls in runInfo matters. Layouts are probed before the instance is prepared, latency
 * and tail are read between prepareToPlay and releaseResources, and hasEditor comes last.
 * Parameter keys use each parameter's index in the full list, and MIDI controller parameters are
 * counted rather than listed.
 */
#include "InfoCommand.h"
#include "HostError.h"
#include "Output.h"
#include "PluginLoader.h"

namespace ombrelhost
{

namespace
{
    // Layouts a host commonly offers an instrument's main output, with the names
    // used in the "layout.<name>" keys.
    const std::vector<std::pair<std::string, juce::AudioChannelSet>>& probedLayouts()
    {
        // A function-local static, so the list is built on first use and shared by describeLayout
        // and printLayoutSupport.
        static const std::vector<std::pair<std::string, juce::AudioChannelSet>> layouts {
            { "mono",   juce::AudioChannelSet::mono() },
            { "stereo", juce::AudioChannelSet::stereo() },
            { "quad",   juce::AudioChannelSet::quadraphonic() },
            { "5.1",    juce::AudioChannelSet::create5point1() },
            { "7.1",    juce::AudioChannelSet::create7point1() },
        };

        return layouts;
    }

    std::string describeLayout (const juce::AudioChannelSet& set)
    {
        // The checks run in order: disabled, then a probed name, then a discrete count, then the
        // speaker arrangement. For example, a discrete 3-channel set prints "discrete3".
        if (set.isDisabled())
            return "disabled";

        for (auto& [name, known] : probedLayouts())
            if (set == known)
                return name;

        if (set.isDiscreteLayout())
            return "discrete" + std::to_string (set.size());

        // Spaces become '+' so the value stays one token; a string such as "L R C" would print as
        // "L+R+C".
        return set.getSpeakerArrangementAsString().replace (" ", "+").toStdString();
    }

    void printBuses (juce::AudioPluginInstance& plugin, bool isInput)
    {
        const std::string prefix = isInput ? "inputBus" : "outputBus";
        const auto count = plugin.getBusCount (isInput);

        output::line (isInput ? "numInputBuses" : "numOutputBuses", count);

        for (int i = 0; i < count; ++i)
        {
            // i stays below getBusCount, so getBus returns a bus for each index here.
            const auto* bus = plugin.getBus (isInput, i);
            const auto key = prefix + std::to_string (i);
            const auto name = bus->getName().toStdString();
            const auto layout = describeLayout (bus->getDefaultLayout());

            // The combined line gives the name and layout together; the keys after it give each
            // part on its own.
            output::line (key, name + " " + layout);
            output::line (key + ".name", name);
            output::line (key + ".defaultLayout", layout);
            output::line (key + ".channels", bus->getDefaultLayout().size());
            output::flag (key + ".enabledByDefault", bus->isEnabledByDefault());
        }
    }

    // Asks the plug-in (through the VST3 setBusArrangements round trip JUCE does
    // for an inactive instance) whether it would run with each main output layout.
    void printLayoutSupport (juce::AudioPluginInstance& plugin)
    {
        for (auto& [name, set] : probedLayouts())
        {
            bool accepted = false;

            // With no output bus, every probed layout prints refused.
            if (plugin.getBusCount (false) > 0)
            {
                // Starts from the current layout and replaces only output bus 0, so the other
                // buses keep their present layouts in each query.
                auto layout = plugin.getBusesLayout();
                layout.outputBuses.getReference (0) = set;
                accepted = plugin.checkBusesLayoutSupported (layout);
            }

            output::line ("layout." + name, accepted ? "accepted" : "refused");
        }
    }

    // JUCE's VST3 client exposes every MIDI controller of every channel as a
    // hidden-in-practice parameter named "MIDI CC <channel>|<controller>", so that
    // hosts can send controllers; they are counted, not listed.
    bool isMidiControllerParameter (juce::AudioProcessorParameter& p)
    {
        // Both tests are required, so an automatable parameter whose name starts with "MIDI CC "
        // is still listed.
        return ! p.isAutomatable() && p.getName (64).startsWith ("MIDI CC ");
    }

    void printParameters (juce::AudioPluginInstance& plugin)
    {
        auto& parameters = plugin.getParameters();
        int midiControllers = 0;

        for (auto* p : parameters)
            if (isMidiControllerParameter (*p))
                ++midiControllers;

        output::line ("numParameters", parameters.size());
        output::line ("numMidiControllerParameters", midiControllers);
        // Example: 130 parameters of which 128 are controllers gives numOtherParameters 2.
        output::line ("numOtherParameters", parameters.size() - midiControllers);

        const auto* bypass = plugin.getBypassParameter();
        // Prints "none" when the plug-in has no bypass parameter.
        output::line ("bypassParameter", bypass != nullptr ? bypass->getName (256).toStdString() : std::string ("none"));

        for (int i = 0; i < parameters.size(); ++i)
        {
            auto& p = *parameters[i];

            if (isMidiControllerParameter (p))
                continue;

            // The key uses the index in the full list, so skipped controller parameters leave
            // gaps. If index 1 is a controller, the keys are parameter.0 and then parameter.2,
            // matching the index a param event takes.
            const auto key = "parameter." + std::to_string (i);
            std::string id;

            // id stays empty for a parameter that is not a HostedAudioProcessorParameter.
            if (auto* withId = dynamic_cast<juce::HostedAudioProcessorParameter*> (&p))
                id = withId->getParameterID().toStdString();

            output::line (key + ".name", p.getName (256).toStdString());
            output::line (key + ".id", id);
            output::line (key + ".default", (double) p.getDefaultValue());
            output::line (key + ".value", (double) p.getValue());
            output::line (key + ".text", p.getCurrentValueAsText().toStdString());
            output::line (key + ".label", p.getLabel().toStdString());
            output::line (key + ".steps", p.getNumSteps());
            output::flag (key + ".automatable", p.isAutomatable());
            // Pointer comparison marks the one listed parameter that is the plug-in's bypass
            // parameter.
            output::flag (key + ".bypass", &p == bypass);
        }
    }

    void printPrograms (juce::AudioPluginInstance& plugin)
    {
        const auto count = plugin.getNumPrograms();
        output::line ("numPrograms", count);

        for (int i = 0; i < count; ++i)
            output::line ("program." + std::to_string (i), plugin.getProgramName (i).toStdString());

        // Prints -1 when there are no programs, so getCurrentProgram is asked only when at least
        // one exists.
        output::line ("currentProgram", count > 0 ? plugin.getCurrentProgram() : -1);
    }
}

std::vector<OptionDef> infoOptions()
{
    return { { "rate" }, { "block" } };
}

void runInfo (const Arguments& args)
{
    // Falls back to 48000 Hz and 512 samples when the options are absent; the bounds passed are
    // 8000..768000 and 1..65536.
    const auto rate = (int) args.integer ("rate", 8000, 768000).value_or (48000);
    const auto block = (int) args.integer ("block", 1, 65536).value_or (512);

    auto loaded = loadPlugin (args.bundle(), rate, block);
    auto& plugin = *loaded.instance;
    const auto& d = loaded.description;

    output::line ("name", d.name.toStdString());
    output::line ("vendor", d.manufacturerName.toStdString());
    output::line ("version", d.version.toStdString());
    output::line ("category", d.category.toStdString());
    output::flag ("isInstrument", d.isInstrument);
    output::line ("format", d.pluginFormatName.toStdString());
    // toHexString drops leading zeros, and padding to 8 digits restores them: 0x1A2B prints as
    // "00001a2b".
    output::line ("uniqueId", juce::String::toHexString (d.uniqueId).paddedLeft ('0', 8).toStdString());

    // Buses and layout support are read here, before prepareToPlay below, while the instance is
    // still unprepared.
    printBuses (plugin, true);
    printBuses (plugin, false);
    printLayoutSupport (plugin);

    output::line ("numInputChannels", plugin.getTotalNumInputChannels());
    output::line ("numOutputChannels", plugin.getTotalNumOutputChannels());

    printParameters (plugin);
    printPrograms (plugin);

    output::flag ("acceptsMidi", plugin.acceptsMidi());
    output::flag ("producesMidi", plugin.producesMidi());
    output::flag ("supportsDoublePrecision", plugin.supportsDoublePrecisionProcessing());

    // Latency and tail are only defined once the plug-in knows its sample rate.
    plugin.prepareToPlay (rate, block);
    output::line ("latencySamples", plugin.getLatencySamples());
    output::line ("tailSeconds", plugin.getTailLengthSeconds());
    // Pairs with prepareToPlay, so the instance is back in its unprepared state before hasEditor
    // is asked.
    plugin.releaseResources();

    // Last, because JUCE's VST3 hosting answers this by creating the plug-in's
    // editor view (and with it the plug-in's editor component) and releasing it again.
    output::flag ("hasEditor", plugin.hasEditor());
}

} // namespace ombrelhost
