#include "EditorCommand.h"
#include "HostError.h"
#include "Output.h"
#include "PluginLoader.h"
#include "XErrors.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <thread>

namespace juce
{
// JUCE's own step of its message loop (Linux): delivers the next message, waiting for
// one when none is pending and the argument is false.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace ombrelhost
{

namespace
{
    constexpr double audioSampleRate = 48000.0;
    constexpr int audioBlockSize = 512;
    constexpr int maxHeldNotes = 64;
    constexpr int lowestHeldNote = 36;
    constexpr double warmUpSeconds = 1.0;

    // CPU time the calling thread has used so far, in seconds.
    double threadCpuSeconds()
    {
        timespec t {};
        ::clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
        return (double) t.tv_sec + 1.0e-9 * (double) t.tv_nsec;
    }

    // The plug-in's process calls on a thread of their own, one block of 512 samples
    // per 512 / 48000 seconds of real time, as a host playing live makes them. The
    // first block carries the note-ons of the held notes (36, 37, ... upwards,
    // velocity 100); none is released.
    class PacedAudio
    {
    public:
        PacedAudio (juce::AudioPluginInstance& pluginIn, int numNotes)
            : plugin (pluginIn),
              buffer (juce::jmax (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels(), 1),
                      audioBlockSize)
        {
            for (int i = 0; i < numNotes; ++i)
                firstMidi.addEvent (juce::MidiMessage::noteOn (1, lowestHeldNote + i, (juce::uint8) 100), 0);

            plugin.prepareToPlay (audioSampleRate, audioBlockSize);
            thread = std::thread ([this] { run(); });
        }

        ~PacedAudio() { stop(); }

        void stop()
        {
            if (! thread.joinable())
                return;
            running = false;
            thread.join();
            plugin.releaseResources();
        }

        // Valid after stop().
        double cpuSeconds() const noexcept { return cpu; }
        int64_t blocks() const noexcept { return numBlocks; }

    private:
        void run()
        {
            using clock = std::chrono::steady_clock;
            const auto period = std::chrono::duration_cast<clock::duration> (
                std::chrono::duration<double> (audioBlockSize / audioSampleRate));
            const auto cpuAtStart = threadCpuSeconds();
            auto due = clock::now();
            juce::MidiBuffer midi (firstMidi);

            // The first block, with the note-ons, is played however soon the thread
            // is stopped.
            do
            {
                buffer.clear();
                plugin.processBlock (buffer, midi);
                midi.clear();
                ++numBlocks;

                due += period;
                std::this_thread::sleep_until (due);
            } while (running);
            cpu = threadCpuSeconds() - cpuAtStart;
        }

        juce::AudioPluginInstance& plugin;
        juce::AudioBuffer<float> buffer;
        juce::MidiBuffer firstMidi;
        std::atomic<bool> running { true };
        double cpu = 0.0;
        int64_t numBlocks = 0;
        std::thread thread;
    };

    // Runs the message loop until the deadline on the steady clock. Unlike
    // pumpMessages, which looks for messages every millisecond, it sleeps until a
    // message comes, so the thread's CPU time is what the messages (timers, repaints,
    // window events) cost. JUCE's timers cannot end the stretch: a new one may fire
    // early, as its timer thread counts it down from that thread's previous pass. A
    // thread of its own posts an empty message at the deadline instead, so the loop
    // wakes in time even when nothing else comes.
    void runMessageLoopUntil (std::chrono::steady_clock::time_point deadline)
    {
        std::thread wakeUp ([deadline]
        {
            std::this_thread::sleep_until (deadline);
            juce::MessageManager::callAsync ([] {});
        });

        while (std::chrono::steady_clock::now() < deadline)
            juce::dispatchNextMessageOnSystemQueue (false);

        wakeUp.join();
    }

    std::chrono::steady_clock::duration inSteadyTicks (double seconds)
    {
        return std::chrono::duration_cast<std::chrono::steady_clock::duration> (std::chrono::duration<double> (seconds));
    }
}

std::vector<OptionDef> editorOptions()
{
    return { { "seconds" }, { "window", false }, { "notes" } };
}

// Opens the plug-in's editor view as a host does, keeps it open while the message
// loop runs (its timers and repaints included), then closes it and releases the
// plug-in. With --window the view is attached to a real desktop window (needs an
// X display); without, only the view object is made. With --notes the plug-in also
// plays, paced in real time, and the message thread's CPU time is measured over
// exactly --seconds of the steady clock, after a warm-up second (the window's first
// paints).
void runEditor (const Arguments& args)
{
    const double seconds = args.number ("seconds", 0.0, 600.0).value_or (1.0);
    const auto notes = args.integer ("notes", 0, maxHeldNotes);
    if (notes.has_value() && ! (seconds > 0.0))
        usageError ("--notes measures over a time: --seconds must be above 0");

    auto loaded = loadPlugin (args.bundle(), audioSampleRate, audioBlockSize);
    auto& plugin = *loaded.instance;

    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());
    if (editor == nullptr)
        failure ("the plug-in made no editor");

    if (args.has ("window"))
    {
        ignoreXErrors();
        editor->setOpaque (true);
        editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        editor->setVisible (true);
    }

    if (notes.has_value())
    {
        using clock = std::chrono::steady_clock;
        PacedAudio audio (plugin, (int) *notes);
        runMessageLoopUntil (clock::now() + inSteadyTicks (warmUpSeconds));

        // The stretch ends at its deadline or, when a message is being delivered
        // then, as soon as that message is done: the time reported is the time taken.
        const auto wallStart = clock::now();
        const auto cpuStart = threadCpuSeconds();
        runMessageLoopUntil (wallStart + inSteadyTicks (seconds));
        const auto cpu = threadCpuSeconds() - cpuStart;
        const std::chrono::duration<double> wall = clock::now() - wallStart;
        audio.stop();

        output::line ("notes", *notes);
        output::line ("measuredSeconds", wall.count());
        output::line ("messageThreadCpuSeconds", cpu);
        output::line ("messageThreadCpuPerSecond", cpu / wall.count());
        output::line ("audioBlocks", audio.blocks());
        output::line ("audioThreadCpuPerSecond",
                      audio.cpuSeconds() / ((double) audio.blocks() * audioBlockSize / audioSampleRate));
    }
    else
    {
        pumpMessages (juce::roundToInt (seconds * 1000.0));
    }

    output::line ("editorWidth", editor->getWidth());
    output::line ("editorHeight", editor->getHeight());
    output::flag ("editorOnDesktop", editor->isOnDesktop());

    if (editor->isOnDesktop())
        editor->removeFromDesktop();
    plugin.editorBeingDeleted (editor.get());
    editor.reset();
    pumpMessages (20);

    loaded.instance.reset();
    output::flag ("closed", true);
}

} // namespace ombrelhost
