#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

// A picture of a component kept in device pixels: drawn once, then blitted one to one
// at every paint while the component keeps its size and the context its scale. A
// blit lands on the same pixels as drawing would only where the context maps the
// component onto whole device pixels (`mapsToWholePixels`); elsewhere the owner
// draws directly. Message thread only.
class DeviceLayer
{
public:
    // Whether painting `component` through `g` puts its corner and its size on whole
    // device pixels: the window's scale times its position in the window and times
    // its size are whole numbers.
    static bool mapsToWholePixels (juce::Graphics& g, const juce::Component& component)
    {
        const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
        const auto* top = component.getTopLevelComponent();
        const auto corner = top->getLocalPoint (&component, juce::Point<int>());
        auto whole = [] (float v) { return std::abs (v - std::round (v)) < 1.0e-3f; };
        return (float) component.getWidth() * scale >= 1.0f && (float) component.getHeight() * scale >= 1.0f
            && whole ((float) component.getWidth() * scale) && whole ((float) component.getHeight() * scale)
            && whole ((float) corner.x * scale) && whole ((float) corner.y * scale);
    }

    // Makes the layer for a component of the given size at `scale` device pixels per
    // component pixel, drawing it with `draw` (in component pixels) when there is none
    // of that size and scale yet or `redraw` is set. Returns whether it was drawn.
    template <typename Draw>
    bool update (float scale, int width, int height, bool opaque, bool redraw, Draw&& draw)
    {
        const auto w = juce::roundToInt ((float) width * scale), h = juce::roundToInt ((float) height * scale);
        if (! redraw && image.isValid() && scale == pixelScale && image.getWidth() == w && image.getHeight() == h)
            return false;

        image = {}; // free the old layer before the new one is made
        image = juce::Image (opaque ? juce::Image::RGB : juce::Image::ARGB, w, h, true);
        pixelScale = scale;
        juce::Graphics layerGraphics (image);
        if (scale != 1.0f)
            layerGraphics.addTransform (juce::AffineTransform::scale (scale));
        draw (layerGraphics);
        return true;
    }

    // Draws the layer at the component's origin, its pixels on the device's pixels.
    void blit (juce::Graphics& g) const
    {
        const juce::Graphics::ScopedSaveState state (g);
        if (pixelScale != 1.0f)
        {
            // Back to device pixels: the layer lands on them without resampling.
            g.addTransform (juce::AffineTransform::scale (1.0f / pixelScale));
            g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        }
        g.setOpacity (1.0f);
        g.drawImageAt (image, 0, 0);
    }

    const juce::Image& getImage() const noexcept { return image; }

private:
    juce::Image image;
    float pixelScale = 0.0f; // device pixels per component pixel of `image`
};
