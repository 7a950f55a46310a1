/*
 * Runs the state subcommand. It optionally reads a state file, loads the bundle at 48 kHz with
 * 512-sample blocks, and writes the incoming bytes in the chosen format. It then reads the
 * plug-in's state back, optionally saves it, and prints the format, the byte counts and, on
 * request, the bytes in hex.
 */
#include "StateCommand.h"
#include "HostError.h"
#include "Output.h"
#include "PluginLoader.h"
#include "PluginState.h"
#include "StateFile.h"

namespace ombrelhost
{

std::vector<OptionDef> stateOptions()
{
    return { { "get" }, { "set" }, { "hex", false }, { "format" } };
}

void runState (const Arguments& args)
{
    // Without --format the raw format is used.
    const auto format = parseStateFormat (args.value ("format").value_or ("raw"));

    std::optional<juce::MemoryBlock> incoming;

    // The file is read before the bundle is loaded, so a missing or oversized file fails without
    // loading the plug-in.
    if (auto in = args.value ("set"))
        incoming = readStateFile (*in);

    auto loaded = loadPlugin (args.bundle(), 48000.0, 512);
    auto& plugin = *loaded.instance;

    if (incoming)
    {
        writeState (plugin, *incoming, format);
        // The message loop runs briefly so that work queued on the message thread by the set can
        // run before the read-back.
        pumpMessages (20);
    }

    // Read back after the set, so --set IN --get OUT shows what the plug-in kept.
    const auto state = readState (plugin, format);

    if (auto out = args.value ("get"))
        writeStateFile (*out, state);

    output::line ("format", toString (format));

    if (incoming)
        output::line ("setBytes", (int64_t) incoming->getSize());

    output::line ("bytes", (int64_t) state.getSize());

    // A group size of 0 prints the hex digits as one unbroken string.
    if (args.has ("hex"))
        output::line ("hex", juce::String::toHexString (state.getData(), (int) state.getSize(), 0).toStdString());
}

} // namespace ombrelhost
