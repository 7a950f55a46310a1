#include "editor/OmbrelAudioProcessorEditor.h"

#include <cmath>

using LF = OmbrelAudioProcessorEditor::OmbrelLookAndFeel;

namespace
{
// Fills a rounded rectangle or circle with a vertical gradient from its top edge to its
// bottom edge. An empty area is skipped: it would cover nothing, and a gradient whose two
// ends meet has no direction.
void fillRoundedVertical (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize, juce::Colour top,
                          juce::Colour bottom)
{
    if (area.isEmpty())
        return;

    g.setGradientFill (juce::ColourGradient (top, area.getCentreX(), area.getY(), bottom, area.getCentreX(),
                                             area.getBottom(), false));
    g.fillRoundedRectangle (area, cornerSize);
}

void fillCircleVertical (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour top, juce::Colour bottom)
{
    if (area.isEmpty())
        return;

    g.setGradientFill (juce::ColourGradient (top, area.getCentreX(), area.getY(), bottom, area.getCentreX(),
                                             area.getBottom(), false));
    g.fillEllipse (area);
}

// The outline of a circle, drawn with the given thickness. A circle of no size has no
// outline: stroking it would leave a dot.
void drawRing (juce::Graphics& g, juce::Rectangle<float> area, float thickness)
{
    if (! area.isEmpty())
        g.drawEllipse (area, thickness);
}

// A square of the given side with its top-left corner at (x, y); the side never drops
// below zero.
juce::Rectangle<float> square (float x, float y, float side)
{
    return { x, y, juce::jmax (0.0f, side), juce::jmax (0.0f, side) };
}

juce::PathStrokeType roundStroke (float thickness)
{
    return { thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };
}

// The knobs that show where modulation has moved their setting, with the colour of
// their marker (red, green, blue).
struct MarkedKnob
{
    const char* name;
    juce::uint32 rgb;
};

constexpr MarkedKnob markedKnobs[] = {
    { "cutoff", 0xBE50FF },
    { "osc1Pitch", 0x50BEFF },
    { "pwm", 0x5AFF96 },
    { "reso", 0xFFAA46 },
};

const MarkedKnob* findMarkedKnob (const juce::String& name)
{
    for (const auto& knob : markedKnobs)
        if (name == knob.name)
            return &knob;

    return nullptr;
}

// The marker position the refresh timer left on a knob: 0 when none was written (or the
// value is not a finite number), otherwise limited to 0..1.
float markerPosition (const juce::Component& knob)
{
    static const juce::Identifier modVisual { "modVisual" };

    const auto* value = knob.getProperties().getVarPointer (modVisual);
    if (value == nullptr)
        return 0.0f;

    const auto v = static_cast<double> (*value);
    return std::isfinite (v) ? (float) juce::jlimit (0.0, 1.0, v) : 0.0f;
}
} // namespace

float LF::knobScale (float width, float height) noexcept
{
    return juce::jlimit (0.75f, 1.35f, juce::jmin (width / 72.0f, height / 64.0f));
}

void LF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const auto b = button.getLocalBounds().toFloat().reduced (0.5f);
    const auto isOn = button.getToggleState();

    // A lit button keeps one fixed colour whatever the mouse does; pressing wins over
    // hovering for the others.
    auto base = backgroundColour;
    if (isOn)
        base = juce::Colour (0xFF7E9AAEu);
    else if (shouldDrawButtonAsDown)
        base = backgroundColour.darker (0.2f);
    else if (shouldDrawButtonAsHighlighted)
        base = backgroundColour.brighter (0.08f);

    constexpr auto corner = 7.0f;

    g.setColour (juce::Colour (0x3C000000u));
    g.fillRoundedRectangle (b.translated (1.0f, 1.5f), corner);

    fillRoundedVertical (g, b, corner, base.brighter (0.18f), base.darker (0.18f));

    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) (isOn ? 0x5A : 0x37)));
    g.drawRoundedRectangle (b.reduced (0.6f), corner, 1.0f);

    // The dark line just inside the bottom edge, only where it fits inside the body:
    // on a button narrower than its two 2-pixel insets it would run backwards past
    // the left edge.
    const auto lineLeft = b.getX() + 2.0f;
    const auto lineRight = b.getRight() - 2.0f;
    if (lineRight > lineLeft && b.getHeight() >= 1.0f)
    {
        g.setColour (juce::Colour (0x780F1214u));
        g.drawLine (lineLeft, b.getBottom() - 1.0f, lineRight, b.getBottom() - 1.0f, 1.0f);
    }
}

void LF::drawComboBox (juce::Graphics& g, int width, int height, bool, int buttonX, int buttonY, int buttonW,
                       int buttonH, juce::ComboBox&)
{
    const auto b = juce::Rectangle<float> (0.0f, 0.0f, (float) juce::jmax (0, width), (float) juce::jmax (0, height))
                       .reduced (0.5f);
    constexpr auto corner = 6.0f;

    g.setColour (juce::Colour (0x3C000000u));
    g.fillRoundedRectangle (b.translated (1.0f, 1.5f), corner);

    fillRoundedVertical (g, b, corner, juce::Colour (0xFF4C535Au), juce::Colour (0xFF2C3239u));

    g.setColour (juce::Colour (0x3CFFFFFFu));
    g.drawRoundedRectangle (b, corner, 1.0f);

    const auto cx = (float) buttonX + (float) buttonW * 0.5f;
    const auto cy = (float) buttonY + (float) buttonH * 0.5f;
    juce::Path arrow;
    arrow.startNewSubPath (cx - 7.0f, cy - 2.0f);
    arrow.lineTo (cx, cy + 4.0f);
    arrow.lineTo (cx + 7.0f, cy - 2.0f);
    g.setColour (juce::Colour (0xFFF0F2F5u));
    g.strokePath (arrow, roundStroke (2.0f));
}

void LF::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    const auto w = (float) width;
    const auto h = (float) height;
    const auto s = knobScale (w, h);

    // The lower strip of the area stays empty; the rest, less a margin, holds the knob.
    const auto contentW = juce::jmax (w - 12.0f * s, 0.0f);
    const auto contentH = juce::jmax (h - juce::jmin (h, 14.0f * s) - 8.0f * s, 0.0f);
    const auto radius = 0.54f * juce::jmin (contentW, contentH);
    const auto cx = (float) x + 6.0f * s + contentW * 0.5f;
    const auto cy = (float) y + 4.0f * s + contentH * 0.5f + 3.0f * s;
    const auto left = cx - radius;
    const auto top = cy - radius;
    const auto diameter = 2.0f * radius;
    const auto body = square (left, top, diameter);
    const auto angle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);

    g.setColour (juce::Colour (0x46000000u));
    g.fillEllipse (square (left + 1.5f * s, top + 2.0f * s, diameter));

    fillCircleVertical (g, body, juce::Colour (0xFFD2DAE0u), juce::Colour (0xFF7A8894u));

    g.setColour (juce::Colour (0xFF20262Cu));
    drawRing (g, body, juce::jlimit (0.9f, 1.8f, 1.2f * s));

    const auto capSide = juce::jmax (diameter - 12.0f * s, 0.0f);
    fillCircleVertical (g, square (left + 6.0f * s, top + 6.0f * s, capSide), juce::Colour (0xFFC6D6E0u),
                        juce::Colour (0xFF7A92A4u));

    g.setColour (juce::Colour (0x46FFFFFFu));
    drawRing (g, square (left + 6.8f * s, top + 6.8f * s, capSide - 1.6f * s), juce::jlimit (0.8f, 1.4f, s));

    if (slider.isMouseOverOrDragging())
    {
        g.setColour (juce::Colour (0x2EB45AFFu));
        drawRing (g, square (left - 2.0f * s, top - 2.0f * s, diameter + 4.0f * s), juce::jlimit (1.4f, 2.2f, 1.8f * s));
        g.setColour (juce::Colour (0x1ADCAAFFu));
        drawRing (g, square (left - 4.0f * s, top - 4.0f * s, diameter + 8.0f * s), juce::jlimit (1.0f, 1.8f, 1.2f * s));
    }

    if (const auto* marked = findMarkedKnob (slider.getName()))
    {
        const auto thickness = juce::jlimit (2.0f, 4.2f, 3.0f * s);
        const auto arcRadius = radius + 3.0f * s;

        juce::Path track;
        track.addCentredArc (cx, cy, arcRadius, arcRadius, 0.0f, rotaryStartAngle, rotaryEndAngle, true);
        g.setColour (juce::Colour (0x5A695F87u));
        g.strokePath (track, roundStroke (thickness));

        const auto m = rotaryStartAngle + (rotaryEndAngle - rotaryStartAngle) * markerPosition (slider);
        juce::Path marker;
        marker.addCentredArc (cx, cy, arcRadius, arcRadius, 0.0f, m - 0.08f, m + 0.08f, true);
        const auto colour = juce::Colour (marked->rgb);
        g.setColour (colour.withAlpha ((juce::uint8) 0x2E));
        g.strokePath (marker, roundStroke (thickness + 3.0f * s));
        g.setColour (colour.withAlpha ((juce::uint8) 0xF2));
        g.strokePath (marker, roundStroke (thickness));
    }

    // The pointer runs from the centre towards the value's angle.
    const auto pointerWidth = juce::jlimit (2.8f, 5.4f, 4.2f * s);
    const auto pointerLength = 0.68f * radius;
    juce::Path pointer;
    pointer.addRoundedRectangle (-pointerWidth * 0.5f, -pointerLength, pointerWidth, pointerLength, 1.5f * s);
    g.setColour (juce::Colour (0xFF1C2228u));
    g.fillPath (pointer, juce::AffineTransform::rotation (angle).translated (cx, cy));
}
