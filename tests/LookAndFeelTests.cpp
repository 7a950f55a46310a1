#include "tests/EditorTestSupport.h"
#include "tests/XErrorHandling.h"

#include <cmath>
#include <optional>
#include <string>

// The window's drawing of buttons, combo boxes and knobs, painted straight into an image
// and checked at pixels whose colour the drawing's geometry fixes. The expected colours
// are worked out here from the drawing's rules (component arithmetic, alpha blending),
// not taken from JUCE's colour functions.
namespace
{
using LF = OmbrelAudioProcessorEditor::OmbrelLookAndFeel;
constexpr auto pi = juce::MathConstants<float>::pi;
constexpr auto startAngle = 1.2f * pi;
constexpr auto endAngle = 2.8f * pi;

struct Rgb
{
    float r, g, b;
};

Rgb rgbOf (juce::uint32 argb)
{
    return { (float) ((argb >> 16) & 0xFF), (float) ((argb >> 8) & 0xFF), (float) (argb & 0xFF) };
}

// Each component c becomes 255 - (255 - c) / (1 + k), truncated.
Rgb brighter (Rgb c, float k)
{
    auto f = [k] (float v) { return std::floor (255.0f - (255.0f - v) / (1.0f + k)); };
    return { f (c.r), f (c.g), f (c.b) };
}

// Each component c becomes c / (1 + k), truncated.
Rgb darker (Rgb c, float k)
{
    auto f = [k] (float v) { return std::floor (v / (1.0f + k)); };
    return { f (c.r), f (c.g), f (c.b) };
}

// The colour the fraction f of the way from a to b.
Rgb blend (Rgb a, Rgb b, float f) { return { a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f }; }

Rgb midpoint (Rgb a, Rgb b) { return blend (a, b, 0.5f); }

// The centre row of a body whose gradient runs from base brightened by 0.18 to base
// darkened by 0.18.
Rgb bodyMidpoint (Rgb base) { return midpoint (brighter (base, 0.18f), darker (base, 0.18f)); }

// fg with the given alpha (0..255) painted over bg.
Rgb over (Rgb bg, Rgb fg, float alpha)
{
    const auto a = alpha / 255.0f;
    return { bg.r + (fg.r - bg.r) * a, bg.g + (fg.g - bg.g) * a, bg.b + (fg.b - bg.b) * a };
}

const Rgb background = rgbOf (0x208040);

::testing::AssertionResult pixelNear (const juce::Image& image, int x, int y, Rgb expected, float tolerance)
{
    const auto c = image.getPixelAt (x, y);
    const Rgb actual { (float) c.getRed(), (float) c.getGreen(), (float) c.getBlue() };
    if (std::abs (actual.r - expected.r) <= tolerance && std::abs (actual.g - expected.g) <= tolerance
        && std::abs (actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << actual.r << "," << actual.g << ","
                                         << actual.b << "; expected " << expected.r << "," << expected.g << ","
                                         << expected.b << " +- " << tolerance;
}

juce::Image blankImage (int width, int height)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xFF208040u));
    return image;
}

//==============================================================================
struct ButtonCase
{
    bool on, highlighted, down;
    juce::uint32 passed;
    juce::uint32 expectedBase;
};

TEST (LookAndFeelButtons, BodyColourFollowsToggleHoverAndPress)
{
    // Off: darker by 0.2 = components / 1.2; brighter by 0.08 = 255 - (255 - c) / 1.08.
    const ButtonCase cases[] = {
        { true, false, false, 0x40FF0000, 0xFF7E9AAE }, // lit: fixed and opaque whatever is passed
        { true, true, false, 0x40FF0000, 0xFF7E9AAE },
        { true, false, true, 0xFF343C44, 0xFF7E9AAE },
        { true, true, true, 0xFF343C44, 0xFF7E9AAE },
        { false, false, false, 0xFF343C44, 0xFF343C44 },
        { false, false, true, 0xFF343C44, 0xFF2B3238 },  // 52/1.2, 60/1.2, 68/1.2
        { false, true, false, 0xFF343C44, 0xFF434A51 },  // 255-203/1.08, 255-195/1.08, 255-187/1.08
        { false, true, true, 0xFF343C44, 0xFF2B3238 },   // pressing wins over hovering
        { false, true, false, 0xFF46505A, 0xFF535C66 },  // 255-185/1.08, 255-175/1.08, 255-165/1.08
    };

    LF lf;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "on " << c.on << " highlighted " << c.highlighted << " down " << c.down
                                         << " passed " << std::hex << c.passed);
        juce::TextButton button ("B");
        button.setSize (80, 40);
        button.setToggleState (c.on, juce::dontSendNotification);

        auto image = blankImage (90, 50);
        {
            juce::Graphics g (image);
            lf.drawButtonBackground (g, button, juce::Colour (c.passed), c.highlighted, c.down);
        }
        const auto base = rgbOf (c.expectedBase);
        EXPECT_TRUE (pixelNear (image, 40, 20, bodyMidpoint (base), 2.0f));
        // Near the top and bottom the body runs to base brightened and darkened by 0.18.
        EXPECT_TRUE (pixelNear (image, 40, 4, brighter (base, 0.18f), 7.0f));
        EXPECT_TRUE (pixelNear (image, 40, 34, darker (base, 0.18f), 7.0f));
    }
}

TEST (LookAndFeelButtons, OutlineShadowAndBottomLine)
{
    // Same body colour lit and unlit, so the two differ only in the outline's alpha.
    LF lf;
    auto paint = [&lf] (bool on)
    {
        juce::TextButton button ("B");
        button.setSize (80, 40);
        button.setToggleState (on, juce::dontSendNotification);
        auto image = blankImage (90, 50);
        juce::Graphics g (image);
        lf.drawButtonBackground (g, button, juce::Colour (0xFF7E9AAEu), false, false);
        return image;
    };
    const auto lit = paint (true);
    const auto unlit = paint (false);

    // The left edge at mid-height: body plus part of a white outline of alpha 0x5A lit,
    // 0x37 unlit. Both brighten the body by the same coverage, so the gains compare as
    // the alphas do.
    const auto body = (float) unlit.getPixelAt (40, 20).getRed();
    const auto litGain = (float) lit.getPixelAt (1, 20).getRed() - body;
    const auto unlitGain = (float) unlit.getPixelAt (1, 20).getRed() - body;
    ASSERT_GT (unlitGain, 3.0f);
    EXPECT_NEAR (litGain / unlitGain, 90.0f / 55.0f, 0.25f);

    for (const auto* image : { &lit, &unlit })
    {
        // Shadow of alpha 0x3C, one and a half pixels lower than the body, under its centre.
        EXPECT_TRUE (pixelNear (*image, 40, 40, over (background, { 0, 0, 0 }, 0x3C), 2.0f));
        // The shadow ends at x = 80.5: well right of it nothing is painted.
        EXPECT_TRUE (pixelNear (*image, 85, 20, background, 0.0f));
        // The dark line one pixel above the bottom edge (row 38) darkens the body
        // there, although the outline lightens part of that row.
        EXPECT_LT (image->getPixelAt (40, 38).getRed() + 15, image->getPixelAt (40, 36).getRed());
    }
}

TEST (LookAndFeelButtons, TinyButtonsPaintNothingOutsideTheirArea)
{
    // The shadow lies 1.5 pixels lower and right of the body; nothing else may leave the
    // button's own area, whatever its size.
    const std::pair<int, int> sizes[] = { { 0, 0 }, { 1, 1 }, { 1, 30 }, { 30, 1 }, { 3, 20 }, { 6, 20 } };
    LF lf;
    for (const auto& [w, h] : sizes)
    {
        SCOPED_TRACE (testing::Message() << w << " x " << h);
        juce::TextButton button ("B");
        button.setSize (w, h);
        auto image = blankImage (60, 60);
        {
            juce::Graphics g (image);
            g.setOrigin (20, 20);
            lf.drawButtonBackground (g, button, juce::Colour (0xFF343C44u), false, false);
        }
        const auto allowed = juce::Rectangle<int> (20, 20, w + 3, h + 3);
        int stray = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (! allowed.contains (x, y) && image.getPixelAt (x, y) != juce::Colour (0xFF208040u))
                    ++stray;
        EXPECT_EQ (stray, 0);
    }
}

//==============================================================================
TEST (LookAndFeelComboBox, FixedColoursAndOpenChevron)
{
    LF lf;
    juce::ComboBox box;
    box.setSize (120, 30);
    // The box's own colours have no say in its drawing.
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colours::red);
    box.setColour (juce::ComboBox::outlineColourId, juce::Colours::red);
    box.setColour (juce::ComboBox::arrowColourId, juce::Colours::red);

    auto image = blankImage (130, 40);
    {
        juce::Graphics g (image);
        lf.drawComboBox (g, 120, 30, true, 90, 0, 30, 30, box);
    }
    // Chevron about (105, 15): (98, 13) - (105, 19) - (112, 13).
    const auto body = midpoint (rgbOf (0x4C535A), rgbOf (0x2C3239));
    EXPECT_TRUE (pixelNear (image, 40, 15, body, 2.0f));
    EXPECT_TRUE (pixelNear (image, 40, 30, over (background, { 0, 0, 0 }, 0x3C), 2.0f)); // shadow below
    // Row 0: half of it body (top colour), all of it outline.
    const auto topEdge = over (over (background, rgbOf (0x4C535A), 127.5f), { 255, 255, 255 }, 0x3C);
    EXPECT_TRUE (pixelNear (image, 60, 0, topEdge, 4.0f));

    const auto arrow = rgbOf (0xF0F2F5);
    for (const auto& p : { juce::Point<int> { 101, 16 }, { 108, 16 }, { 104, 18 }, { 105, 18 } })
        EXPECT_TRUE (pixelNear (image, p.x, p.y, arrow, 40.0f)) << "on the chevron";
    // Open: nothing between its two arm ends, nor inside the V.
    for (const auto& p : { juce::Point<int> { 105, 12 }, { 105, 13 }, { 105, 15 } })
        EXPECT_TRUE (pixelNear (image, p.x, p.y, body, 5.0f)) << "inside the chevron";
}

//==============================================================================
TEST (LookAndFeelKnobs, ScaleFollowsTheAreaWithinLimits)
{
    struct Case
    {
        float w, h, s;
    };
    const Case cases[] = {
        { 54.0f, 48.0f, 0.75f }, { 40.0f, 200.0f, 0.75f }, { 200.0f, 30.0f, 0.75f }, { 97.2f, 86.4f, 1.35f },
        { 300.0f, 300.0f, 1.35f }, { 72.0f, 64.0f, 1.0f }, { 90.0f, 64.0f, 1.0f }, { 72.0f, 80.0f, 1.0f },
        { 60.0f, 60.0f, 60.0f / 72.0f }, { 100.0f, 56.0f, 56.0f / 64.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (LF::knobScale (c.w, c.h), c.s, 1.0e-5f) << c.w << " x " << c.h;
}

// A knob's geometry worked out from its area: scale s, centre, body radius R.
struct KnobGeometry
{
    float s, cx, cy, radius;

    KnobGeometry (float w, float h, float scale)
        : s (scale)
    {
        const auto contentW = std::max (w - 12.0f * s, 0.0f);
        const auto contentH = std::max (h - std::min (h, 14.0f * s) - 8.0f * s, 0.0f);
        radius = 0.54f * std::min (contentW, contentH);
        cx = 6.0f * s + contentW / 2.0f;
        cy = 4.0f * s + contentH / 2.0f + 3.0f * s;
    }
};

juce::Image paintKnob (juce::Slider& slider, int w, int h, float position)
{
    LF lf;
    slider.setSize (w, h);
    auto image = blankImage (w, h);
    juce::Graphics g (image);
    lf.drawRotarySlider (g, 0, 0, w, h, position, startAngle, endAngle, slider);
    return image;
}

TEST (LookAndFeelKnobs, BodyCapShadowAndPointer)
{
    struct Case
    {
        int w, h;
        float s, position;
    };
    const Case cases[] = { { 100, 90, 1.35f, 0.0f }, { 100, 90, 1.35f, 0.5f }, { 100, 90, 1.35f, 1.0f },
                           { 72, 64, 1.0f, 0.25f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.w << " x " << c.h << " at " << c.position);
        juce::Slider slider;
        const auto image = paintKnob (slider, c.w, c.h, c.position);
        const KnobGeometry k ((float) c.w, (float) c.h, c.s);
        const auto angle = startAngle + c.position * (endAngle - startAngle);

        // The pointer runs from the centre towards the value's angle; the cap lies
        // opposite, lighter than the pointer by far.
        const auto onPointer = pixelAt (k.cx, k.cy, angle, 0.4f * k.radius);
        EXPECT_TRUE (pixelNear (image, onPointer.x, onPointer.y, rgbOf (0x1C2228), 6.0f));
        const auto opposite = pixelAt (k.cx, k.cy, angle + pi, 0.4f * k.radius);
        EXPECT_GT (image.getPixelAt (opposite.x, opposite.y).getBrightness(), 0.5f);

        // Between cap and rim the body runs from 0xFFD2DAE0 at its top to 0xFF7A8894 at
        // its bottom.
        for (const auto bodyAngle : { 1.25f * pi, 1.5f * pi, 1.75f * pi })
        {
            const auto onBody = pixelAt (k.cx, k.cy, bodyAngle, k.radius - 3.5f * k.s);
            const auto f = ((float) onBody.y + 0.5f - (k.cy - k.radius)) / (2.0f * k.radius);
            EXPECT_TRUE (pixelNear (image, onBody.x, onBody.y, blend (rgbOf (0xD2DAE0), rgbOf (0x7A8894), f), 3.0f))
                << "body at angle " << bodyAngle;
        }

        // The shadow shows just beyond the body on the side it is shifted to.
        const auto offset = std::atan2 (1.5f, -2.0f); // direction of (1.5s, 2s)
        const auto onShadow = pixelAt (k.cx, k.cy, offset, k.radius + 1.5f * k.s);
        EXPECT_TRUE (pixelNear (image, onShadow.x, onShadow.y, over (background, { 0, 0, 0 }, 0x46), 3.0f));
        // An ordinary knob draws nothing beyond its shadow.
        const auto beyond = pixelAt (k.cx, k.cy, pi, k.radius + 3.0f * k.s);
        EXPECT_TRUE (pixelNear (image, beyond.x, beyond.y, background, 0.0f)) << "under an ordinary knob";
    }
}

// Marker pixels: track (0x5A695F87), glow (colour, 0x2E) and marker (colour, 0xF2) over
// the background.
const Rgb trackPixel = over (background, rgbOf (0x695F87), 0x5A);

Rgb markerPixel (juce::uint32 rgb) { return over (over (trackPixel, rgbOf (rgb), 0x2E), rgbOf (rgb), 0xF2); }

// Knob 100 x 90: s = 1.35, marker and track on radius R + 3s.
const KnobGeometry bigKnob (100.0f, 90.0f, 1.35f);
const auto markerRadius = bigKnob.radius + 3.0f * bigKnob.s;

juce::Point<int> markerPixelFor (float v)
{
    return pixelAt (bigKnob.cx, bigKnob.cy, startAngle + v * (endAngle - startAngle), markerRadius);
}

TEST (LookAndFeelKnobs, MarkerSitsWhereModVisualSays)
{
    struct Case
    {
        std::optional<double> modVisual;
        float expected;
    };
    const Case cases[] = { { std::nullopt, 0.0f }, { -0.5, 0.0f }, { 0.0, 0.0f }, { 0.5, 0.5f },
                           { 1.0, 1.0f },        { 1.7, 1.0f },   { 0.25, 0.25f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "modVisual " << (c.modVisual ? std::to_string (*c.modVisual) : "absent"));
        juce::Slider slider;
        slider.setName ("cutoff");
        if (c.modVisual)
            slider.getProperties().set ("modVisual", *c.modVisual);
        // The value's pointer stays out of the way of every marker position checked.
        const auto image = paintKnob (slider, 100, 90, 0.75f);

        const auto at = markerPixelFor (c.expected);
        EXPECT_TRUE (pixelNear (image, at.x, at.y, markerPixel (0xBE50FF), 4.0f));
        for (const auto other : { 0.0f, 0.25f, 0.5f, 1.0f })
        {
            if (other == c.expected)
                continue;
            const auto p = markerPixelFor (other);
            EXPECT_TRUE (pixelNear (image, p.x, p.y, trackPixel, 3.0f)) << "bare track at " << other;
        }
    }
}

TEST (LookAndFeelKnobs, OnlyTheFourNamedKnobsHaveTrackAndMarker)
{
    struct Case
    {
        const char* name;
        std::optional<juce::uint32> colour;
    };
    const Case cases[] = { { "cutoff", 0xBE50FF },       { "osc1Pitch", 0x50BEFF }, { "pwm", 0x5AFF96 },
                           { "reso", 0xFFAA46 },         { "Cutoff", std::nullopt }, { "unisonSpread", std::nullopt },
                           { "cutoff ", std::nullopt }, { "", std::nullopt } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::Slider slider;
        slider.setName (c.name);
        slider.getProperties().set ("modVisual", 0.5);
        const auto image = paintKnob (slider, 100, 90, 0.0f);

        const auto marker = markerPixelFor (0.5f);
        const auto track = markerPixelFor (0.8f);
        if (c.colour)
        {
            EXPECT_TRUE (pixelNear (image, marker.x, marker.y, markerPixel (*c.colour), 4.0f));
            EXPECT_TRUE (pixelNear (image, track.x, track.y, trackPixel, 3.0f));
        }
        else
        {
            EXPECT_TRUE (pixelNear (image, marker.x, marker.y, background, 0.0f));
            EXPECT_TRUE (pixelNear (image, track.x, track.y, background, 0.0f));
        }
    }
}

TEST (LookAndFeelKnobs, KnobWithoutRoomDrawsOnlyAroundItsCentre)
{
    // 72 x 16: s = 0.75 and no content area (16 - 10.5 - 6 < 0), so the body has radius
    // 0 at (36, 5.25); the track and marker keep radius 3s and their thickness.
    juce::Slider slider;
    slider.setName ("reso");
    slider.getProperties().set ("modVisual", 0.5);
    const auto image = paintKnob (slider, 72, 16, 0.5f);

    int painted = 0, stray = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            if (image.getPixelAt (x, y) == juce::Colour (0xFF208040u))
                continue;
            ++painted;
            if (std::hypot ((float) x + 0.5f - 36.0f, (float) y + 0.5f - 5.25f) > 6.5f)
                ++stray;
        }
    EXPECT_GT (painted, 0);
    EXPECT_EQ (stray, 0);
}

TEST (LookAndFeelKnobs, HoverRingsOnlyOnTheKnobUnderTheMouse)
{
    ignoreXErrors();
    juce::Component window;
    juce::Slider hovered, other;
    window.setBounds (0, 0, 220, 120);
    for (auto* knob : { &hovered, &other })
    {
        // Knobs as the editor makes them: a rotary knob with its value below it.
        knob->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob->setTextBoxStyle (juce::Slider::TextBoxBelow, false, 60, 20);
        window.addAndMakeVisible (*knob);
    }
    hovered.setBounds (0, 0, 100, 110);
    other.setBounds (110, 0, 100, 110);
    window.addToDesktop (0);
    window.setVisible (true);
    auto* peer = window.getPeer();
    ASSERT_NE (peer, nullptr);
    // The mouse comes through the window's peer, as the X server's events do. Nothing
    // waits for the server: the one thing asked of it, whether the point lies in the
    // window, JUCE asks in a round trip of its own, and the window's events from it
    // (its mapping, its exposure), whenever they come, are not delivered before the
    // checks below.
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, { 50.0f, 40.0f }, {},
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            juce::Time::currentTimeMillis());
    ASSERT_TRUE (hovered.isMouseOverOrDragging());

    // Inner ring 0x2EB45AFF on the body grown by 2s, thickness 2.2; the outer one
    // 0x1ADCAAFF grown by 4s, thickness 1.62.
    const auto inner = pixelAt (bigKnob.cx, bigKnob.cy, 0.0f, bigKnob.radius + 2.0f * bigKnob.s);
    const auto outer = pixelAt (bigKnob.cx, bigKnob.cy, 0.0f, bigKnob.radius + 4.0f * bigKnob.s);
    const auto hoveredImage = paintKnob (hovered, 100, 90, 0.5f);
    const auto otherImage = paintKnob (other, 100, 90, 0.5f);
    EXPECT_TRUE (pixelNear (hoveredImage, inner.x, inner.y, over (background, rgbOf (0xB45AFF), 0x2E), 3.0f));
    EXPECT_TRUE (pixelNear (hoveredImage, outer.x, outer.y, over (background, rgbOf (0xDCAAFF), 0x1A), 3.0f));
    EXPECT_TRUE (pixelNear (otherImage, inner.x, inner.y, background, 0.0f));
    EXPECT_TRUE (pixelNear (otherImage, outer.x, outer.y, background, 0.0f));

    window.removeFromDesktop();
}
} // namespace
