#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <string>

namespace ombrelhost
{

// A VST3 bundle on Linux is a directory NAME.vst3 holding the shared object at
// NAME.vst3/Contents/<machine>-linux/NAME.so, which is where JUCE's VST3 hosting
// looks for it.
struct BundleLocation
{
    juce::File bundle;
    juce::File module;
    std::string moduleRelativePath;   // e.g. "Contents/x86_64-linux/Ombrel.so"
};

// Resolves BUNDLE (relative paths against the working directory) and checks the
// shape above. Throws a HostError with a one-line reason if it is not a bundle.
BundleLocation locateBundle (const std::string& bundlePath);

// Loads the bundle's module with dlopen and checks that it exports
// GetPluginFactory. JUCE's own loader reports a failed dlopen only as "unable to
// load", so this check runs first to give the caller dlerror()'s reason.
// The handle stays open for the life of the process; the module is reference
// counted, so JUCE's own open and close of it still pair up.
void probeModule (const BundleLocation& location);

// Instantiates the first audio-processor class in the bundle through JUCE's VST3
// hosting, exactly as a JUCE-based host does. Must run on the message thread.
struct LoadedPlugin
{
    juce::PluginDescription description;
    std::unique_ptr<juce::AudioPluginInstance> instance;
};

LoadedPlugin loadPlugin (const std::string& bundlePath, double sampleRate, int blockSize);

// Lets messages that the hosted plug-in posted (parameter syncs, restart requests)
// be delivered, as a host's idle loop would.
void pumpMessages (int milliseconds);

} // namespace ombrelhost
