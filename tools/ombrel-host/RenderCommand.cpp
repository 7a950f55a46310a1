/*
 * The plug-in is rendered here for a set number of samples, and signal statistics are printed.
 * `runRender` parses the settings, reads an optional state file, loads the plug-in and checks
 * param events against its parameter count. It then restores state, sets the main output layout,
 * play head and realtime mode, and prepares the plug-in. `renderBlocks` runs on its own audio
 * thread while the message thread pumps messages. After the join, resources are released, any
 * audio-thread exception is rethrown, and the samples are written and analysed.
 */
#include "RenderCommand.h"
#include "EventList.h"
#include "HeapCounter.h"
#include "HostError.h"
#include "Output.h"
#include "PluginLoader.h"
#include "PluginState.h"
#include "SignalStats.h"
#include "StateFile.h"
#include "WavWriter.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <limits>
#include <thread>

namespace ombrelhost
{

namespace
{
    // The upper limit for each --block size. The render cap below is 2^28 samples, which for
    // stereo float is 2^28 × 2 × 4 bytes = 2 GiB.
    constexpr int maxBlockSize = 65536;
    // Keeps a stereo render (held in memory, then written as float WAV) at 2 GiB.
    constexpr int64_t maxRenderSamples = int64_t { 1 } << 28;

    // The defaults match the usage text: 48 kHz, 512-sample blocks and 96000 samples, which is 2 s
    // at 48 kHz.
    struct RenderSettings
    {
        int sampleRate = 48000;
        // Cycled in order by `renderBlocks`; `parseBlockPattern` never returns it empty.
        std::vector<int> blockPattern { 512 };
        int64_t totalSamples = 96000;
        int channels = 2;
        double threshold = 0.0;
        bool splitControls = false;
        bool prefillNaN = false;
        double bpm = 120.0;
        bool offline = false;
        bool countHeapCalls = false;
        std::vector<HostEvent> events;

        // Sizes the shared audio buffer and is the block size given to `prepareToPlay`; every
        // block in the pattern fits within it.
        int largestBlock() const { return *std::max_element (blockPattern.begin(), blockPattern.end()); }
    };

    struct RenderResult
    {
        // One vector per requested channel, each `totalSamples` long.
        std::vector<std::vector<float>> channels;
        int64_t blocks = 0;
        int64_t eventsDelivered = 0;
        int64_t heapCalls = 0; // on the render thread inside the plug-in's process calls
    };

    // A steadily running transport, as a host playing a track would report it.
    class RenderPlayHead final : public juce::AudioPlayHead
    {
    public:
        RenderPlayHead (double rateIn, double bpmIn) : rate (rateIn), bpm (bpmIn) {}

        // Called on the audio thread before each process call. The position is atomic, so a read
        // from another thread sees a whole value.
        void setPosition (int64_t samples) noexcept { position = samples; }

        juce::Optional<PositionInfo> getPosition() const override
        {
            const auto samples = position.load();
            const auto seconds = (double) samples / rate;
            // Assumes 4/4. For example, sample 48000 at 48 kHz and 120 bpm is 1 s, which gives ppq
            // 2 and a last bar start of floor(2 / 4) × 4 = 0.
            const auto ppq = seconds * bpm / 60.0;

            PositionInfo info;
            info.setTimeInSamples (samples);
            info.setTimeInSeconds (seconds);
            info.setBpm (bpm);
            info.setTimeSignature (TimeSignature { 4, 4 });
            info.setPpqPosition (ppq);
            info.setPpqPositionOfLastBarStart (std::floor (ppq / 4.0) * 4.0);
            info.setIsPlaying (true);
            return info;
        }

    private:
        const double rate, bpm;
        std::atomic<int64_t> position { 0 };
    };

    // Turns text such as "512,64" into {512, 64}. Each part must parse and fall within 1 to
    // `maxBlockSize`.
    std::vector<int> parseBlockPattern (const std::string& text)
    {
        std::vector<int> sizes;
        juce::StringArray parts;
        parts.addTokens (juce::String (text), ",", {});

        for (auto& part : parts)
        {
            const auto size = parseInteger (part.trim().toStdString());

            if (! size || *size < 1 || *size > maxBlockSize)
                usageError ("--block must be a block size, or a comma-separated list of sizes, each from 1 to "
                            + std::to_string (maxBlockSize) + ", got '" + text + "'");

            sizes.push_back ((int) *size);
        }

        // Reached when the text held no tokens at all, for example an empty --block.
        if (sizes.empty())
            usageError ("--block needs at least one size");

        return sizes;
    }

    RenderSettings readSettings (const Arguments& args)
    {
        RenderSettings s;

        // Taken first because --seconds and the event times both convert through the rate.
        s.sampleRate = (int) args.integer ("rate", 8000, 768000).value_or (48000);

        if (auto block = args.value ("block"))
            s.blockPattern = parseBlockPattern (*block);

        if (args.has ("seconds") && args.has ("samples"))
            usageError ("give either --seconds or --samples, not both");

        // --samples, when given, is used as it stands. Otherwise the seconds are rounded: 0.5 s at
        // 48000 Hz gives 24000.
        if (auto samples = args.integer ("samples", 1, maxRenderSamples))
            s.totalSamples = *samples;
        else
        {
            const auto seconds = args.number ("seconds", 0.0, 3600.0).value_or (2.0);
            s.totalSamples = std::llround (seconds * s.sampleRate);

            // For example, 0.00001 s at 48 kHz is 0.48 samples, which rounds to 0.
            if (s.totalSamples < 1)
                usageError ("--seconds is shorter than one sample");

            if (s.totalSamples > maxRenderSamples)
                usageError ("--seconds is longer than " + std::to_string (maxRenderSamples) + " samples");
        }

        s.channels = (int) args.integer ("channels", 1, 2).value_or (2);
        s.threshold = args.number ("threshold", 0.0, 1.0e6).value_or (0.0);
        s.splitControls = args.has ("split-controls");
        s.bpm = args.number ("bpm", 1.0, 1000.0).value_or (120.0);
        s.offline = args.has ("offline");
        s.countHeapCalls = args.has ("count-allocations");

        if (auto prefill = args.value ("prefill"))
        {
            if (*prefill != "zero" && *prefill != "nan")
                usageError ("--prefill must be zero or nan, got '" + *prefill + "'");

            // With nan, the buffer is filled before every process call, so samples the plug-in
            // leaves unwritten show up as non-finite.
            s.prefillNaN = *prefill == "nan";
        }

        // File events come first and --event entries after them. The sort below then orders them
        // all by time, whichever source they came from.
        if (auto file = args.value ("events"))
            s.events = readEventFile (*file, s.sampleRate);

        for (auto& text : args.values ("event"))
        {
            HostEvent event;

            // Only lines the parser reports as events are added.
            if (parseEventLine (text, s.sampleRate, "--event '" + text + "'", event))
                s.events.push_back (event);
        }

        sortEvents (s.events);
        return s;
    }

    // Only the main output bus (index 0) is changed; every other bus keeps the layout the plug-in
    // already had.
    void applyOutputLayout (juce::AudioPluginInstance& plugin, int channels)
    {
        if (plugin.getBusCount (false) == 0)
            failure ("the plug-in has no audio output bus");

        const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
        auto layout = plugin.getBusesLayout();
        layout.outputBuses.getReference (0) = set;

        if (! plugin.setBusesLayout (layout))
            failure (std::string ("the plug-in refused a ") + (channels == 1 ? "mono" : "stereo")
                     + " main output layout");
    }

    // Runs on the render thread. Block by block: the events that fall inside the
    // block go into its MidiBuffer at their offset; parameter events are set just
    // before the block, as host automation is. With splitControls a block is cut
    // where a control event falls, so that event starts a block of its own.
    RenderResult renderBlocks (juce::AudioPluginInstance& plugin, const RenderSettings& s, RenderPlayHead& playHead)
    {
        // Allocated and zeroed before the first block, so the audio loop only copies into existing
        // storage.
        RenderResult result;
        result.channels.assign ((size_t) s.channels, std::vector<float> ((size_t) s.totalSamples, 0.0f));

        // Large enough for every input and output channel the plug-in has, and for the channels
        // that are copied out.
        const auto bufferChannels = std::max ({ plugin.getTotalNumInputChannels(),
                                                plugin.getTotalNumOutputChannels(),
                                                s.channels });

        // Allocated once at the largest block size; each call wraps the first `numSamples` samples
        // of it.
        juce::AudioBuffer<float> buffer (bufferChannels, s.largestBlock());
        juce::MidiBuffer midi;
        auto& parameters = plugin.getParameters();

        size_t nextEvent = 0;
        int64_t position = 0;
        size_t patternIndex = 0;

        // Processes the half-open range [start, end).
        auto processRange = [&] (int64_t start, int64_t end)
        {
            midi.clear();

            // Events are sorted and `nextEvent` only moves forward, so each is delivered once, in
            // the first range that ends after its time. Events at or past `totalSamples` are never
            // delivered.
            while (nextEvent < s.events.size() && s.events[(size_t) nextEvent].time < end)
            {
                const auto& event = s.events[nextEvent++];

                if (event.isMidi())
                    midi.addEvent (event.toMidiMessage(), (int) (event.time - start));
                else
                    parameters[event.number]->setValueNotifyingHost ((float) event.normalised);

                ++result.eventsDelivered;
            }

            const auto numSamples = (int) (end - start);
            juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), bufferChannels, numSamples);

            if (s.prefillNaN)
                for (int c = 0; c < bufferChannels; ++c)
                    juce::FloatVectorOperations::fill (block.getWritePointer (c),
                                                       std::numeric_limits<float>::quiet_NaN(), numSamples);
            else
                block.clear();

            // The play head reports the first sample of this call.
            playHead.setPosition (start);
            if (s.countHeapCalls)
            {
                // The scope covers the process call only, so allocations made by this loop's own
                // bookkeeping are not counted.
                const heap::ScopedCount counting;
                plugin.processBlock (block, midi);
            }
            else
            {
                plugin.processBlock (block, midi);
            }

            // Only the first `s.channels` channels are kept, each copied into the result at offset
            // `start`.
            for (int c = 0; c < s.channels; ++c)
                std::copy (block.getReadPointer (c), block.getReadPointer (c) + numSamples,
                           result.channels[(size_t) c].begin() + start);

            ++result.blocks;
        };

        // JUCE's VST3 hosting sets up its channel tables on the first process call and
        // grows its event list to the most events a call has carried. A first call of
        // zero samples, carrying as many polyphonic-pressure messages (which the
        // plug-in is free to ignore) as the render has MIDI events, keeps that, the
        // host's part, out of the count.
        if (s.countHeapCalls)
        {
            const auto midiEvents = std::count_if (s.events.begin(), s.events.end(),
                                                   [] (const HostEvent& e) { return e.isMidi(); });

            // Capped at 4096 messages however many MIDI events the render has.
            for (int64_t i = 0; i < std::min<int64_t> (midiEvents, 4096); ++i)
                midi.addEvent (juce::MidiMessage::aftertouchChange (1, 60, 0), 0);

            // Zero samples long, so the call produces no audio.
            juce::AudioBuffer<float> empty (buffer.getArrayOfWritePointers(), bufferChannels, 0);
            plugin.processBlock (empty, midi);
            midi.clear();
        }

        // Each pass takes the next pattern size, so {512, 64} gives blocks of 512, 64, 512 and so
        // on. The last block is cut to end at `totalSamples`.
        while (position < s.totalSamples)
        {
            const auto size = s.blockPattern[patternIndex++ % s.blockPattern.size()];
            const auto blockEnd = std::min (s.totalSamples, position + size);

            while (position < blockEnd)
            {
                auto end = blockEnd;

                // For example, in a block from 0 to 512 with a control event at 100, this runs
                // 0–100 and then 100–512. An event exactly at `position` never cuts, because it
                // already starts the range.
                if (s.splitControls)
                {
                    for (auto i = nextEvent; i < s.events.size() && s.events[i].time < blockEnd; ++i)
                    {
                        if (s.events[i].time > position && s.events[i].isControl())
                        {
                            end = s.events[i].time;
                            break;
                        }
                    }
                }

                processRange (position, end);
                position = end;
            }
        }

        // Read on the render thread itself, after the last process call.
        result.heapCalls = heap::callsOnThisThread();
        return result;
    }
}

std::vector<OptionDef> renderOptions()
{
    return {
        { "out" }, { "rate" }, { "block" }, { "seconds" }, { "samples" }, { "channels" },
        { "events" }, { "event", true, true }, { "state" }, { "state-format" }, { "threshold" },
        { "split-controls", false }, { "prefill" }, { "bpm" }, { "offline", false },
        { "count-allocations", false }
    };
}

void runRender (const Arguments& args)
{
    const auto settings = readSettings (args);
    // Raw is the default when no --state-format is given.
    const auto stateFormat = parseStateFormat (args.value ("state-format").value_or ("raw"));

    // Rejects --state-format on its own, since there would be no state for it to apply to.
    if (args.has ("state-format") && ! args.has ("state"))
        usageError ("--state-format needs --state");

    std::optional<juce::MemoryBlock> state;

    if (auto stateFile = args.value ("state"))
        state = readStateFile (*stateFile);

    // Created with the largest block, the same size later passed to `prepareToPlay`.
    auto loaded = loadPlugin (args.bundle(), settings.sampleRate, settings.largestBlock());
    auto& plugin = *loaded.instance;

    const auto numParameters = plugin.getParameters().size();

    // Every param index is checked before any audio runs; the index is used in `renderBlocks` to
    // pick the parameter.
    for (auto& event : settings.events)
        if (event.kind == HostEvent::Kind::parameter && event.number >= numParameters)
            usageError ("param event uses parameter index " + std::to_string (event.number)
                        + " but the plug-in has " + std::to_string (numParameters) + " parameters");

    if (state)
    {
        // State is restored before the layout change and `prepareToPlay`, and the pump lets
        // messages the plug-in posts in response get delivered.
        writeState (plugin, *state, stateFormat);
        pumpMessages (20);
    }

    applyOutputLayout (plugin, settings.channels);

    RenderPlayHead playHead (settings.sampleRate, settings.bpm);
    plugin.setPlayHead (&playHead);
    plugin.setNonRealtime (settings.offline);
    plugin.prepareToPlay (settings.sampleRate, settings.largestBlock());

    // Audio runs on its own thread while this, the message thread, keeps
    // delivering messages, as in a host. The plug-in's parameter and restart
    // notifications reach the host through this loop.
    RenderResult result;
    // Carries an exception out of the audio thread so it can be rethrown on this one.
    std::exception_ptr renderError;
    // Set by the audio thread when it is done; polled here between 5 ms pumps.
    std::atomic<bool> finished { false };

    std::thread audioThread ([&]
    {
        try
        {
            result = renderBlocks (plugin, settings, playHead);
        }
        catch (...)
        {
            renderError = std::current_exception();
        }

        finished = true;
    });

    while (! finished)
        pumpMessages (5);

    audioThread.join();

    // Read after rendering, and before `releaseResources`.
    const auto latency = plugin.getLatencySamples();
    plugin.releaseResources();
    // Detached because `playHead` is a local that goes out of scope when this function ends.
    plugin.setPlayHead (nullptr);

    // Rethrown only after the plug-in has been released and the play head detached, so a render
    // failure still cleans up first.
    if (renderError)
        std::rethrow_exception (renderError);

    if (auto out = args.value ("out"))
        writeFloatWav (*out, result.channels, settings.sampleRate);

    const auto stats = analyse (result.channels, settings.threshold);

    output::line ("samples", settings.totalSamples);
    output::line ("channels", settings.channels);
    output::line ("sampleRate", settings.sampleRate);
    output::line ("blocks", result.blocks);
    output::line ("events", result.eventsDelivered);
    // Counts the events whose time fell at or after the end of the render.
    output::line ("eventsOutsideRender", (int64_t) settings.events.size() - result.eventsDelivered);
    output::line ("latencySamples", latency);
    output::line ("peak", stats.peak);
    output::line ("rms", stats.rms);

    // Adds one peak line and one RMS line per channel, keyed by the zero-based channel index.
    for (size_t c = 0; c < stats.channelPeak.size(); ++c)
    {
        output::line ("peakCh" + std::to_string (c), stats.channelPeak[c]);
        output::line ("rmsCh" + std::to_string (c), stats.channelRms[c]);
    }

    output::line ("threshold", settings.threshold);
    output::line ("firstNonSilent", stats.firstNonSilent);
    output::line ("lastNonSilent", stats.lastNonSilent);
    output::flag ("channelsIdentical", stats.channelsIdentical);
    output::line ("nonFinite", stats.nonFinite);
    output::line ("clipped", stats.clipped);

    if (settings.countHeapCalls)
        output::line ("audioThreadHeapCalls", result.heapCalls);
}

} // namespace ombrelhost
