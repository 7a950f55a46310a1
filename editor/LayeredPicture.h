#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/DeviceLayer.h"

// The picture of a live display in three layers: what never moves below (the window
// under the display, the display's panel, grid and titles), the live content, and
// what never moves above it (a frame over the content). The underlay covers the whole
// display, which can therefore be opaque. The two fixed layers are drawn once for
// each place of the display in the window, size of the window and window style (its
// scale, which sizes the fonts), and blitted at every paint; where a context cannot
// take a blit one to one, all three are drawn directly. Message thread only.
class LayeredPicture
{
public:
    // What the fixed layers are drawn from, besides the context's scale.
    struct Key
    {
        juce::Rectangle<int> place;  // the display in the window
        juce::Rectangle<int> window; // the window
        float style = 0.0f;

        bool operator== (const Key& o) const noexcept
        {
            return place == o.place && window == o.window && style == o.style;
        }
    };

    // Paints `component` through `g`: `under`, `content` and `over` each draw into a
    // graphics context in the component's own pixels, `under` over every pixel of it.
    // With `useLayers` false everything is drawn directly, as a context that takes no
    // blit gets it.
    template <typename Under, typename Content, typename Over>
    void paint (juce::Graphics& g, const juce::Component& component, const Key& key, bool useLayers, Under&& under,
                Content&& content, Over&& over)
    {
        if (! useLayers || ! DeviceLayer::mapsToWholePixels (g, component))
        {
            under (g);
            content (g);
            over (g);
            return;
        }

        const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
        const bool moved = ! (key == layersKey);
        layersKey = key;

        underlay.update (scale, component.getWidth(), component.getHeight(), true, moved, under);
        overlay.update (scale, component.getWidth(), component.getHeight(), false, moved, over);
        underlay.blit (g);
        content (g);
        overlay.blit (g);
    }

    const juce::Image& getUnderlay() const noexcept { return underlay.getImage(); }

private:
    DeviceLayer underlay, overlay;
    Key layersKey;
};
