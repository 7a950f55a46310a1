/*
 * A plug-in is located and loaded here in three steps. First the `.vst3` directory is resolved to
 * its Linux shared object. Then that object is opened directly, so a failure can report dlerror's
 * reason. Finally JUCE's VST3 format scans the bundle and instantiates its first class.
 * `loadPlugin` runs these steps in that order, and each check that fails throws through `failure`
 * or `usageError` with a one-line message. `pumpMessages` then gives messages the plug-in posted
 * time to be delivered.
 */
#include "PluginLoader.h"
#include "HostError.h"

#include <dlfcn.h>
#include <sys/utsname.h>

namespace ombrelhost
{

namespace
{
    std::string machineName()
    {
        // Zero-initialised; only `machine` is used, and it gives the "<machine>-linux" directory
        // name.
        struct utsname names {};

        if (::uname (&names) != 0)
            failure ("cannot determine the machine architecture (uname failed)");

        return names.machine;
    }
}

BundleLocation locateBundle (const std::string& bundlePath)
{
    if (bundlePath.empty())
        usageError ("BUNDLE is empty");

    // A relative BUNDLE is resolved against the working directory; an absolute one is used as it
    // stands.
    const auto bundle = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (bundlePath));

    if (! bundle.exists())
        failure ("bundle not found: " + bundlePath);

    if (! bundle.isDirectory() || ! bundle.hasFileExtension (".vst3"))
        failure ("not a VST3 bundle (expected a directory named *.vst3): " + bundlePath);

    // The module name comes from the bundle name. For example, "Ombrel.vst3" on an x86_64 machine
    // gives "Contents/x86_64-linux/Ombrel.so".
    const auto relative = "Contents/" + machineName() + "-linux/"
                        + bundle.getFileNameWithoutExtension().toStdString() + ".so";

    const auto module = bundle.getChildFile (juce::String (relative));

    if (! module.existsAsFile())
        failure ("bundle has no module for this machine: " + bundlePath + "/" + relative + " is missing");

    return { bundle, module, relative };
}

void probeModule (const BundleLocation& location)
{
    ::dlerror();
    // The bare `dlerror` call just before this clears any earlier message, so the reason read
    // below belongs to this `dlopen`. `RTLD_NOW` makes unresolved symbols fail here rather than at
    // a later call.
    auto* handle = ::dlopen (location.module.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);

    if (handle == nullptr)
    {
        const char* reason = ::dlerror();
        failure ("cannot load module " + location.moduleRelativePath + ": "
                 + (reason != nullptr ? reason : "unknown dlopen error"));
    }

    // The handle only has to export the symbol; it is never called here.
    if (::dlsym (handle, "GetPluginFactory") == nullptr)
        failure ("module " + location.moduleRelativePath + " does not export GetPluginFactory");

    // Deliberately not closed: see the header.
}

LoadedPlugin loadPlugin (const std::string& bundlePath, double sampleRate, int blockSize)
{
    JUCE_ASSERT_MESSAGE_THREAD

    const auto location = locateBundle (bundlePath);
    probeModule (location);

    juce::AudioPluginFormatManager formats;
    formats.addFormat (new juce::VST3PluginFormat());
    // Index 0 is the one format added just above.
    auto& vst3 = *formats.getFormat (0);

    const auto path = location.bundle.getFullPathName();

    juce::OwnedArray<juce::PluginDescription> types;
    // JUCE is given the bundle directory, not the `.so` found above.
    vst3.findAllTypesForFile (types, path);

    if (types.isEmpty())
        failure ("no VST3 audio processor class found in " + bundlePath);

    LoadedPlugin loaded;
    // Only the first class found is used; any further classes in the bundle are ignored.
    loaded.description = *types.getFirst();

    juce::String error;
    // The render's rate and largest block size are passed at creation. On failure, `error` may
    // hold JUCE's reason, which is added to the message below.
    loaded.instance = formats.createPluginInstance (loaded.description, sampleRate, blockSize, error);

    if (loaded.instance == nullptr)
        failure ("cannot instantiate " + loaded.description.name.toStdString() + " from " + bundlePath
                 + (error.isNotEmpty() ? ": " + error.toStdString() : std::string()));

    // The instance's own description is filled from the live component, which is what
    // a host shows; prefer it over the scan result where both exist.
    loaded.description = loaded.instance->getPluginDescription();

    // Messages posted while the instance was created get delivered before the caller configures
    // it.
    pumpMessages (20);
    return loaded;
}

void pumpMessages (int milliseconds)
{
    // Does nothing when no MessageManager exists, for example when a command runs without
    // `ScopedJuceInitialiser_GUI`.
    if (auto* mm = juce::MessageManager::getInstanceWithoutCreating())
        mm->runDispatchLoopUntil (milliseconds);
}

} // namespace ombrelhost
