/*
 * Paints the editor's four live displays (filter response, note readout, amplitude envelope and
 * the two LFOs) and the glow frame they share. Each display is an opaque component that polls the
 * processor on its own timer through readValues, which replaces non-finite numbers and folds cases
 * that look alike into one value, and it repaints only when shown.update returns true. Every paint
 * goes through paintLayers, which builds three lambdas (fixed underlay, live content, fixed
 * frame), hands them to the LayeredPicture with a key of the display's bounds, the editor's bounds
 * and its scale, and then reports the drawn values to shown.painted. The geometry helpers are
 * static and work only from sizes and values.
 */
#include "editor/OmbrelAudioProcessorEditor.h"

#include <cmath>

#include "editor/EditorFonts.h"

using E = OmbrelAudioProcessorEditor;
namespace Defaults = ombrel::SettingDefaults;

namespace
{
// Used only as the live cutoff's fallback in FilterDisplay::readValues; the set cutoff falls back
// to Defaults::cutoff instead.
constexpr float displayCutoffDefault = 2000.0f; // what the processor shows before its first block

// A value the audio thread left as NaN or infinity is drawn as its default, so one
// bad block never breaks the picture.
float finiteOr (float value, float fallback) noexcept
{
    // Only NaN and infinities are replaced; finite values outside a parameter's range pass through
    // and are clamped, where needed, by the position helpers.
    return std::isfinite (value) ? value : fallback;
}

juce::PathStrokeType curveStroke (float thickness)
{
    // Curved joints and rounded caps for every curve in this file, including the 128-point
    // polylines of the LFO waveforms.
    return juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
}

// A curve drawn as a wide translucent glow with the line on top.
void strokeGlowingCurve (juce::Graphics& g, const juce::Path& curve, juce::Colour glow, float glowThickness,
                         juce::Colour line, float lineThickness)
{
    // The glow goes down first so the thinner line is stroked over its middle.
    g.setColour (glow);
    g.strokePath (curve, curveStroke (glowThickness));
    g.setColour (line);
    g.strokePath (curve, curveStroke (lineThickness));
}

// The accent glow and line of the filter, envelope and first LFO curves.
void strokeAccentCurve (juce::Graphics& g, const juce::Path& curve)
{
    // A 5 px glow under a 2.2 px line; the second LFO calls strokeGlowingCurve directly with its
    // own colours and widths.
    strokeGlowingCurve (g, curve, juce::Colour (0x32BE50FF), 5.0f, juce::Colour (0xFFDC78FF), 2.2f);
}

void fillCircle (juce::Graphics& g, juce::Point<float> centre, float diameter, juce::Colour colour)
{
    g.setColour (colour);
    // The ellipse box starts half a diameter up and left of the centre: centre (50, 20) with
    // diameter 8 fills the box at (46, 16), 8 by 8.
    g.fillEllipse (centre.x - diameter / 2.0f, centre.y - diameter / 2.0f, diameter, diameter);
}

// The dark rounded panel under every display, with its edge lines and outline.
void drawPanel (juce::Graphics& g, int width, int height, juce::Colour outline)
{
    const float w = (float) width, h = (float) height;

    g.setColour (juce::Colour (0x96161A1E));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 6.0f);

    g.setColour (juce::Colour (0x2DFFFFFF));
    g.drawLine (1.5f, 1.0f, w - 1.5f, 1.0f, 1.0f);
    g.drawLine (1.0f, 1.5f, 1.0f, h - 1.5f, 1.0f);
    g.setColour (juce::Colour (0x96000000));
    g.drawLine (1.5f, h - 1.0f, w - 1.5f, h - 1.0f, 1.0f);
    g.drawLine (w - 1.0f, 1.5f, w - 1.0f, h - 1.5f, 1.0f);

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xFF10161C), w / 2.0f, 0.0f, juce::Colour (0xFF04080C),
                                             w / 2.0f, h, false));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 6.0f);

    g.setColour (outline);
    // The outline is inset by half a pixel on each side; jmax keeps its width and height from
    // going negative in a display smaller than 1 px.
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f), 6.0f, 1.0f);
}

// The strip along the top that carries a display's title.
juce::Rectangle<int> titleStrip (int width, int height) noexcept
{
    // 10 px in from each side and 8 px down, at most 14 px tall and never taller than the height
    // less 16: 200 by 100 gives {10, 8, 180, 14}, 200 by 20 gives a strip 4 px tall.
    return { 10, 8, juce::jmax (width - 20, 0), juce::jmin (juce::jmax (height - 16, 0), 14) };
}

void drawGrid (juce::Graphics& g, juce::Rectangle<float> plot)
{
    // Four horizontal lines (i from 0 to 3) split the plot into thirds and five vertical lines
    // into quarters, the plot's own edges included.
    g.setColour (juce::Colour (0x12FFFFFF));
    for (int i = 0; i <= 3; ++i)
    {
        const float y = plot.getY() + (float) i * plot.getHeight() / 3.0f;
        g.drawLine (plot.getX(), y, plot.getRight(), y, 1.0f);
    }
    for (int i = 0; i <= 4; ++i)
    {
        const float x = plot.getX() + (float) i * plot.getWidth() / 4.0f;
        g.drawLine (x, plot.getY(), x, plot.getBottom(), 1.0f);
    }
}

void drawVerticalLine (juce::Graphics& g, float x, juce::Rectangle<float> plot, juce::Colour colour, float thickness)
{
    g.setColour (colour);
    g.drawLine (x, plot.getY(), x, plot.getBottom(), thickness);
}

// 10 px at scale 1, following the window's scale but held between 8.5 and 12.5: at k = 1.5 the 15
// px is clamped to 12.5.
juce::Font titleFont (float k) { return ombrel::editorFont (juce::jlimit (8.5f, 12.5f, 10.0f * k)); }

void drawText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> box, juce::Colour colour,
               juce::Justification justification)
{
    g.setColour (colour);
    // The final true lets JUCE shorten text that does not fit the box with an ellipsis.
    g.drawText (text, box, justification, true);
}
} // namespace

//==============================================================================
E::FilterDisplay::FilterDisplay (OmbrelAudioProcessor& p, E& e) : processor (p), editor (e)
{
    // Opaque is allowed because the underlay starts with the window's backdrop and covers every
    // pixel; the timer polls the processor about 30 times a second.
    setOpaque (true);
    startTimer (33);
}
E::FilterDisplay::~FilterDisplay() { stopTimer(); }
void E::FilterDisplay::timerCallback()
{
    // readValues is polled at every tick, and a repaint is asked for only when shown.update
    // returns true.
    if (shown.update (readValues()))
        repaint();
}

// Modes other than low-pass and band-pass draw the high-pass curve.
E::FilterDisplay::Values E::FilterDisplay::readValues() const noexcept
{
    // Modes 0 and 1 are kept as they are and every other number becomes 2, so two unknown modes
    // never count as a change.
    const int mode = processor.getFilterMode();
    return { mode == 0 || mode == 1 ? mode : 2,
             frequencyPosition (finiteOr (processor.getCutoff(), Defaults::cutoff)),
             frequencyPosition (finiteOr (processor.getDisplayCutoffHz(), displayCutoffDefault)),
             resonanceAmount (finiteOr (processor.getResonance(), Defaults::resonance)) };
}

float E::FilterDisplay::frequencyPosition (float hz) noexcept
{
    // Log mapping of 20 Hz to 0 and 20 kHz to 1, after clamping into that range: 632 Hz, the
    // geometric middle, lands near 0.5, and 2000 Hz at ln 100 / ln 1000, about 0.667.
    const float lowest = std::log (20.0f);
    return (std::log (juce::jlimit (20.0f, 20000.0f, hz)) - lowest) / (std::log (20000.0f) - lowest);
}

float E::FilterDisplay::resonanceAmount (float resonance) noexcept
{
    // A resonance of 0.1 maps to 0, 2.0 to 1 and 1.05 to 0.5; anything outside is clamped.
    return juce::jlimit (0.0f, 1.0f, (resonance - 0.1f) / 1.9f);
}

juce::Rectangle<int> E::FilterDisplay::plotArea (int width, int height) noexcept
{
    // 12 px margins all round, with up to 12 more px at the top for the title: 200 by 120 gives
    // {12, 24, 176, 84}, while a height of 30 leaves inner 6 and a plot 0 px tall.
    const int inner = juce::jmax (height - 24, 0);
    const int top = juce::jmin (inner, 12);
    return { 12, 12 + top, juce::jmax (width - 24, 0), inner - top };
}

juce::Path E::FilterDisplay::buildFilterResponsePath (int filterMode, float c, float r, float px, float py, float pw,
                                                      float ph)
{
    // u runs 0 to 1 left to right, level 0 at the plot's bottom and 1 at its top, so y is
    // inverted.
    auto at = [=] (float u, float level) { return juce::Point<float> (px + u * pw, py + ph - level * ph); };
    // The height of the resonant bend's control point: 0.15 at no resonance, 0.9 at full.
    const float peak = 0.75f * r + 0.15f;

    juce::Path path;
    if (filterMode == 0)
    {
        // Low-pass: flat at 0.82 until 0.10 before the cutoff, bending through a control point at
        // the cutoff to 0.18 just after it, then sloping to 0.05 at the right edge; jmax and jmin
        // keep the corners inside the plot near either end.
        path.startNewSubPath (at (0.0f, 0.82f));
        path.lineTo (at (juce::jmax (c - 0.10f, 0.0f), 0.82f));
        path.quadraticTo (at (c, peak), at (juce::jmin (c + 0.12f, 1.0f), 0.18f));
        path.lineTo (at (1.0f, 0.05f));
    }
    else if (filterMode == 1)
    {
        // Band-pass: a symmetric hump 0.18 wide on each side of the cutoff, its apex at 0.35 with
        // no resonance up to 0.9 with full.
        path.startNewSubPath (at (0.0f, 0.04f));
        path.quadraticTo (at (juce::jmax (c - 0.18f, 0.0f), 0.04f), at (c, 0.55f * r + 0.35f));
        path.quadraticTo (at (juce::jmin (c + 0.18f, 1.0f), 0.04f), at (1.0f, 0.04f));
    }
    else
    {
        // Any other mode mirrors the low-pass shape, rising from 0.05 to 0.82 around the cutoff.
        path.startNewSubPath (at (0.0f, 0.05f));
        path.lineTo (at (juce::jmax (c - 0.12f, 0.0f), 0.05f));
        path.quadraticTo (at (c, peak), at (juce::jmin (c + 0.10f, 1.0f), 0.82f));
        path.lineTo (at (1.0f, 0.82f));
    }
    return path;
}

// An illustration of the response: the set cutoff in grey, the modulated cutoff the
// voices last used in the accent colour. Slope, model, bypass and drive leave it alone.
void E::FilterDisplay::paint (juce::Graphics& g) { paintLayers (g, true); }

void E::FilterDisplay::paintLayers (juce::Graphics& g, bool useLayers)
{
    // Values are read again at paint time instead of reusing the timer's, so shown.painted records
    // exactly what was drawn.
    const auto values = readValues();
    const int width = getWidth(), height = getHeight();
    const float k = editor.uniformScale();
    const auto plot = plotArea (width, height).toFloat();

    // The title strip lies above the plot, clear of the curves and markers.
    auto under = [&] (juce::Graphics& lg)
    {
        // The window's backdrop comes first so the opaque display still shows what lies behind it.
        editor.paintBackdrop (lg, *this);
        drawPanel (lg, width, height, juce::Colour (0x23FFFFFF));
        drawGrid (lg, plot);
        lg.setFont (titleFont (k));
        drawText (lg, "FILTER RESPONSE", titleStrip (width, height), juce::Colour (0xFFDCE0E6),
                  juce::Justification::centred);
    };
    auto content = [&] (juce::Graphics& cg)
    {
        const float px = plot.getX(), py = plot.getY(), pw = plot.getWidth(), ph = plot.getHeight();
        const float cs = values.setPosition, cl = values.livePosition, r = values.resonance;
        cg.setColour (juce::Colour (0x78B4B9C3));
        // The set cutoff's curve is grey and drawn first, so the accent curve of the live cutoff
        // lies over it where the two overlap.
        cg.strokePath (buildFilterResponsePath (values.mode, cs, r, px, py, pw, ph), curveStroke (2.0f));

        strokeAccentCurve (cg, buildFilterResponsePath (values.mode, cl, r, px, py, pw, ph));

        // Thin markers at both cutoff positions, the live one brighter and wider.
        drawVerticalLine (cg, px + cs * pw, plot, juce::Colour (0x2DFFFFFF), 1.0f);
        drawVerticalLine (cg, px + cl * pw, plot, juce::Colour (0x8CDC78FF), 1.5f);
    };
    auto over = [&] (juce::Graphics& og)
    { editor.drawDisplayFrame (og, getLocalBounds().toFloat(), juce::Colour (0xFFDC78FF), 0.18f); };

    // A new key redraws the fixed layers when the display moves, the editor resizes or its scale
    // changes; the values are reported afterwards whichever path picture.paint took.
    picture.paint (g, *this, { getBounds(), editor.getLocalBounds(), k }, useLayers, under, content, over);
    shown.painted (values);
}

//==============================================================================
E::NoteDisplay::NoteDisplay (OmbrelAudioProcessor& p, E& e) : processor (p), editor (e)
{
    // Polled every 50 ms, less often than the filter and LFO displays.
    setOpaque (true);
    startTimer (50);
}
E::NoteDisplay::~NoteDisplay() { stopTimer(); }
void E::NoteDisplay::timerCallback()
{
    if (shown.update (readValues()))
        repaint();
}

// Every note below 0 reads "--", as does every frequency not above 0.
E::NoteDisplay::Values E::NoteDisplay::readValues() const noexcept
{
    const int note = processor.getLastNote();
    // A non-finite frequency first becomes 0 and any value not above 0 stays 0, so every unknown
    // frequency compares equal.
    const float frequency = finiteOr (processor.getLastNoteFreq(), 0.0f);
    return { note < 0 ? -1 : note, frequency > 0.0f ? frequency : 0.0f };
}

juce::String E::NoteDisplay::noteText (int note)
{
    // Sharps, with the octave number and middle C in octave 4, so note 60 reads "NOTE: C4".
    return "NOTE: " + (note < 0 ? juce::String ("--") : juce::MidiMessage::getMidiNoteName (note, true, true, 4));
}

juce::String E::NoteDisplay::frequencyText (float frequencyHz)
{
    // One decimal place: 440 Hz reads "FREQ: 440.0 Hz".
    return frequencyHz > 0.0f ? "FREQ: " + juce::String (frequencyHz, 1) + " Hz" : juce::String ("FREQ: --");
}

void E::NoteDisplay::paint (juce::Graphics& g) { paintLayers (g, true); }

void E::NoteDisplay::paintLayers (juce::Graphics& g, bool useLayers)
{
    const auto values = readValues();
    const int width = getWidth(), height = getHeight();
    const float k = editor.uniformScale();
    // 8 px side and 6 px top and bottom margins; the three rows of 12, 16 and 16 px are taken from
    // the top, and a short display gives the later rows whatever height is left.
    const juce::Rectangle<int> inner (8, 6, juce::jmax (width - 16, 0), juce::jmax (height - 12, 0));
    auto rows = inner;
    const auto titleRow = rows.removeFromTop (12);
    const auto noteRow = rows.removeFromTop (16);
    const auto frequencyRow = rows.removeFromTop (16);
    const juce::Colour valueColour (0xFF78FFB4);

    auto under = [&] (juce::Graphics& lg)
    {
        editor.paintBackdrop (lg, *this);
        drawPanel (lg, width, height, juce::Colour (0x2DFFFFFF));
        lg.setColour (juce::Colour (0xFF1C2228));
        lg.fillRoundedRectangle (inner.toFloat(), 5.0f);
        lg.setColour (juce::Colour (0x1EFFFFFF));
        lg.drawRoundedRectangle (inner.toFloat(), 5.0f, 1.0f);

        lg.setFont (titleFont (k));
        drawText (lg, "NOTE", titleRow, juce::Colour (0xFFA0AAB4), juce::Justification::centred);
    };
    auto content = [&] (juce::Graphics& cg)
    {
        // 13 px at scale 1, held between 10.5 and 16.
        cg.setFont (ombrel::editorFont (juce::jlimit (10.5f, 16.0f, 13.0f * k)));
        drawText (cg, noteText (values.note), noteRow, valueColour, juce::Justification::centredLeft);
        drawText (cg, frequencyText (values.frequency), frequencyRow, valueColour, juce::Justification::centredLeft);
    };
    auto over = [&] (juce::Graphics& og)
    { editor.drawDisplayFrame (og, getLocalBounds().toFloat(), valueColour, 0.10f); };

    picture.paint (g, *this, { getBounds(), editor.getLocalBounds(), k }, useLayers, under, content, over);
    shown.painted (values);
}

//==============================================================================
E::AdsrDisplay::AdsrDisplay (OmbrelAudioProcessor& p, E& e) : processor (p), editor (e)
{
    setOpaque (true);
    startTimer (50);
}
E::AdsrDisplay::~AdsrDisplay() { stopTimer(); }
void E::AdsrDisplay::timerCallback()
{
    if (shown.update (readValues()))
        repaint();
}

// The progress counts in the attack, decay and release stages only, and the stage a
// release began in (with its progress in the attack and decay) in the release only;
// any stage but 1 to 4 shows no marker.
E::AdsrDisplay::Values E::AdsrDisplay::readValues() const noexcept
{
    Values v;
    v.attack = finiteOr (processor.getAttack(), Defaults::attack);
    v.decay = finiteOr (processor.getDecay(), Defaults::decay);
    v.sustain = finiteOr (processor.getSustain(), Defaults::sustain);
    v.release = finiteOr (processor.getRelease(), Defaults::release);

    const int stage = processor.getEnvDisplayStage();
    // Only stages 1 to 4 survive; stage 3, the sustain, reads no progress because its marker sits
    // at a fixed point.
    v.stage = stage >= 1 && stage <= 4 ? stage : 0;
    if (v.stage == 1 || v.stage == 2 || v.stage == 4)
        v.progress = finiteOr (processor.getEnvDisplayProgress(), 0.0f);
    if (v.stage == 4)
    {
        // A released stage of 3 is kept without progress, and any number outside 1 to 3 becomes 0,
        // which starts the release from the end of the plateau.
        v.releasedStage = processor.getReleasedEnvStage();
        if (v.releasedStage == 1 || v.releasedStage == 2)
            v.releasedProgress = finiteOr (processor.getReleasedEnvProgress(), 0.0f);
        else if (v.releasedStage != 3)
            v.releasedStage = 0;
    }
    return v;
}

// The plot's width is shared out in proportion to the four times, the sustain plateau
// counting as 0.2 s; sustain 0 sits 4 pixels above the bottom, sustain 1 at the peak.
E::AdsrDisplay::EnvelopeShape E::AdsrDisplay::envelopeShape (float attack, float decay, float sustain,
                                                             float release, juce::Rectangle<float> plot) noexcept
{
    constexpr float plateau = 0.2f;
    // The test also catches NaN, so the division below never runs by zero or NaN. Example: attack
    // 0.1, decay 0.3 and release 0.4 give a total of 1.0, and with x0 = 12 and pw = 200 the
    // corners fall at 32, 92, 132 and 212.
    float total = attack + decay + plateau + release;
    if (! (total > 0.0f))
        total = 1.0f;

    const float x0 = plot.getX(), pw = plot.getWidth();
    const float xA = x0 + pw * attack / total;
    const float xD = xA + pw * decay / total;
    const float xS = xD + pw * plateau / total;
    const float xR = xS + pw * release / total;

    const float yB = plot.getBottom();
    // The peak sits 8% of the height below the top; with yB = 100 and yP = 20 a sustain of 0.5
    // gives 96 + (20 - 96) × 0.5 = 58.
    const float yP = plot.getY() + 0.08f * plot.getHeight();
    const float yS = (yB - 4.0f) + (yP - (yB - 4.0f)) * sustain;

    return { { x0, yB }, { xA, yP }, { xD, yS }, { xS, yS }, { xR, yB } };
}

bool E::AdsrDisplay::envelopeMarker (const EnvelopeShape& shape, int stage, float progress, int releasedStage,
                                     float releasedProgress, juce::Point<float>& marker) noexcept
{
    // Both progresses are clamped to 0 to 1, so the marker never leaves its segment.
    const float p = juce::jlimit (0.0f, 1.0f, progress);
    const float q = juce::jlimit (0.0f, 1.0f, releasedProgress);
    const auto midPlateau = juce::Point<float> ((shape.decayEnd.x + shape.sustainEnd.x) / 2.0f, shape.sustainEnd.y);
    auto along = [] (juce::Point<float> from, juce::Point<float> to, float t) { return from + (to - from) * t; };

    switch (stage)
    {
        // Stages 1 and 2 move along the attack and decay lines; the sustain stage always draws the
        // marker mid-plateau.
        case 1: marker = along (shape.start, shape.peak, p); return true;
        case 2: marker = along (shape.peak, shape.decayEnd, p); return true;
        case 3: marker = midPlateau; return true;
        case 4:
        {
            // The release runs from wherever the released voice was to the end.
            juce::Point<float> from = shape.sustainEnd;
            // A voice released halfway through its attack (q = 0.5) starts its release at the
            // attack line's midpoint and moves from there to the release end as p goes from 0 to
            // 1.
            if (releasedStage == 1)
                from = along (shape.start, shape.peak, q);
            else if (releasedStage == 2)
                from = along (shape.peak, shape.decayEnd, q);
            else if (releasedStage == 3)
                from = midPlateau;
            marker = along (from, shape.releaseEnd, p);
            return true;
        }
        default: return false;
    }
}

void E::AdsrDisplay::paint (juce::Graphics& g) { paintLayers (g, true); }

void E::AdsrDisplay::paintLayers (juce::Graphics& g, bool useLayers)
{
    const auto values = readValues();
    const int width = getWidth(), height = getHeight();
    const float k = editor.uniformScale();
    // Borrowing the LFO display's plot keeps the envelope's plot placed like the LFO's for the
    // same size.
    const auto plot = LfoDisplay::plotArea (width, height).toFloat();

    auto under = [&] (juce::Graphics& lg)
    {
        editor.paintBackdrop (lg, *this);
        drawPanel (lg, width, height, juce::Colour (0x2DFFFFFF));
        lg.setFont (titleFont (k));
        drawText (lg, "AMP ENVELOPE", titleStrip (width, height), juce::Colour (0xFFDCE0E6),
                  juce::Justification::centred);
        drawGrid (lg, plot);
    };
    auto content = [&] (juce::Graphics& cg)
    {
        const auto shape = envelopeShape (values.attack, values.decay, values.sustain, values.release, plot);

        juce::Path curve;
        curve.startNewSubPath (shape.start);
        for (auto corner : { shape.peak, shape.decayEnd, shape.sustainEnd, shape.releaseEnd })
            curve.lineTo (corner);
        strokeAccentCurve (cg, curve);

        // Corner dots go only on the three raised corners, none on the start or release end on the
        // baseline.
        for (auto corner : { shape.peak, shape.decayEnd, shape.sustainEnd })
            fillCircle (cg, corner, 5.0f, juce::Colour (0x37FFFFFF));

        juce::Point<float> marker;
        if (envelopeMarker (shape, values.stage, values.progress, values.releasedStage, values.releasedProgress,
                            marker))
        {
            // Three concentric discs, largest first, so the smaller, brighter ones sit on top.
            fillCircle (cg, marker, 16.0f, juce::Colour (0x3C78FFB4));
            fillCircle (cg, marker, 8.0f, juce::Colour (0xFF78FFB4));
            fillCircle (cg, marker, 3.6f, juce::Colour (0x78FFFFFF));
        }
    };
    auto over = [&] (juce::Graphics& og)
    { editor.drawDisplayFrame (og, getLocalBounds().toFloat(), juce::Colour (0xFF78FFB4), 0.14f); };

    picture.paint (g, *this, { getBounds(), editor.getLocalBounds(), k }, useLayers, under, content, over);
    shown.painted (values);
}

//==============================================================================
E::LfoDisplay::LfoDisplay (OmbrelAudioProcessor& p, E& e) : processor (p), editor (e)
{
    setOpaque (true);
    // Polled about 30 times a second, like the filter display.
    startTimer (33);
}
E::LfoDisplay::~LfoDisplay() { stopTimer(); }
void E::LfoDisplay::timerCallback()
{
    if (shown.update (readValues()))
        repaint();
}

namespace
{
// One LFO as its curve and dot show it. With depth 0 both are flat through the middle
// whatever the waveform, phase and output; the random waveform (any number but 0 to
// 4) draws its output and no phase.
E::LfoDisplay::Values::Lfo shownLfo (int waveform, float phase, float value, float depth) noexcept
{
    // Every setting of depth 0 maps to one value, so changes of waveform, phase or output that
    // draw nothing new never trigger a repaint.
    if (depth == 0.0f)
        return { 0, 0.0f, 0.0f, 0.0f };
    // The random waveform is stored as 5 with phase 0, so a moving phase alone does not repaint
    // it.
    if (waveform < 0 || waveform > 4)
        return { 5, 0.0f, value, depth };
    return { waveform, phase, value, depth };
}
} // namespace

E::LfoDisplay::Values E::LfoDisplay::readValues() const noexcept
{
    return { shownLfo (processor.getLfoWaveform(), finiteOr (processor.getLfoPhaseNormalised(), 0.0f),
                       finiteOr (processor.getLfoValue(), 0.0f), finiteOr (processor.getLfoDepth(), Defaults::lfoDepth)),
             shownLfo (processor.getLfo2Waveform(), finiteOr (processor.getLfo2PhaseNormalised(), 0.0f),
                       finiteOr (processor.getLfo2Value(), 0.0f),
                       finiteOr (processor.getLfo2Depth(), Defaults::lfo2Depth)) };
}

juce::Rectangle<int> E::LfoDisplay::plotArea (int width, int height) noexcept
{
    // With 200 by 100 the strip is {10, 8, 180, 14}, belowStrip = 84 − 14 = 70 and the plot {12,
    // 24, 176, 66}.
    const auto strip = titleStrip (width, height);
    const int belowStrip = juce::jmax (height - 16, 0) - strip.getHeight();
    return { 12, strip.getHeight() + 10, juce::jmax (strip.getWidth() - 4, 0), juce::jmax (belowStrip - 4, 0) };
}

// One period of the waveform, shifted so that the LFO's current phase sits at the
// horizontal centre; the random waveform shows its current output as a flat line.
juce::Path E::LfoDisplay::buildLfoWaveformPath (int waveform, float phase, float value, float depth, float x0,
                                                float y0, float pw, float ph)
{
    constexpr int points = 128;
    juce::Path path;
    path.preallocateSpace (3 * points);

    for (int i = 0; i < points; ++i)
    {
        // t runs from 0 to 1 inclusive and s = t − 0.5 + phase is wrapped into 0 to 1, so t = 0.5,
        // the centre, samples the current phase.
        const double t = (double) i / (double) (points - 1);
        double s = t - 0.5 + (double) phase;
        s -= std::floor (s);
        // Subtracting the floor of a tiny negative s can round up to exactly 1.0; this folds it
        // back to 0.
        if (s >= 1.0)
            s = 0.0;

        const double sine = std::sin (juce::MathConstants<double>::twoPi * s);
        double v = 0.0;
        switch (waveform)
        {
            case 0: v = sine; break;
            // The square wave follows the sine's sign: +1 over the first half of the period, −1
            // over the second.
            case 1: v = sine >= 0.0 ? 1.0 : -1.0; break;
            // The triangle is −1 at s = 0 and s = 1 and +1 at s = 0.5; cases 3 and 4 are the
            // rising and falling ramps.
            case 2: v = 1.0 - 2.0 * std::abs (2.0 * s - 1.0); break;
            case 3: v = 2.0 * s - 1.0; break;
            case 4: v = 1.0 - 2.0 * s; break;
            default: v = (double) value; break;
        }

        // Output scaled by depth and mapped from −1…1 to 0…1: v = 1 with depth 0.5 gives 0.75, a
        // quarter of the plot below its top.
        const float level = ((float) v * depth + 1.0f) / 2.0f;
        const juce::Point<float> point (x0 + (float) t * pw, y0 + (1.0f - level) * ph);
        if (i == 0)
            path.startNewSubPath (point);
        else
            path.lineTo (point);
    }
    return path;
}

namespace
{
// The glowing dot of one LFO on the centre line, at the LFO's current output.
struct LfoDotStyle
{
    juce::uint32 glowRgb;
    float glowAlphaStep, glowBase, glowGrowth; // disc j (1..4): diameter glowBase + (j - 1) * glowGrowth
    juce::uint32 halo;
    float haloDiameter;
    juce::uint32 core;
    float coreDiameter;
    juce::uint32 highlight;
    float highlightSize, highlightDx, highlightDy;
};

void drawLfoDot (juce::Graphics& g, juce::Point<float> centre, const LfoDotStyle& style)
{
    // Disc j has diameter glowBase + (j − 1) × glowGrowth and alpha glowAlphaStep × j; the largest
    // is drawn first. For LFO1 the diameters are 8, about 11.3, about 14.7 and 18, with alphas
    // 0.04 to 0.16.
    for (int j = 4; j >= 1; --j)
        fillCircle (g, centre, style.glowBase + (float) (j - 1) * style.glowGrowth,
                    juce::Colour (0xFF000000 | style.glowRgb).withAlpha (style.glowAlphaStep * (float) j));
    fillCircle (g, centre, style.haloDiameter, juce::Colour (style.halo));
    fillCircle (g, centre, style.coreDiameter, juce::Colour (style.core));
    g.setColour (juce::Colour (style.highlight));
    // The highlight's box starts highlightDx left and highlightDy above the centre, so a box
    // smaller than twice those offsets sits up and to the left of it.
    g.fillEllipse (centre.x - style.highlightDx, centre.y - style.highlightDy, style.highlightSize,
                   style.highlightSize);
}

// Fields in the struct's order; LFO2's dot is smaller and fainter throughout.
const LfoDotStyle lfo1Dot { 0xBE50FF, 0.04f, 8.0f, 10.0f / 3.0f, 0x5ABE50FF, 12.0f, 0xFFFFD2FF, 6.4f,
                            0x8CFFFFFF, 2.2f, 1.4f, 1.8f };
const LfoDotStyle lfo2Dot { 0x5AFF96, 0.03f, 7.0f, 8.0f / 3.0f, 0x5A5AFF96, 10.0f, 0xFFD2FFE1, 5.6f,
                            0x73FFFFFF, 2.0f, 1.2f, 1.5f };
} // namespace

void E::LfoDisplay::paint (juce::Graphics& g) { paintLayers (g, true); }

void E::LfoDisplay::paintLayers (juce::Graphics& g, bool useLayers)
{
    const auto values = readValues();
    const int width = getWidth(), height = getHeight();
    const float k = editor.uniformScale();
    const auto plot = plotArea (width, height).toFloat();

    auto under = [&] (juce::Graphics& lg)
    {
        editor.paintBackdrop (lg, *this);
        drawPanel (lg, width, height, juce::Colour (0x2DFFFFFF));
        const auto strip = titleStrip (width, height);
        lg.setFont (titleFont (k));
        drawText (lg, "LFO1", strip, juce::Colour (0xFFDC78FF), juce::Justification::centredLeft);
        drawText (lg, "LFO WAVEFORM", strip, juce::Colour (0xFFDCE0E6), juce::Justification::centred);
        drawText (lg, "LFO2", strip, juce::Colour (0xFF5AFF96), juce::Justification::centredRight);
        drawGrid (lg, plot);
    };
    auto content = [&] (juce::Graphics& cg)
    {
        const float x0 = plot.getX(), y0 = plot.getY(), pw = plot.getWidth(), ph = plot.getHeight();
        const auto& lfo1 = values.lfo1;
        const auto& lfo2 = values.lfo2;

        // LFO1 is stroked first, so LFO2's line lies on top where the curves cross.
        strokeAccentCurve (cg, buildLfoWaveformPath (lfo1.waveform, lfo1.phase, lfo1.value, lfo1.depth, x0, y0, pw, ph));
        strokeGlowingCurve (cg, buildLfoWaveformPath (lfo2.waveform, lfo2.phase, lfo2.value, lfo2.depth, x0, y0, pw, ph),
                            juce::Colour (0x2A50FF8C), 4.0f, juce::Colour (0xFF5AFF96), 2.0f);

        const float cx = x0 + pw / 2.0f;
        drawVerticalLine (cg, cx, plot, juce::Colour (0x2DFFFFFF), 1.0f);

        // The same level mapping as buildLfoWaveformPath, so each dot's height matches the curves'
        // scale.
        auto dotY = [=] (float value, float depth) { return y0 + (1.0f - (value * depth + 1.0f) / 2.0f) * ph; };
        drawLfoDot (cg, { cx, dotY (lfo1.value, lfo1.depth) }, lfo1Dot);
        drawLfoDot (cg, { cx, dotY (lfo2.value, lfo2.depth) }, lfo2Dot);
    };
    auto over = [&] (juce::Graphics& og)
    { editor.drawDisplayFrame (og, getLocalBounds().toFloat(), juce::Colour (0xFFDC78FF), 0.16f); };

    picture.paint (g, *this, { getBounds(), editor.getLocalBounds(), k }, useLayers, under, content, over);
    shown.painted (values);
}

//==============================================================================
// The glow frame each display draws last: two outlines in its accent colour, a gloss
// over the top third and a shade over the lower part.
void E::drawDisplayFrame (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour accent, float alpha) const
{
    const float k = uniformScale();
    const float x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();

    // The inner line is inset 2 px and between 1 and 2 px wide; the outer one, inset 1 px, is
    // wider (2 to 4 px) at 35% of the alpha.
    g.setColour (accent.withAlpha (alpha));
    g.drawRoundedRectangle (area.reduced (2.0f), 6.0f, juce::jlimit (1.0f, 2.0f, 1.4f * k));
    g.setColour (accent.withAlpha (0.35f * alpha));
    g.drawRoundedRectangle (area.reduced (1.0f), 6.5f, juce::jlimit (2.0f, 4.0f, 2.8f * k));

    // The gloss fades from 4 px below the top to transparent over 32% of the height.
    const float glossHeight = 0.32f * h;
    g.setGradientFill (juce::ColourGradient (juce::Colour (0x46FFFFFF), x, y + 4.0f, juce::Colour (0x00FFFFFF), x,
                                             y + 4.0f + glossHeight, false));
    g.fillRoundedRectangle (x + 4.0f, y + 4.0f, juce::jmax (w - 8.0f, 0.0f), glossHeight, 5.0f);

    auto shade = area.reduced (3.0f);
    // The shade covers what remains of the 3 px-inset area below 55% of the height, darkening
    // towards the bottom; jmin keeps the removed part within the area.
    shade.removeFromTop (juce::jmin (0.55f * h, shade.getHeight()));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0x00000000), x, shade.getY(), juce::Colour (0x37000000), x,
                                             shade.getBottom(), false));
    g.fillRoundedRectangle (shade, 5.5f);
}
