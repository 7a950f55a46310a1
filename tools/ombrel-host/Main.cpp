// ombrel-host: a small command-line VST3 host for exercising the plug-in through
// JUCE's own VST3 hosting, i.e. the path a real host takes: the bundle's module is
// loaded, its factory queried, component and controller connected, buses
// arranged, and audio, MIDI and state go through the VST3 interfaces.

#include "EditorCommand.h"
#include "ExportsCommand.h"
#include "HostError.h"
#include "InfoCommand.h"
#include "Output.h"
#include "RenderCommand.h"
#include "StateCommand.h"

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>
#include <string>
#include <vector>

namespace
{
    // Printed as it stands for --help, -h or help, and only when one of these is the first
    // argument.
    constexpr const char* usageText = R"(usage: ombrel-host COMMAND BUNDLE [options]

Commands (results are "key: value" lines on stdout; errors one line on stderr):
  info BUNDLE [--rate 48000] [--block 512]
      names, version, category, buses, accepted output layouts, parameters,
      programs, MIDI capabilities, latency, tail, editor
  render BUNDLE [--out FILE.wav] [--rate 48000] [--block 512[,N...]]
         [--seconds 2.0 | --samples N] [--channels 1|2]
         [--events FILE] [--event "EVENT"]... [--state FILE]
         [--state-format raw|component|host] [--threshold 0]
         [--split-controls] [--prefill zero|nan] [--bpm 120] [--offline]
         [--count-allocations]
      renders, writes a 32-bit float WAV, prints signal statistics; with
      --count-allocations also the heap calls made on the audio thread inside
      the plug-in's process calls (audioThreadHeapCalls)
  state BUNDLE [--set IN] [--get OUT] [--hex] [--format raw|component|host]
      reads (after an optional set) the plug-in's state
  editor BUNDLE [--seconds 1.0] [--window] [--notes N]
      opens the editor view (on a desktop window with --window, which needs an
      X display), runs the message loop, closes it and releases the plug-in;
      with --notes the plug-in plays N held notes (0 to 64, from note 36 up)
      in real time (48 kHz, 512-sample blocks) on an audio thread, and after a
      warm-up second the message thread's CPU time is measured over exactly
      --seconds, which must then be above 0 (measuredSeconds: the time taken;
      messageThreadCpuPerSecond: CPU seconds per second)
  exports BUNDLE [--all]
      entry points the bundle's module exports

Events (one per line in --events files, '#' comments; or --event):
  <time> on <note> <velocity> [channel]     <time> off <note> [channel]
  <time> bend <0..16383> [channel]          <time> cc <controller> <value> [channel]
  <time> pressure <value> [channel]         <time> polypressure <note> <value> [channel]
  <time> param <parameter index> <0..1>
  <time> is a sample index, or seconds with 's' (0.5s), or milliseconds with 'ms'.

Exit status: 0 success, 1 failure (plug-in, file or system), 2 bad command line.
)";

    // One table row per command word. `needsMessageManager` decides whether the command runs
    // inside a JUCE GUI initialiser.
    struct Command
    {
        const char* name;
        // Called once per run to give the option definitions the `Arguments` parser checks
        // against.
        std::vector<ombrelhost::OptionDef> (*options)();
        void (*run) (const ombrelhost::Arguments&);
        bool needsMessageManager;
    };

    // Looked up by exact name in this order. Only "exports" runs without a message manager.
    const Command commands[] = {
        { "info",    ombrelhost::infoOptions,    ombrelhost::runInfo,    true },
        { "render",  ombrelhost::renderOptions,  ombrelhost::runRender,  true },
        { "state",   ombrelhost::stateOptions,   ombrelhost::runState,   true },
        { "editor",  ombrelhost::editorOptions,  ombrelhost::runEditor,  true },
        { "exports", ombrelhost::exportsOptions, ombrelhost::runExports, false },
    };

    // `argv` holds the words after the program name: the command word, then its arguments. Success
    // returns 0, and every failure leaves as an exception. The final `usageError` is relied on not
    // to return, because no return statement follows it.
    int runCommand (const std::vector<std::string>& argv)
    {
        using namespace ombrelhost;

        if (argv.empty())
            usageError ("missing COMMAND");

        const auto& name = argv.front();

        for (auto& command : commands)
        {
            if (name != command.name)
                continue;

            // The option parser sees only the words after the command word. Bad options therefore
            // fail here, before any plug-in is loaded.
            const Arguments args ({ argv.begin() + 1, argv.end() }, command.options());

            if (! command.needsMessageManager)
            {
                command.run (args);
                return 0;
            }

            // This thread becomes the host's message thread: plug-in instances are
            // created, configured and destroyed here, as the VST3 threading rules ask.
            // JUCE opens no X display for this unless a window is made, so it runs
            // the same with or without DISPLAY.
            const juce::ScopedJuceInitialiser_GUI messageManager;
            // `run` ends, by returning or by throwing, before `messageManager` is destroyed. So
            // whatever it created and released on this thread goes away while JUCE is still
            // initialised.
            command.run (args);
            return 0;
        }

        usageError ("unknown command '" + name + "'");
    }
}

int main (int argc, char** argv)
{
    // Drops argv[0], the program name.
    std::vector<std::string> args (argv + 1, argv + argc);

    // Checked before the redirect, so the usage text reaches the real stdout. Help words anywhere
    // else go to the command's parser.
    if (! args.empty() && (args.front() == "--help" || args.front() == "-h" || args.front() == "help"))
    {
        std::cout << usageText;
        return 0;
    }

    // Anything printed after this, by this program or by a plug-in, lands on stderr. Results reach
    // stdout only through `output::flush`.
    ombrelhost::output::redirectStrayStdout();

    try
    {
        const auto status = runCommand (args);
        // Reached only when the command returned, so a thrown error skips it and the collected
        // lines are never written.
        ombrelhost::output::flush();
        return status;
    }
    catch (const ombrelhost::HostError& e)
    {
        // Only usage errors get the hint to run --help.
        std::cerr << "ombrel-host: " << e.what()
                  << (e.kind == ombrelhost::HostError::Kind::usage ? " (ombrel-host --help for usage)" : "")
                  << std::endl;
        // The exit status comes from the error itself, which separates command-line errors from
        // other failures.
        return e.exitCode();
    }
    catch (const std::exception& e)
    {
        // Any other standard exception exits with 1, and no results are written.
        std::cerr << "ombrel-host: " << e.what() << std::endl;
        return 1;
    }
}
