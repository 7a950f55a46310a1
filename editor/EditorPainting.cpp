/*
 * Paints the editor window and decides how much of that picture can be cached. On a context that
 * maps to whole device pixels, paint copies out a layer holding the background, header plate,
 * panels and, when no light can overlap them, the knob scales; it then draws the status lights and
 * any remaining scales on top. On any other context, paintUncached draws everything directly. Two
 * static tables, walked by forEachScaledKnob and forEachStatusLight, fix the drawing order, the
 * geometry the cache compares and each light's bit in the uint32 lit masks. repaintStatusLights
 * and paintBackdrop let other code invalidate parts of this picture or reuse it.
 */
#include "editor/OmbrelAudioProcessorEditor.h"

#include "editor/EditorFonts.h"

#include <cmath>
#include <iterator>

// The window's own picture: brushed-metal background, header plate, titled panels with
// screws, status LEDs and glows beside the filter, mono, LFO-target and "PWM" buttons,
// and a scale of eleven ticks around each knob. The controls paint themselves on top.

namespace
{
using juce::Colour;

// Used for the knob tick angles and the phase of the header's wave.
constexpr float pi = juce::MathConstants<float>::pi;

// Below the lower bound gives the lower bound, otherwise limited to the upper bound.
float clampTo (float value, float lo, float hi) noexcept { return value < lo ? lo : juce::jmin (value, hi); }

// The side of the button the LED dot sits on; leftOf and rightOf use fixed sizes, while above and
// below use LedSizes.
enum class LedPlace { leftOf, rightOf, above, below };

// Packed ARGB colours as stored in StatusLight; a lit lamp and its halo are drawn in one of these.
constexpr juce::uint32 ledGreen = 0xFF3CDC78;
constexpr juce::uint32 ledRed = 0xFFFF4646;
constexpr juce::uint32 ledBlue = 0xFF78B4FF;
constexpr juce::uint32 ledViolet = 0xFFDC8CFF;

// The size-dependent measures of the LEDs above and below a button.
struct LedSizes
{
    // Example at s = 1: distance 7, base 10, lamp 7, halo 14, highlight 2.4, the same sizes a side
    // LED always uses. At s = 0.5 the lower bounds take over, giving 4, 8, 5.5, 11 and 2. Above s
    // = 1 only distance keeps growing, up to 10.
    explicit LedSizes (float s) noexcept
        : distance (clampTo (s * 7.0f, 4.0f, 10.0f)),
          base (clampTo (s * 10.0f, 8.0f, 10.0f)),
          lamp (clampTo (s * 7.0f, 5.5f, 7.0f)),
          halo (clampTo (s * 14.0f, 11.0f, 14.0f)),
          highlight (clampTo (s * 2.4f, 2.0f, 2.4f))
    {
    }

    // distance runs from the button's edge to the dot's centre; base, lamp, halo and highlight are
    // diameters.
    float distance, base, lamp, halo, highlight;
};

// Where the dot of an LED sits and how large its parts are.
struct LedDot
{
    // cx, cy is the centre; highlightX, highlightY is the top-left corner of the highlight's
    // bounding square, not its centre.
    float cx, cy, base, lamp, halo, highlightX, highlightY, highlight;
};

// s is the window's uniform scale, and only the above and below places read it. Example: a 40 by
// 20 button at (100, 50), placed below, at s = 1 gives cx = 120 and cy = 50 + 20 + 7 = 77.
LedDot ledDotFor (LedPlace place, juce::Rectangle<int> button, float s) noexcept
{
    const auto x = (float) button.getX(), y = (float) button.getY();
    const auto w = (float) button.getWidth(), h = (float) button.getHeight();

    // Beside a button the dot keeps its size; above and below it follows the window.
    if (place == LedPlace::leftOf || place == LedPlace::rightOf)
    {
        // Ten pixels out from the button's left or right edge, vertically centred on it.
        const auto cx = place == LedPlace::leftOf ? x - 10.0f : x + w + 10.0f;
        const auto cy = y + h / 2.0f;
        // A highlight corner at (cx - 2, cy - 2.4) puts the 2.4-pixel disc up and to the left of
        // the lamp's centre.
        return { cx, cy, 10.0f, 7.0f, 14.0f, cx - 2.0f, cy - 2.4f, 2.4f };
    }

    const LedSizes sizes (s);
    const auto cx = x + w / 2.0f;
    if (place == LedPlace::above)
    {
        // Above the button, the highlight is centred on the dot.
        const auto cy = y - sizes.distance;
        return { cx, cy, sizes.base, sizes.lamp, sizes.halo,
                 cx - sizes.highlight / 2.0f, cy - sizes.highlight / 2.0f, sizes.highlight };
    }
    // Below the button, the highlight sits up and left of centre: with highlight 2.4 its corner is
    // at (cx - 1.99, cy - 2.4).
    const auto cy = y + h + sizes.distance;
    return { cx, cy, sizes.base, sizes.lamp, sizes.halo,
             cx - 0.83f * sizes.highlight, cy - sizes.highlight, sizes.highlight };
}

// Layers from the back: a dark base disc, then the lamp, dim grey when unlit. Only when lit comes
// a translucent halo, always wider than the base, and last a white highlight. The halo is drawn
// over the lamp, so it tints both the lamp and a ring of panel around it.
void drawLedDot (juce::Graphics& g, const LedDot& dot, bool lit, Colour colour)
{
    auto ellipse = [&] (float diameter)
    {
        g.fillEllipse (dot.cx - diameter / 2.0f, dot.cy - diameter / 2.0f, diameter, diameter);
    };

    g.setColour (Colour (0xFF141618));
    ellipse (dot.base);
    g.setColour (lit ? colour : Colour (0xFF2D3236));
    ellipse (dot.lamp);
    if (lit)
    {
        g.setColour (colour.withAlpha ((juce::uint8) 0x38));
        ellipse (dot.halo);
    }
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x59));
    g.fillEllipse (dot.highlightX, dot.highlightY, dot.highlight, dot.highlight);
}

// The tick ring of a knob: centre, radius and the measures the ticks are drawn with.
struct KnobScale
{
    // s is kept so drawKnobScale sizes the ticks with the same scale the centre and radius came
    // from.
    float cx, cy, radius, s;
};

// Leaves 6s on each side, plus 14s (at most the whole height) and 8s below, then centres the ring
// 6s above the middle of what remains. Example: a 60 by 80 knob at (0, 0) with s = 1 gives wk =
// 48, hk = 58, centre (30, 27) and radius 16.8. Bounds too small for these margins give radius 0.
KnobScale knobScaleFor (juce::Rectangle<int> knob, float s) noexcept
{
    const auto w = (float) knob.getWidth(), h = (float) knob.getHeight();
    const auto wk = juce::jmax (w - 12.0f * s, 0.0f);
    const auto hk = juce::jmax (h - juce::jmin (h, 14.0f * s) - 8.0f * s, 0.0f);
    return { (float) knob.getX() + 6.0f * s + wk / 2.0f,
             (float) knob.getY() + 4.0f * s + hk / 2.0f - 6.0f * s,
             0.35f * juce::jmin (hk, wk), s };
}

// The pixels an anti-aliased drawing of `area` may touch.
juce::Rectangle<float> touchedBy (juce::Rectangle<float> area) noexcept { return area.expanded (1.0f); }

// The pixels an LED dot and a button's glow may touch.
juce::Rectangle<float> ledDotReach (const LedDot& dot) noexcept
{
    // Whichever of base or halo is wider bounds the dot lit or unlit, so one area serves both
    // states.
    const auto reach = juce::jmax (dot.base, dot.halo) / 2.0f;
    return touchedBy ({ dot.cx - reach, dot.cy - reach, 2.0f * reach, 2.0f * reach });
}

juce::Rectangle<float> glowReach (juce::Rectangle<int> button) noexcept
{
    // Matches drawActiveGlow's outline, which starts 5.5 left of and 4.5 above the button; its 1.5
    // stroke adds another 0.75, giving 6.25 and 5.25.
    return touchedBy (button.toFloat().expanded (6.25f, 5.25f));
}

// The pixels the ticks of a knob's scale may touch.
juce::Rectangle<float> knobScaleReach (juce::Rectangle<int> knob, float s) noexcept
{
    const auto scale = knobScaleFor (knob, s);
    // The outer end of a tick plus half its line width. Example with the 60 by 80 knob at s = 1:
    // 16.8 + 8 + 0.5 = 25.3 around (30, 27).
    const auto reach = scale.radius + 8.0f * s + clampTo (s, 0.8f, 1.6f) / 2.0f;
    return touchedBy ({ scale.cx - reach, scale.cy - reach, 2.0f * reach, 2.0f * reach });
}

bool clipReaches (juce::Graphics& g, juce::Rectangle<float> area)
{
    // Rounds outward to whole pixels, so a partly covered edge pixel still counts as reached.
    return g.clipRegionIntersects (area.getSmallestIntegerContainer());
}

// A button with a status LED: the LED's place and colour, whether a lit button also
// glows, and when the settings light it.
using Editor = OmbrelAudioProcessorEditor;
// button is a pointer to member, resolved against the editor at visit time, so one static table
// serves every editor. glows decides whether drawActiveGlow runs for the light, and lit reads the
// processor's current settings.
struct StatusLight
{
    juce::TextButton Editor::*button;
    LedPlace place;
    juce::uint32 colour;
    bool glows;
    bool (*lit) (const OmbrelAudioProcessor&);
};

// When the settings light each LED. The ladder filter has its own response: its
// "LP" is lit whatever the mode, and no mode or slope of the state-variable filter.
using Settings = const OmbrelAudioProcessor&;
// Filter model 1 is taken as the ladder and 0 as the state-variable filter; any other value lights
// neither model LED.
bool ladderModel (Settings p) { return p.getFilterModel() == 1; }
bool svfModel (Settings p) { return p.getFilterModel() == 0; }
template <int mode> bool filterModeLit (Settings p)
{
    // Mode 0 is lit for the ladder whatever its mode; modes 1 and 2 are lit only when the model is
    // not the ladder. Example: the ladder with mode 2 lights LP only.
    return mode == 0 ? ladderModel (p) || p.getFilterMode() == 0 : ! ladderModel (p) && p.getFilterMode() == mode;
}
// The slope LEDs need the model to be exactly 0, so with the ladder neither slope is lit.
template <int slope> bool filterSlopeLit (Settings p) { return svfModel (p) && p.getFilterSlope() == slope; }
bool bypassLit (Settings p) { return p.getFilterBypass(); }
bool monoLit (Settings p) { return p.getMonoMode(); }
// Each target is one bit of the mask (1, 2, 4, 8), so several targets can be lit at once. Example:
// a target of 5 lights the pitch and cutoff LEDs.
template <int bit> bool lfo1TargetLit (Settings p) { return (p.getLfoTarget() & bit) != 0; }
template <int bit> bool lfo2TargetLit (Settings p) { return (p.getLfo2Target() & bit) != 0; }
bool pwmLit (Settings p) { return p.getPwmEnabled(); }
} // namespace

//==============================================================================
// The knobs that carry a scale, in drawing order.
template <typename Visitor>
void OmbrelAudioProcessorEditor::forEachScaledKnob (Visitor&& visit) const
{
    // This order is both the drawing order and the order of the knobs' bounds inside
    // PaintingGeometry, so reordering the list changes both.
    static constexpr juce::Slider Editor::*knobs[] = {
        &Editor::oscMixSlider, &Editor::osc1PitchSlider, &Editor::osc2DetuneSlider, &Editor::glideSlider,
        &Editor::attackSlider, &Editor::decaySlider, &Editor::sustainSlider, &Editor::releaseSlider,
        &Editor::whiteNoiseSlider, &Editor::pinkNoiseSlider, &Editor::noiseColorSlider, &Editor::noiseFilterSlider,
        &Editor::cutoffSlider, &Editor::resonanceSlider, &Editor::filterEnvSlider, &Editor::driveSlider,
        &Editor::keyTrackSlider, &Editor::velocityToAmpSlider, &Editor::velocityToFilterSlider, &Editor::gainSlider,
        &Editor::lfo1RateSlider, &Editor::lfo1DepthSlider, &Editor::lfo2RateSlider, &Editor::lfo2DepthSlider,
        &Editor::pulseWidthSlider, &Editor::unisonSpreadSlider,
        &Editor::chorusRateSlider, &Editor::chorusDepthSlider, &Editor::chorusMixSlider,
        &Editor::delayTimeSlider, &Editor::delayFeedbackSlider, &Editor::delayMixSlider,
        &Editor::reverbSizeSlider, &Editor::reverbDampSlider, &Editor::reverbMixSlider
    };
    // Keeps this table in step with numScaledKnobs, which the size of PaintingGeometry depends on.
    static_assert (std::size (knobs) == numScaledKnobs, "one entry per knob with a scale");

    for (const auto knob : knobs)
        visit (this->*knob);
}

// The buttons with a status LED, in drawing order: visits each light's index, its
// button and its description.
template <typename Visitor>
void OmbrelAudioProcessorEditor::forEachStatusLight (Visitor&& visit) const
{
    // A light's index in this table is its bit in the uint32 masks used by statusLightStates,
    // repaintStatusLights and paintStatusLights. The table must therefore stay within 32 entries,
    // and reordering it moves the bits.
    static constexpr StatusLight lights[] = {
        { &Editor::lpButton, LedPlace::leftOf, ledGreen, true, filterModeLit<0> },
        { &Editor::bpButton, LedPlace::leftOf, ledGreen, true, filterModeLit<1> },
        { &Editor::hpButton, LedPlace::leftOf, ledGreen, true, filterModeLit<2> },
        { &Editor::bypassButton, LedPlace::below, ledRed, true, bypassLit },
        { &Editor::svfButton, LedPlace::below, ledBlue, true, svfModel },
        { &Editor::ladderButton, LedPlace::above, ledViolet, true, ladderModel },
        { &Editor::slope12Button, LedPlace::rightOf, ledGreen, true, filterSlopeLit<0> },
        { &Editor::slope24Button, LedPlace::rightOf, ledGreen, true, filterSlopeLit<1> },
        { &Editor::monoButton, LedPlace::below, ledGreen, false, monoLit },
        { &Editor::lfo1PitchButton, LedPlace::below, ledGreen, false, lfo1TargetLit<1> },
        { &Editor::lfo1PwmButton, LedPlace::below, ledGreen, false, lfo1TargetLit<2> },
        { &Editor::lfo1CutoffButton, LedPlace::below, ledGreen, false, lfo1TargetLit<4> },
        { &Editor::lfo1ResoButton, LedPlace::below, ledGreen, false, lfo1TargetLit<8> },
        { &Editor::lfo2PitchButton, LedPlace::below, ledGreen, false, lfo2TargetLit<1> },
        { &Editor::lfo2PwmButton, LedPlace::below, ledGreen, false, lfo2TargetLit<2> },
        { &Editor::lfo2CutoffButton, LedPlace::below, ledGreen, false, lfo2TargetLit<4> },
        { &Editor::lfo2ResoButton, LedPlace::below, ledGreen, false, lfo2TargetLit<8> },
        { &Editor::pwmButton, LedPlace::below, ledGreen, false, pwmLit },
    };
    static_assert (std::size (lights) == numStatusLights, "one entry per status light");

    for (size_t i = 0; i < std::size (lights); ++i)
        visit (i, static_cast<const juce::Component&> (this->*lights[i].button), lights[i]);
}

juce::uint32 OmbrelAudioProcessorEditor::statusLightStates() const
{
    // Example: with only LP and mono lit, bits 0 and 8 are set, giving 0x101.
    juce::uint32 lit = 0;
    forEachStatusLight ([&] (size_t i, const juce::Component&, const StatusLight& light)
    {
        if (light.lit (audioProcessor))
            lit |= 1u << i;
    });
    return lit;
}

// A light's dot and glow, for the lights whose bit is set.
void OmbrelAudioProcessorEditor::repaintStatusLights (juce::uint32 which)
{
    const auto s = uniformScale();
    forEachStatusLight ([&] (size_t i, const juce::Component& button, const StatusLight& light)
    {
        // A bit that is clear, or a button with empty bounds, adds nothing to the repaint.
        if (((which >> i) & 1u) == 0 || button.getBounds().isEmpty())
            return;
        // The dot's reach covers both its lit and unlit looks, so one area serves a light turning
        // either on or off.
        auto area = ledDotReach (ledDotFor (light.place, button.getBounds(), s));
        if (light.glows)
            area = area.getUnion (glowReach (button.getBounds()));
        repaint (area.getSmallestIntegerContainer());
    });
}

//==============================================================================
void OmbrelAudioProcessorEditor::paint (juce::Graphics& g)
{
    // The layer only serves a context that maps the window onto whole device pixels;
    // any other context is painted directly.
    if (! DeviceLayer::mapsToWholePixels (g, *this))
    {
        paintUncached (g);
        return;
    }

    // Brings the layer up to date with the current geometry and device scale before it is copied
    // out.
    updatePaintingLayer (g.getInternalContext().getPhysicalPixelScaleFactor());
    paintingCache.layer.blit (g);

    // The layer never holds the lights, so they are drawn at every paint; the scales follow so
    // that, where the two meet, the scales end on top.
    paintStatusLights (g);
    if (! paintingCache.holdsKnobScales)
        paintKnobScales (g);
    // Comes last, so the PWM button's toggle matches the setting its LED was just drawn from.
    syncPwmToggleFromProcessor();
}

// The live displays paint their own part of the window, over what the window shows
// there: its geometry layer alone, for no status light or knob scale reaches them.
void OmbrelAudioProcessorEditor::paintBackdrop (juce::Graphics& g, const juce::Component& display)
{
    // Restores the origin and clip on return, leaving the caller's context unchanged.
    const juce::Graphics::ScopedSaveState state (g);
    // Moves the display's context into window coordinates, so the window's picture lands where the
    // display sits; the clip then keeps drawing inside the display's bounds.
    g.setOrigin (-display.getPosition());
    g.reduceClipRegion (display.getBounds());

    if (DeviceLayer::mapsToWholePixels (g, *this))
    {
        updatePaintingLayer (g.getInternalContext().getPhysicalPixelScaleFactor());
        paintingCache.layer.blit (g);
    }
    else
    {
        // Knob scales are passed as true here, whatever the cache currently holds.
        paintGeometryLayer (g, true);
    }
}

void OmbrelAudioProcessorEditor::updatePaintingLayer (float scale)
{
    auto& cache = paintingCache;
    const auto geometry = currentPaintingGeometry();
    // Compares every stored rectangle, so any moved or resized section, knob or light button
    // counts as new geometry.
    const bool newGeometry = cache.geometry != geometry;
    if (newGeometry)
    {
        cache.geometry = geometry;
        // Must be set before the update below, because the painting callback reads holdsKnobScales
        // when it runs.
        cache.holdsKnobScales = knobScalesClearOfStatusLights();
    }
    cache.layer.update (scale, getWidth(), getHeight(), true, newGeometry,
                        [this] (juce::Graphics& layerGraphics)
                        { paintGeometryLayer (layerGraphics, paintingCache.holdsKnobScales); });
}

// The same order as paint's layered path, drawn straight into g: background, header and panels,
// then lights, then scales on top.
void OmbrelAudioProcessorEditor::paintUncached (juce::Graphics& g)
{
    paintBackground (g);
    paintHeader (g);
    paintPanels (g);
    paintStatusLights (g);
    paintKnobScales (g);
    syncPwmToggleFromProcessor();
}

// The content of the cached layer; withKnobScales is true once no light overlaps a scale, and
// always when drawing a display's backdrop.
void OmbrelAudioProcessorEditor::paintGeometryLayer (juce::Graphics& g, bool withKnobScales) const
{
    paintBackground (g);
    paintHeader (g);
    paintPanels (g);
    if (withKnobScales)
        paintKnobScales (g);
}

// A painted "PWM" toggle follows the setting even when the setting changed without
// it (a host state restore); no callback runs.
void OmbrelAudioProcessorEditor::syncPwmToggleFromProcessor()
{
    pwmButton.setToggleState (audioProcessor.getPwmEnabled(), juce::dontSendNotification);
}

OmbrelAudioProcessorEditor::PaintingGeometry OmbrelAudioProcessorEditor::currentPaintingGeometry() const
{
    // Filled in a fixed order: the window bounds, each section, each scaled knob, then each status
    // light's button.
    PaintingGeometry geometry;
    size_t i = 0;
    geometry[i++] = getLocalBounds();
    for (const auto& section : sectionBounds)
        geometry[i++] = section;
    forEachScaledKnob ([&] (const juce::Slider& knob) { geometry[i++] = knob.getBounds(); });
    forEachStatusLight ([&] (size_t, const juce::Component& button, const StatusLight&)
                        { geometry[i++] = button.getBounds(); });
    // Fires in debug builds if the two tables, sectionBounds and the size of PaintingGeometry
    // drift apart.
    jassert (i == geometry.size());
    return geometry;
}

// The layer holds the knob scales only when no glow or LED can touch a pixel of them:
// the scales are drawn after the lights, so where the two meet the scales must be
// drawn over the lights at every paint.
bool OmbrelAudioProcessorEditor::knobScalesClearOfStatusLights() const
{
    const auto s = uniformScale();
    // Each light adds its dot and, if it glows, its glow, so twice the light count is always room
    // enough.
    std::array<juce::Rectangle<float>, 2 * numStatusLights> lights;
    size_t numLights = 0;
    forEachStatusLight ([&] (size_t, const juce::Component& button, const StatusLight& light)
    {
        lights[numLights++] = ledDotReach (ledDotFor (light.place, button.getBounds(), s));
        if (light.glows)
            lights[numLights++] = glowReach (button.getBounds());
    });

    bool clear = true;
    forEachScaledKnob ([&] (const juce::Slider& knob)
    {
        // A knob without bounds draws no scale, so it cannot clash with a light.
        if (knob.getBounds().isEmpty())
            return;
        const auto ticks = knobScaleReach (knob.getBounds(), s);
        for (size_t i = 0; i < numLights; ++i)
            clear = clear && ! ticks.intersects (lights[i]);
    });
    return clear;
}

//==============================================================================
void OmbrelAudioProcessorEditor::paintBackground (juce::Graphics& g) const
{
    const auto w = getWidth(), h = getHeight();
    const auto wf = (float) w;

    // A vertical gradient over the full height, the base the texture is drawn onto.
    g.setGradientFill (juce::ColourGradient (Colour (0xFF3A4046), 0.0f, 0.0f, Colour (0xFF22262C), 0.0f, (float) h, false));
    g.fillAll();

    // Brushed rows: a fixed pseudo-random shade per row, so every paint draws the same
    // texture.
    for (int y = 0; y < h; ++y)
    {
        // The shade is 0x33 plus a value from 0 to 15 taken from bits 16 to 19 of a product of y,
        // with blue 3 higher and a low alpha. Because it depends on y alone, the cached layer and
        // a direct paint show identical rows.
        const auto c = 0x33u + ((((juce::uint32) y * 0x64E6Du + 0x3039u) >> 16) & 15u);
        g.setColour (Colour::fromRGBA ((juce::uint8) c, (juce::uint8) c, (juce::uint8) (c + 3), 0x1C));
        g.drawLine (0.0f, (float) y, wf, (float) y, 1.0f);
    }

    // Fine rows, every third.
    for (int y = 0; y < h; y += 3)
    {
        // The same scheme with a 0 to 7 offset on a lighter base, drawn on rows 0, 3, 6 and so on
        // over the brushed rows.
        const auto c = ((((juce::uint32) y * 0x343FDu - 0x1613Du) >> 16) & 7u);
        g.setColour (Colour::fromRGBA ((juce::uint8) (c + 0x49), (juce::uint8) (c + 0x49), (juce::uint8) (c + 0x4B), 0x10));
        g.drawLine (0.0f, (float) y, wf, (float) y, 1.0f);
    }

    // Sheen from the upper left.
    g.setGradientFill (juce::ColourGradient (Colour (0x12FFFFFF), 0.16f * wf, 0.0f, Colour (0x00FFFFFF), 0.58f * wf, 0.0f, false));
    // The horizontal gradient gives full sheen left of 16% of the width, fades out by 58%, and
    // adds nothing beyond that.
    g.fillRect (juce::Rectangle<int> (0, 0, w, h));
}

void OmbrelAudioProcessorEditor::paintHeader (juce::Graphics& g) const
{
    // Example: a 1200-wide window gives hw = 1158. Only the plate's width follows the window; the
    // text and emblem positions below are fixed pixel values.
    const auto hw = juce::jmax (getWidth() - 32, 0) - 10;
    const auto hwf = (float) hw;

    // Plate.
    g.setColour (Colour (0x2D000000));
    // A shadow copy of the plate, 1.5 further right and 2 lower than the face drawn next.
    g.fillRoundedRectangle (22.5f, 21.0f, hwf, 56.0f, 7.0f);
    g.setGradientFill (juce::ColourGradient (Colour (0xFF5C6C7E), 0.5f * hwf + 21.0f, 19.0f,
                                             Colour (0xFF3E4C5C), 0.5f * hwf + 21.0f, 75.0f, false));
    // The plate's face, followed by a light line along its top edge and a dark one along its
    // bottom edge.
    g.fillRoundedRectangle (21.0f, 19.0f, hwf, 56.0f, 7.0f);
    g.setColour (Colour (0x32FFFFFF));
    g.drawLine (23.0f, 20.5f, hwf + 19.0f, 20.5f, 1.0f);
    g.setColour (Colour (0x5A000000));
    g.drawLine (23.0f, 73.5f, hwf + 19.0f, 73.5f, 1.0f);
    g.setColour (Colour (0x23FFFFFF));
    // An inner outline, inset one pixel all round.
    g.drawRoundedRectangle (22.0f, 20.0f, (float) juce::jmax (hw - 2, 0), 54.0f, 6.0f, 1.0f);

    // Subtitles, left and right.
    g.setFont (ombrel::editorFont (scaledFontSize (16.0f, 15.0f, 16.0f)));
    g.setColour (Colour (0xFFE6EAEE));
    g.drawText ("Dual Oscillator Voice Synth", juce::Rectangle<float> (111.0f, 19.0f, 320.0f, 56.0f),
                juce::Justification::centredLeft, true);
    g.setColour (Colour (0xFFD6DCE2));
    // The right subtitle's box spans hw - 389 to hw - 69, ending 90 pixels inside the plate's
    // right edge; with hw = 1158 that is 769 to 1089.
    g.drawText ("Analog Inspired Performance Synth", juce::Rectangle<float> (hwf - 389.0f, 19.0f, 320.0f, 56.0f),
                juce::Justification::centredRight, true);

    // Name, embossed: light above left, shadow below right, then the face.
    const auto tw = (float) juce::jmax (hw - 840, 0);
    // Draws the same text three times: a light copy one pixel up and left, a shadow copy one down
    // and right, and the face last, in between, so it covers most of both.
    auto embossed = [&] (const juce::String& text, float y, float height, Colour face, Colour light, Colour shadow)
    {
        g.setColour (light);
        g.drawText (text, juce::Rectangle<float> (440.0f, y - 1.0f, tw, height), juce::Justification::centred, true);
        g.setColour (shadow);
        g.drawText (text, juce::Rectangle<float> (442.0f, y + 1.0f, tw, height), juce::Justification::centred, true);
        g.setColour (face);
        g.drawText (text, juce::Rectangle<float> (441.0f, y, tw, height), juce::Justification::centred, true);
    };
    g.setFont (ombrel::editorFont (scaledFontSize (28.0f, 20.0f, 28.0f)));
    embossed ("Ombrel", 22.0f, 24.0f, Colour (0xFF6EAAEB), Colour (0x46FFFFFF), Colour (0x6E000000));

    // Wave emblem under the name: one and a half periods of a sine.
    const auto a = juce::jmax (tw - 40.0f, 0.0f) / 2.0f;
    juce::Path wave;
    for (int i = 0; i < 64; ++i)
    {
        // 64 evenly spaced points from t = 0 to t = 1, swinging 3.5 pixels either side of y 52.
        const auto t = (float) i / 63.0f;
        const auto x = 461.0f + a / 2.0f + a * t;
        const auto y = 52.0f + 3.5f * std::sin (3.0f * pi * t);
        if (i == 0)
            wave.startNewSubPath (x, y);
        else
            wave.lineTo (x, y);
    }
    // Light and shadow strokes are offset one pixel either way, as for the embossed text; a
    // thinner face stroke follows.
    const juce::PathStrokeType outline (3.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    g.setColour (Colour (0x46FFFFFF));
    g.strokePath (wave, outline, juce::AffineTransform::translation (-1.0f, -1.0f));
    g.setColour (Colour (0x6E000000));
    g.strokePath (wave, outline, juce::AffineTransform::translation (1.0f, 1.0f));
    g.setColour (Colour (0xFF6EAAEB));
    g.strokePath (wave, juce::PathStrokeType (2.2f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    // Maker line.
    g.setFont (ombrel::editorFont (scaledFontSize (15.0f, 11.0f, 15.0f)));
    embossed ("by Tessaly", 58.0f, 14.0f, Colour (0xFFDCE0E6), Colour (0x3CFFFFFF), Colour (0x64000000));
}

void OmbrelAudioProcessorEditor::paintPanels (juce::Graphics& g) const
{
    // Pairs of section slot and title. Panels are drawn in list order, not slot order, so slot 10
    // is painted after 13 and a later panel covers an earlier one where they overlap. Each slot
    // must be a valid index into sectionBounds.
    static constexpr std::pair<int, const char*> panels[] = {
        { 0, "OSC 1" }, { 1, "OSC 2" }, { 2, "OSC MIX" }, { 3, "UNISON" }, { 4, "VOICE" }, { 5, "PRESET" },
        { 6, "FX" }, { 7, "LFO1 WAVE" }, { 8, "LFO1 RATE / DEPTH" }, { 9, "LFO1 TARGET" }, { 11, "LFO2 WAVE" },
        { 12, "LFO2 RATE / DEPTH" }, { 13, "LFO2 TARGET" }, { 10, "PWM" }, { 14, "AMP ADSR ENV" }, { 15, "NOISE" },
        { 16, "FILTER" }, { 17, "VELOCITY / OUTPUT" }, { 19, "DELAY" }, { 20, "REVERB" }, { 25, "SPECTRUM" }
    };

    for (const auto& [slot, title] : panels)
    {
        const auto section = sectionBounds[(size_t) slot];
        drawSectionPanel (g, section, title);
        drawPanelScrews (g, section);
    }
}

// Only the lights the clip reaches are drawn: a light outside it leaves no pixel in
// it. What was drawn is noted for the refresh tick.
void OmbrelAudioProcessorEditor::paintStatusLights (juce::Graphics& g)
{
    // Recomputed from the processor at each paint rather than read from a stored mask.
    const auto lit = statusLightStates();
    // Adds every bit where the lights about to be drawn differ from shownStatusLights; this
    // function only sets bits in mixedStatusLights, never clears them.
    mixedStatusLights |= lit ^ shownStatusLights;

    // All glows are drawn first and all dots second, so no glow's translucent fill lands on
    // another light's dot.
    forEachStatusLight ([&] (size_t i, const juce::Component& button, const StatusLight& light)
    {
        // drawActiveGlow draws nothing for an unlit light, so an unlit glow area shows only what
        // lies beneath it.
        if (light.glows && clipReaches (g, glowReach (button.getBounds())))
            drawActiveGlow (g, button, ((lit >> i) & 1u) != 0, Colour (light.colour));
    });

    const auto s = uniformScale();
    forEachStatusLight ([&] (size_t i, const juce::Component& button, const StatusLight& light)
    {
        const auto dot = ledDotFor (light.place, button.getBounds(), s);
        if (clipReaches (g, ledDotReach (dot)))
            drawLedDot (g, dot, ((lit >> i) & 1u) != 0, Colour (light.colour));
    });
}

// The chorus knobs have no place in the window, and a knob without bounds gets no
// scale. Only the scales the clip reaches are drawn.
void OmbrelAudioProcessorEditor::paintKnobScales (juce::Graphics& g) const
{
    const auto s = uniformScale();
    forEachScaledKnob ([&] (const juce::Slider& knob)
    {
        // Empty bounds are tested first, because knobScaleFor would still give a centre for a
        // zero-size knob.
        if (! knob.getBounds().isEmpty() && clipReaches (g, knobScaleReach (knob.getBounds(), s)))
            drawKnobScale (g, knob.getBounds());
    });
}

//==============================================================================
void OmbrelAudioProcessorEditor::drawSectionPanel (juce::Graphics& g, juce::Rectangle<int> section,
                                                   const juce::String& title) const
{
    const auto x = (float) section.getX(), y = (float) section.getY();
    const auto w = (float) section.getWidth(), h = (float) section.getHeight();
    // The title strip is 18 pixels high, or the whole panel height when the panel is shorter.
    const auto th = juce::jmin (section.getHeight(), 18);
    const auto thf = (float) th;

    // Shadows.
    g.setColour (Colour (0x37000000));
    // Two shadow copies: a wider one offset 2.5 and 3.5, then a closer one. Both lie under the
    // body drawn next.
    g.fillRoundedRectangle (x + 2.5f, y + 3.5f, w, h, 6.0f);
    g.setColour (Colour (0x19000000));
    g.fillRoundedRectangle (x + 1.0f, y + 1.5f, w, h, 5.5f);

    // Body and outline.
    g.setGradientFill (juce::ColourGradient (Colour (0xFFE4E8EC), x + w / 2.0f, y, Colour (0xFFA0A5AA), x + w / 2.0f, y + h, false));
    g.fillRoundedRectangle (x, y, w, h, 5.5f);
    g.setColour (Colour (0xFF262A2E));
    g.drawRoundedRectangle (x, y, w, h, 5.5f, 1.0f);

    // Bevels: light top and left, dark bottom and right.
    g.setColour (Colour (0x5AFFFFFF));
    g.drawLine (x + 2.0f, y + 1.5f, x + w - 2.0f, y + 1.5f, 1.2f);
    g.setColour (Colour (0x3CFFFFFF));
    g.drawLine (x + 1.5f, y + 2.0f, x + 1.5f, y + h - 2.0f, 1.0f);
    g.setColour (Colour (0x5A000000));
    g.drawLine (x + 2.0f, y + h - 1.5f, x + w - 2.0f, y + h - 1.5f, 1.2f);
    g.setColour (Colour (0x46000000));
    g.drawLine (x + w - 1.5f, y + 2.0f, x + w - 1.5f, y + h - 2.0f, 1.0f);

    // Title strip.
    g.setGradientFill (juce::ColourGradient (Colour (0xFF464E58), x + w / 2.0f, y, Colour (0xFF2E343A), x + w / 2.0f, y + thf, false));
    // The strip is its own rounded rectangle drawn over the body, so its lower corners are rounded
    // as well.
    g.fillRoundedRectangle (x, y, w, thf, 5.0f);
    g.setColour (Colour (0x5A000000));
    g.drawLine (x + 1.0f, y + thf - 1.0f, x + w - 1.0f, y + thf - 1.0f, 1.0f);
    g.setColour (Colour (0x37FFFFFF));
    g.drawLine (x + 1.0f, y + 1.0f, x + w - 1.0f, y + 1.0f, 1.0f);

    g.setColour (Colour (0xFFEEF0F3));
    g.setFont (ombrel::editorFont (13.0f));
    // The title box uses the section's integer position and th; the last argument keeps the text
    // inside it.
    g.drawText (title, juce::Rectangle<int> (section.getX(), section.getY(), section.getWidth(), th),
                juce::Justification::centred, true);

    g.setColour (Colour (0x5A1E2226));
    // A separator one pixel below the strip's bottom edge.
    g.drawLine (x, (float) (section.getY() + th + 1), (float) (section.getX() + section.getWidth()),
                (float) (section.getY() + th + 1), 1.0f);
}

void OmbrelAudioProcessorEditor::drawPanelScrews (juce::Graphics& g, juce::Rectangle<int> section) const
{
    const auto s = uniformScale();
    // Uses the same diameter formula as drawScrew, so the right and bottom screws end exactly
    // inset from the panel's edges. Example at s = 1: d = 6.5 and inset = 4, so on a 200-wide
    // panel the screws start at x + 4 and x + 189.5.
    const auto d = clampTo (s * 6.5f, 5.0f, 9.0f);
    const auto inset = clampTo (s * 4.0f, 3.0f, 6.0f);
    const auto x = (float) section.getX(), y = (float) section.getY();
    const auto w = (float) section.getWidth(), h = (float) section.getHeight();

    drawScrew (g, x + inset, y + inset);
    drawScrew (g, x + w - d - inset, y + inset);
    drawScrew (g, x + inset, y + h - d - inset);
    drawScrew (g, x + w - d - inset, y + h - d - inset);
}

void OmbrelAudioProcessorEditor::drawScrew (juce::Graphics& g, float x, float y) const
{
    const auto s = uniformScale();
    const auto d = clampTo (s * 6.5f, 5.0f, 9.0f);
    // The shadow's offset, between 0.8 and 1.8 pixels.
    const auto off = clampTo (s, 0.8f, 1.8f);
    // Each end of the slot sits 24% of the diameter in from the screw's edge.
    const auto sl = 0.24f * d;

    g.setColour (Colour (0x46000000));
    g.fillEllipse (x + off, y + off, d, d);

    g.setGradientFill (juce::ColourGradient (Colour (0xFF848A91), x + d / 2.0f, y, Colour (0xFF3E444A), x + d / 2.0f, y + d, false));
    g.fillEllipse (x, y, d, d);

    g.setColour (Colour (0x5AFFFFFF));
    // A highlight ring inset by 8% of the diameter.
    g.drawEllipse (x + 0.08f * d, y + 0.08f * d, 0.84f * d, 0.84f * d, clampTo (s, 0.8f, 1.2f));

    // The slot and its highlight just above it.
    g.setColour (Colour (0xB414181C));
    g.drawLine (x + sl, y + d / 2.0f, x + d - sl, y + d / 2.0f, clampTo (s, 0.9f, 1.4f));
    g.setColour (Colour (0x46FFFFFF));
    const auto up = 0.6f * s;
    g.drawLine (x + sl, y + d / 2.0f - up, x + d - sl, y + d / 2.0f - up, clampTo (0.6f * s, 0.5f, 0.9f));
}

void OmbrelAudioProcessorEditor::drawActiveGlow (juce::Graphics& g, const juce::Component& button, bool lit,
                                                 Colour colour) const
{
    // An unlit button gets no glow, so the area keeps whatever the layer or background drew there.
    if (! lit)
        return;

    const auto x = (float) button.getX(), y = (float) button.getY();
    const auto w = (float) button.getWidth(), h = (float) button.getHeight();
    g.setColour (colour.withAlpha ((juce::uint8) 0x24));
    // The fill reaches 4 pixels out at the sides and 3 above and below; the outline reaches 5.5
    // and 4.5. glowReach is derived from these offsets, so changing them means changing it too.
    g.fillRoundedRectangle (x - 4.0f, y - 3.0f, juce::jmax (w + 8.0f, 0.0f), juce::jmax (h + 6.0f, 0.0f), 6.0f);
    g.setColour (colour.withAlpha ((juce::uint8) 0x14));
    g.drawRoundedRectangle (x - 5.5f, y - 4.5f, juce::jmax (w + 11.0f, 0.0f), juce::jmax (h + 9.0f, 0.0f), 7.0f, 1.5f);
}

void OmbrelAudioProcessorEditor::drawKnobScale (juce::Graphics& g, juce::Rectangle<int> knobBounds) const
{
    const auto scale = knobScaleFor (knobBounds, uniformScale());
    const auto s = scale.s;
    // Ticks run radially from 2s to 8s outside the ring's radius; knobScaleReach relies on the
    // same 8s.
    const auto inner = scale.radius + 2.0f * s;
    const auto outer = scale.radius + 8.0f * s;
    const auto thickness = clampTo (s, 0.8f, 1.6f);

    g.setColour (Colour (0xFF373C42));
    for (int i = 0; i <= 10; ++i)
    {
        // Clockwise from twelve o'clock, over the knob's rotary range.
        const auto angle = 1.2f * pi + (float) i * 0.16f * pi;
        const auto sine = std::sin (angle), cosine = std::cos (angle);
        g.drawLine (scale.cx + sine * inner, scale.cy - cosine * inner,
                    scale.cx + sine * outer, scale.cy - cosine * outer, thickness);
    }
}
