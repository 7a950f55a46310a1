// The window's own picture: background texture, header, panels, LEDs and glows, knob
// scales, the geometry layer that paint blits, and the "PWM" toggle's sync.
#include "editor/EditorFonts.h"
#include "tests/EditorTestSupport.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
using Image = juce::Image;
using Colour = juce::Colour;

constexpr int designW = OmbrelAudioProcessorEditor::designWidth;
constexpr int designH = OmbrelAudioProcessorEditor::designHeight;
constexpr float pi = juce::MathConstants<float>::pi;

bool near (Colour a, Colour b, int tolerance)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
        && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

std::string describe (Colour c) { return c.toDisplayString (true).toStdString(); }

class EditorPainting : public EditorTest
{
protected:
    // Opens the editor and lays it out at the given size.
    OmbrelAudioProcessorEditor& openAt (int width, int height)
    {
        auto& e = openEditor();
        e.setSize (width, height);
        return e;
    }

    // The editor's own painting (no children), cached as a host window gets it or
    // drawn directly, into an image of the given format at `scale` device pixels per
    // editor pixel.
    static Image paintEditor (OmbrelAudioProcessorEditor& e, bool cached, Image::PixelFormat format = Image::ARGB,
                              float scale = 1.0f)
    {
        Image image (format, juce::roundToInt ((float) e.getWidth() * scale),
                     juce::roundToInt ((float) e.getHeight() * scale), true);
        juce::Graphics g (image);
        if (scale != 1.0f)
            g.addTransform (juce::AffineTransform::scale (scale));
        if (cached)
            e.paint (g);
        else
            A::paintUncached (e, g);
        return image;
    }
};

//==============================================================================
// The background: a vertical gradient, a brushed shade per row and a finer pattern on
// every third row, all from fixed formulas, with a sheen from the upper left. The
// margins that nothing else covers match a reference drawn from those formulas.
TEST_F (EditorPainting, BackgroundRowsFollowTheirFormulas)
{
    auto& e = openAt (designW, designH);
    const auto picture = paintEditor (e, true);

    Image reference (Image::ARGB, designW, designH, true);
    {
        juce::Graphics g (reference);
        g.setGradientFill ({ Colour (0xFF3A4046), 0.0f, 0.0f, Colour (0xFF22262C), 0.0f, (float) designH, false });
        g.fillAll();
        for (juce::uint32 y = 0; y < (juce::uint32) designH; ++y)
        {
            const auto c = (juce::uint8) (0x33 + (((y * 0x64E6Du + 0x3039u) >> 16) & 15u));
            g.setColour (Colour::fromRGBA (c, c, (juce::uint8) (c + 3), 0x1C));
            g.drawLine (0.0f, (float) y, (float) designW, (float) y, 1.0f);
        }
        for (juce::uint32 y = 0; y < (juce::uint32) designH; y += 3)
        {
            const auto c = (juce::uint8) (((y * 0x343FDu - 0x1613Du) >> 16) & 7u);
            g.setColour (Colour::fromRGBA ((juce::uint8) (c + 0x49), (juce::uint8) (c + 0x49), (juce::uint8) (c + 0x4B), 0x10));
            g.drawLine (0.0f, (float) y, (float) designW, (float) y, 1.0f);
        }
        g.setGradientFill ({ Colour (0x12FFFFFF), 0.16f * designW, 0.0f, Colour (0x00FFFFFF), 0.58f * designW, 0.0f, false });
        g.fillRect (0, 0, designW, designH);
    }

    // Above the header, left of every panel and right of every panel (the top-left
    // corner also shows that the chorus knobs, which have no bounds, get no scale).
    for (const auto area : { juce::Rectangle<int> (0, 0, designW, 18), juce::Rectangle<int> (0, 0, 12, designH),
                             juce::Rectangle<int> (2050, 0, 10, designH) })
        EXPECT_EQ (firstDifference (picture.getClippedImage (area), reference.getClippedImage (area)), "")
            << area.toString();

}

//==============================================================================
// The header's texts sit in their boxes: the name's blue face only inside the name
// box (and in the wave emblem under it, drawn in the same blue), centred on the box;
// light grey text only in the two subtitle boxes and the maker line.
TEST_F (EditorPainting, HeaderTextsStayInTheirBoxes)
{
    for (const auto& [width, height] : { std::pair { 2060, 680 }, std::pair { 1818, 600 } })
    {
        SCOPED_TRACE (std::to_string (width) + " x " + std::to_string (height));
        auto& e = openAt (width, height);
        const auto picture = paintEditor (e, true);

        const int hw = width - 42;
        const int tw = hw - 840;
        const juce::Rectangle<int> nameBox (441, 22, tw, 24), makerBox (441, 58, tw, 14);
        const juce::Rectangle<int> leftSubtitle (111, 19, 320, 56), rightSubtitle (hw - 389, 19, 320, 56);
        const auto a = (float) (tw - 40) / 2.0f;
        const auto waveLeft = 461.0f + a / 2.0f, waveRight = waveLeft + a;
        const auto waveBand = juce::Rectangle<float> (waveLeft - 2.0f, 46.0f, a + 4.0f, 12.0f).getSmallestIntegerContainer();

        auto isNameBlue = [] (Colour c) { return c.getBlue() >= 0xC0 && c.getBlue() - c.getRed() >= 0x50; };
        auto isLightText = [] (Colour c) { return juce::jmin (c.getRed(), c.getGreen(), c.getBlue()) >= 0xC0; };

        int nameLeft = width, nameRight = -1, waveMin = width, waveMax = -1, blueOutside = 0, greyOutside = 0;
        int greyLeft = 0, greyRight = 0, greyMaker = 0;
        for (int y = 19; y < 76; ++y)
            for (int x = 21; x < 21 + hw; ++x)
            {
                const auto c = picture.getPixelAt (x, y);
                if (isNameBlue (c))
                {
                    if (nameBox.contains (x, y))
                    {
                        nameLeft = juce::jmin (nameLeft, x);
                        nameRight = juce::jmax (nameRight, x);
                    }
                    else if (waveBand.contains (x, y))
                    {
                        waveMin = juce::jmin (waveMin, x);
                        waveMax = juce::jmax (waveMax, x);
                    }
                    else
                        ++blueOutside;
                }
                if (isLightText (c))
                {
                    if (leftSubtitle.contains (x, y))
                        ++greyLeft;
                    else if (rightSubtitle.contains (x, y))
                        ++greyRight;
                    else if (makerBox.contains (x, y))
                        ++greyMaker;
                    else
                        ++greyOutside;
                }
            }

        ASSERT_GE (nameRight, nameLeft) << "no name drawn";
        EXPECT_NEAR ((nameLeft + nameRight + 1) / 2.0, 441 + tw / 2.0, 3.0);
        EXPECT_EQ (blueOutside, 0);
        EXPECT_NEAR (waveMin, waveLeft, 2.0);
        EXPECT_NEAR (waveMax + 1, waveRight, 2.0);
        EXPECT_GT (greyLeft, 50);
        EXPECT_GT (greyRight, 50);
        EXPECT_GT (greyMaker, 30);
        EXPECT_EQ (greyOutside, 0);
        closeEditor();
    }
}

//==============================================================================
// Panels: a light body shaded from top to bottom, a dark title strip with the title
// centred in it, screws in the corners; the display slots get no panel.
TEST_F (EditorPainting, PanelsHaveBodyTitleAndScrews)
{
    auto& e = openAt (designW, designH);
    const auto picture = paintEditor (e, true);

    struct Case
    {
        int slot;
        const char* title;
    };
    for (const auto& c : { Case { 0, "OSC 1" }, Case { 17, "VELOCITY / OUTPUT" }, Case { 25, "SPECTRUM" } })
    {
        SCOPED_TRACE (c.title);
        const auto r = A::sectionBounds (e)[(size_t) c.slot];

        // Body, away from its edges, anywhere a control would sit.
        const int bodyY = r.getCentreY();
        const auto t = (float) (bodyY - r.getY()) / (float) r.getHeight();
        const auto body = Colour (0xFFE4E8EC).interpolatedWith (Colour (0xFFA0A5AA), t);
        EXPECT_TRUE (near (picture.getPixelAt (r.getCentreX(), bodyY), body, 3))
            << describe (picture.getPixelAt (r.getCentreX(), bodyY)) << " expected " << describe (body);

        // The title's light pixels lie in the strip, centred on the panel.
        int left = r.getRight(), right = -1;
        for (int y = r.getY() + 2; y < r.getY() + 16; ++y)
            for (int x = r.getX() + 12; x < r.getRight() - 12; ++x)
                if (juce::jmin (picture.getPixelAt (x, y).getRed(), picture.getPixelAt (x, y).getBlue()) >= 0xC8)
                {
                    left = juce::jmin (left, x);
                    right = juce::jmax (right, x);
                }
        ASSERT_GT (right, left) << "no title drawn";
        EXPECT_NEAR ((left + right + 1) / 2.0, r.getX() + r.getWidth() / 2.0, 2.0);
        const auto width = ombrel::editorFont (13.0f).getStringWidth (c.title);
        EXPECT_NEAR (right + 1 - left, width, 4);

        // The strip is dark beside the title.
        EXPECT_LT (picture.getPixelAt (r.getX() + 16, r.getY() + 9).getBrightness(), 0.35f);

        // Four screws 6.5 across, inset 4: each head's lower half is darker than the body.
        for (const auto corner : { juce::Point<float> (r.getX() + 4.0f, r.getY() + 4.0f),
                                   juce::Point<float> (r.getRight() - 10.5f, r.getY() + 4.0f),
                                   juce::Point<float> (r.getX() + 4.0f, r.getBottom() - 10.5f),
                                   juce::Point<float> (r.getRight() - 10.5f, r.getBottom() - 10.5f) })
        {
            const auto head = picture.getPixelAt ((int) (corner.x + 3.25f), (int) (corner.y + 4.5f));
            EXPECT_LT (head.getBrightness(), 0.5f) << corner.toString() << " " << describe (head);
        }
    }

    // The display slots carry no panel: the background shows through.
    for (const size_t slot : { 21u, 22u, 23u, 24u })
    {
        const auto r = A::sectionBounds (e)[slot];
        EXPECT_LT (picture.getPixelAt (r.getCentreX(), r.getCentreY()).getBrightness(), 0.35f) << slot;
    }
}

//==============================================================================
// Each LED follows the processor's setting, not the toggle state of its button: the
// toggles are set to the opposite before painting. The dot's lamp is the LED's
// colour when lit and dark grey otherwise.
TEST_F (EditorPainting, LedsFollowTheProcessorNotTheButtons)
{
    enum Place { leftOf, rightOf, above, below };
    struct Led
    {
        juce::Button& (*button) (OmbrelAudioProcessorEditor&);
        Place place;
        bool lit;
        juce::uint32 colour;
    };
    struct Case
    {
        const char* name;
        std::function<void (OmbrelAudioProcessor&)> set;
        std::vector<Led> leds;
    };

    using E = OmbrelAudioProcessorEditor;
    auto lp = [] (E& e) -> juce::Button& { return A::lpButton (e); };
    auto bp = [] (E& e) -> juce::Button& { return A::bpButton (e); };
    auto hp = [] (E& e) -> juce::Button& { return A::hpButton (e); };
    auto svf = [] (E& e) -> juce::Button& { return A::svfButton (e); };
    auto ladder = [] (E& e) -> juce::Button& { return A::ladderButton (e); };
    auto db12 = [] (E& e) -> juce::Button& { return A::slope12Button (e); };
    auto db24 = [] (E& e) -> juce::Button& { return A::slope24Button (e); };
    auto bypass = [] (E& e) -> juce::Button& { return A::bypassButton (e); };
    auto mono = [] (E& e) -> juce::Button& { return A::monoButton (e); };
    auto pwm = [] (E& e) -> juce::Button& { return A::pwmButton (e); };
    auto lfo1Pitch = [] (E& e) -> juce::Button& { return A::lfo1PitchButton (e); };
    auto lfo1Pwm = [] (E& e) -> juce::Button& { return A::lfo1PwmButton (e); };
    auto lfo1Cutoff = [] (E& e) -> juce::Button& { return A::lfo1CutoffButton (e); };
    auto lfo1Reso = [] (E& e) -> juce::Button& { return A::lfo1ResoButton (e); };
    auto lfo2Pwm = [] (E& e) -> juce::Button& { return A::lfo2PwmButton (e); };
    auto lfo2Reso = [] (E& e) -> juce::Button& { return A::lfo2ResoButton (e); };

    constexpr juce::uint32 green = 0xFF3CDC78, red = 0xFFFF4646, blue = 0xFF78B4FF, violet = 0xFFDC8CFF;
    const std::vector<Case> cases = {
        { "ladder lights LP and Ladder whatever mode and slope hold",
          [] (OmbrelAudioProcessor& p) { p.setFilterModel (1); p.setFilterMode (2); p.setFilterSlope (1); },
          { { lp, leftOf, true, green }, { hp, leftOf, false, green }, { ladder, above, true, violet },
            { svf, below, false, blue }, { db24, rightOf, false, green } } },
        { "state-variable filter: mode, model and slope",
          [] (OmbrelAudioProcessor& p) { p.setFilterModel (0); p.setFilterMode (2); p.setFilterSlope (1); },
          { { lp, leftOf, false, green }, { bp, leftOf, false, green }, { hp, leftOf, true, green },
            { svf, below, true, blue }, { ladder, above, false, violet }, { db12, rightOf, false, green },
            { db24, rightOf, true, green } } },
        { "bypass, mono and pulse-width modulation on",
          [] (OmbrelAudioProcessor& p) { p.setFilterBypass (true); p.setMonoMode (true); p.setPwmEnabled (true); },
          { { bypass, below, true, red }, { mono, below, true, green }, { pwm, below, true, green } } },
        { "bypass, mono and pulse-width modulation off",
          [] (OmbrelAudioProcessor& p) { p.setFilterBypass (false); p.setMonoMode (false); p.setPwmEnabled (false); },
          { { bypass, below, false, red }, { mono, below, false, green }, { pwm, below, false, green } } },
        { "LFO target masks 5 and 10",
          [] (OmbrelAudioProcessor& p) { p.setLfoTarget (5); p.setLfo2Target (10); },
          { { lfo1Pitch, below, true, green }, { lfo1Pwm, below, false, green }, { lfo1Cutoff, below, true, green },
            { lfo1Reso, below, false, green }, { lfo2Pwm, below, true, green }, { lfo2Reso, below, true, green } } },
    };

    auto& e = openAt (designW, designH);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        c.set (*processor);
        for (const auto& led : c.leds)
            led.button (e).setToggleState (! led.lit, juce::dontSendNotification);

        for (const bool cached : { true, false })
        {
            const auto picture = paintEditor (e, cached);
            for (const auto& led : c.leds)
            {
                // The dot's centre at the design size, where the LEDs above and below
                // sit 7 from the button; the sample lies in the lamp, clear of the
                // highlight.
                const auto b = led.button (e).getBounds();
                const auto centre = led.place == leftOf    ? juce::Point<int> (b.getX() - 10, b.getCentreY())
                                  : led.place == rightOf ? juce::Point<int> (b.getRight() + 10, b.getCentreY())
                                  : led.place == above   ? juce::Point<int> (b.getCentreX(), b.getY() - 7)
                                                         : juce::Point<int> (b.getCentreX(), b.getBottom() + 7);
                const auto lamp = picture.getPixelAt (centre.x, centre.y + 2);
                const auto expected = led.lit ? Colour (led.colour) : Colour (0xFF2D3236);
                EXPECT_TRUE (near (lamp, expected, 2))
                    << led.button (e).getName() << " at " << b.toString() << (cached ? " cached" : " uncached")
                    << ": " << describe (lamp) << " expected " << describe (expected);
            }
        }
    }
}

// A lit filter button glows around its edges; an unlit one does not.
TEST_F (EditorPainting, GlowMarksOnlyTheLitFilterButtons)
{
    auto& e = openAt (designW, designH);
    const auto lpLeft = juce::Point<int> (1334, 343), bpLeft = juce::Point<int> (1334, 371);

    processor->setFilterMode (0);
    const auto lpLit = paintEditor (e, true);
    processor->setFilterMode (1);
    const auto bpLit = paintEditor (e, true);

    auto greenness = [] (const Image& image, juce::Point<int> p)
    {
        const auto c = image.getPixelAt (p.x, p.y);
        return c.getGreen() - (c.getRed() + c.getBlue()) / 2;
    };
    EXPECT_GT (greenness (lpLit, lpLeft), greenness (bpLit, lpLeft) + 8);
    EXPECT_GT (greenness (bpLit, bpLeft), greenness (lpLit, bpLeft) + 8);
}

//==============================================================================
// Eleven ticks around a knob from seven o'clock clockwise to five o'clock: one
// straight up, one at the start of the range, none at the bottom.
TEST_F (EditorPainting, KnobScaleTicksSurroundTheKnob)
{
    auto& e = openAt (designW, designH);
    const auto withScale = paintEditor (e, true);
    auto& attack = A::attackSlider (e);
    const auto bounds = attack.getBounds();
    attack.setBounds ({});
    const auto withoutScale = paintEditor (e, true);
    attack.setBounds (bounds);

    // The "Attack" knob at 188, 329, 68 x 64: centre (222, 348), radius 14.7; the ticks
    // run from 16.7 to 22.7 from the centre.
    auto pointAt = [] (float angle, float distance) { return pixelAt (222.0f, 348.0f, angle, distance); };
    auto darkening = [&] (juce::Point<int> p)
    {
        return withoutScale.getPixelAt (p.x, p.y).getBrightness() - withScale.getPixelAt (p.x, p.y).getBrightness();
    };

    EXPECT_GT (darkening ({ 222, 328 }), 0.15f); // straight up: (222, 325.3) to (222, 331.3)
    EXPECT_GT (darkening (pointAt (1.2f * pi, 19.7f)), 0.1f);
    EXPECT_FLOAT_EQ (darkening (pointAt (pi, 19.7f)), 0.0f);
    EXPECT_FLOAT_EQ (darkening ({ 222, 348 }), 0.0f);
}

//==============================================================================
// The blitted geometry layer gives the picture that direct drawing gives, pixel for
// pixel: into either pixel format, at the smallest size, under a host's scale, and
// when a knob's scale meets an LED (where the scale must stay above the LED).
TEST_F (EditorPainting, CachedPaintEqualsDirectPaint)
{
    struct Case
    {
        const char* name;
        int width, height;
        Image::PixelFormat format;
        float scale;
        bool knobOverLed;
    };
    for (const auto& c : { Case { "design size", 2060, 680, Image::ARGB, 1.0f, false },
                           Case { "design size into RGB", 2060, 680, Image::RGB, 1.0f, false },
                           Case { "smallest size", 1818, 600, Image::ARGB, 1.0f, false },
                           Case { "host scale 2", 2060, 680, Image::ARGB, 2.0f, false },
                           Case { "host scale 1.5 into RGB", 1818, 600, Image::RGB, 1.5f, false },
                           Case { "knob scale over an LED", 2060, 680, Image::ARGB, 1.0f, true } })
    {
        SCOPED_TRACE (c.name);
        auto& e = openAt (c.width, c.height);
        if (c.knobOverLed)
            A::driveSlider (e).setTopLeftPosition (1570, 329); // its ticks cross the "12 dB" LED
        processor->setFilterModel (0);
        processor->setFilterSlope (0);
        processor->setFilterBypass (true);

        const auto cached = paintEditor (e, true, c.format, c.scale);
        EXPECT_EQ (firstDifference (cached, paintEditor (e, false, c.format, c.scale)), "");
        EXPECT_EQ (A::paintingLayer (e).getWidth(), cached.getWidth());
        EXPECT_EQ (A::paintingLayer (e).getHeight(), cached.getHeight());
        EXPECT_EQ (A::paintingLayerHoldsKnobScales (e), ! c.knobOverLed);
        closeEditor();
    }
}

// The layer is drawn once per geometry: repaints reuse it, and a new size, a moved
// section or a moved knob make it anew; settings changes repaint the lights only.
TEST_F (EditorPainting, LayerFollowsGeometryChanges)
{
    auto& e = openAt (designW, designH);
    auto expectSameAsDirect = [&] (const char* step, bool layerKept)
    {
        SCOPED_TRACE (step);

        // A mark in the corner of the current layer shows through only if the paint
        // blits that same layer again.
        const auto mark = Colour (0xFFFF00FF);
        auto layer = A::paintingLayer (e);
        const auto original = layer.isValid() ? layer.getPixelAt (0, 0) : Colour();
        if (layer.isValid())
            layer.setPixelAt (0, 0, mark);
        EXPECT_EQ (paintEditor (e, true).getPixelAt (0, 0) == mark, layerKept);
        if (layer.isValid())
            layer.setPixelAt (0, 0, original);

        EXPECT_EQ (firstDifference (paintEditor (e, true), paintEditor (e, false)), "");
    };

    expectSameAsDirect ("first paint", false);
    expectSameAsDirect ("repaint", true);
    processor->setFilterModel (1);
    processor->setLfoTarget (15);
    expectSameAsDirect ("settings changed", true);
    A::sectionBounds (e)[0].translate (0, 10);
    expectSameAsDirect ("section moved", false);
    A::cutoffSlider (e).setTopLeftPosition (980, 329);
    expectSameAsDirect ("knob moved", false);
    e.setSize (1818, 600);
    expectSameAsDirect ("resized", false);
    expectSameAsDirect ("repaint after resize", true);
}

//==============================================================================
// The live displays paint their part of the window alone, over the geometry layer
// they take from the window: nothing else of the window's own picture (no LED, no
// glow, no knob scale) may reach them, whatever lights are lit, at any size.
TEST_F (EditorPainting, DisplaysLieWhereOnlyTheLayerReaches)
{
    const std::function<void (OmbrelAudioProcessor&)> lightSettings[] = {
        [] (OmbrelAudioProcessor& p)
        {
            p.setFilterModel (0);
            p.setFilterMode (1);
            p.setFilterSlope (1);
            p.setFilterBypass (true);
            p.setMonoMode (true);
            p.setPwmEnabled (true);
            p.setLfoTarget (15);
            p.setLfo2Target (15);
        },
        [] (OmbrelAudioProcessor& p) { p.setFilterModel (1); },
    };
    for (const auto& [width, height] : { std::pair { 2060, 680 }, std::pair { 1960, 647 }, std::pair { 1818, 600 } })
    {
        auto& e = openAt (width, height);
        for (const auto& set : lightSettings)
        {
            set (*processor);
            const auto picture = paintEditor (e, true);
            for (const juce::Component* display : { (const juce::Component*) &A::filterDisplay (e),
                                                    (const juce::Component*) &A::noteDisplay (e),
                                                    (const juce::Component*) &A::adsrDisplay (e),
                                                    (const juce::Component*) &A::lfoDisplay (e) })
            {
                const auto area = display->getBounds();
                EXPECT_EQ (firstDifference (picture.getClippedImage (area), A::paintingLayer (e).getClippedImage (area)),
                           "")
                    << width << " x " << height << ", display at " << area.toString();
            }
        }
        closeEditor();
    }
}

//==============================================================================
// Painting puts the "PWM" toggle in step with the setting, as after a host restore
// that bypassed the toggle.
TEST_F (EditorPainting, PaintSyncsThePwmToggle)
{
    auto& e = openAt (designW, designH);
    for (const bool cached : { true, false })
        for (const bool enabled : { true, false })
        {
            processor->setPwmEnabled (enabled);
            A::pwmButton (e).setToggleState (! enabled, juce::dontSendNotification);
            paintEditor (e, cached);
            EXPECT_EQ (A::pwmButton (e).getToggleState(), enabled) << (cached ? "cached" : "uncached");
            EXPECT_EQ (processor->getPwmEnabled(), enabled);
        }
}
} // namespace
