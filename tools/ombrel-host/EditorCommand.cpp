#include "EditorCommand.h"
#include "HostError.h"
#include "Output.h"
#include "PluginLoader.h"
#include "XErrors.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ombrelhost
{

std::vector<OptionDef> editorOptions()
{
    return { { "seconds" }, { "window", false } };
}

// Opens the plug-in's editor view as a host does, keeps it open while the message
// loop runs (its timers and repaints included), then closes it and releases the
// plug-in. With --window the view is attached to a real desktop window (needs an
// X display); without, only the view object is made.
void runEditor (const Arguments& args)
{
    const double seconds = args.number ("seconds", 0.0, 600.0).value_or (1.0);

    auto loaded = loadPlugin (args.bundle(), 48000.0, 512);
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

    pumpMessages (juce::roundToInt (seconds * 1000.0));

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
