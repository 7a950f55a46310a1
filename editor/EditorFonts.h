#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ombrel
{
// The one way the editor makes a font: the default typeface, plain style, at the given
// height in pixels.
inline juce::Font editorFont (float height)
{
    return juce::Font (height, juce::Font::plain);
}
} // namespace ombrel
