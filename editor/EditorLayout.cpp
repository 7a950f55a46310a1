/*
 * Places every child of the editor from the window size alone. computeSectionBounds splits the
 * window into a header and four weighted rows of weighted sections, filling a rectangle table
 * indexed by Slot. placePanels, placeFilterRun and placeEffectSwitches then set the controls
 * inside those sections. resized runs a first placement, shrinks the panels of the second and
 * third rows to what they hold, evens each row's heights, places everything again in the refitted
 * table and keeps that table in sectionBounds. Sizes scale against the design size, and buttons,
 * knobs and labels are clamped to fixed pixel bounds.
 */
#include "editor/OmbrelAudioProcessorEditor.h"

#include <limits>

// Scale factors of the window against its design size, formed in single precision.
float OmbrelAudioProcessorEditor::scaleFactorX() const noexcept { return (float) getWidth() / (float) designWidth; }
float OmbrelAudioProcessorEditor::scaleFactorY() const noexcept { return (float) getHeight() / (float) designHeight; }
// Takes the smaller of the two factors, so fonts follow the tighter direction: at twice the design
// width and the design height it is 1.
float OmbrelAudioProcessorEditor::uniformScale() const noexcept { return juce::jmin (scaleFactorX(), scaleFactorY()); }

namespace
{
// Rounds a single-precision product to the nearest integer, ties to even.
int roundProduct (float product) noexcept { return juce::roundToInt ((double) product); }

// Below the lower bound gives the lower bound, otherwise limited to the upper bound.
template <typename T>
T clampSize (T value, T lo, T hi) noexcept { return value < lo ? lo : juce::jmin (value, hi); }
} // namespace

// A design length times the axis factor, rounded: at 1.5 times the design width, scaleX (10) is
// 15.
int OmbrelAudioProcessorEditor::scaleX (float v) const noexcept { return roundProduct (scaleFactorX() * v); }
int OmbrelAudioProcessorEditor::scaleY (float v) const noexcept { return roundProduct (scaleFactorY() * v); }
// Clamped after scaling. At half the design width a 58-pixel button scales to 29 and is raised to
// 44; at twice the design height scaledButtonHeight (26) gives 52, lowered to 40.
int OmbrelAudioProcessorEditor::scaledButtonWidth (float v) const noexcept { return clampSize (scaleX (v), 44, 180); }
int OmbrelAudioProcessorEditor::scaledButtonHeight (float v) const noexcept { return clampSize (scaleY (v), 22, 40); }
int OmbrelAudioProcessorEditor::scaledSliderWidth (float v) const noexcept { return clampSize (scaleX (v), 54, 88); }
// The 64-pixel design knob height, kept within 50 to 80: at 1.5 times the design height it would
// be 96, so 80 is used.
int OmbrelAudioProcessorEditor::scaledSliderHeight() const noexcept { return clampSize (scaleY (64.0f), 50, 80); }
int OmbrelAudioProcessorEditor::scaledLabelHeight() const noexcept { return clampSize (scaleY (16.0f), 14, 22); }

// k is the font height at design scale. The uniform scale keeps it proportional, then lo and hi
// bound it.
float OmbrelAudioProcessorEditor::scaledFontSize (float k, float lo, float hi) const noexcept
{
    return clampSize (uniformScale() * k, lo, hi);
}

//==============================================================================
namespace
{
using Rect = juce::Rectangle<int>;

// Slots of the section table. Slot 18 is never used.
enum Slot : size_t
{
    // Each value indexes the table of numSections rectangles in computeSectionBounds. Every listed
    // slot except the spectrum one appears in exactly one row there; the spectrum slot is set on
    // its own.
    osc1Slot = 0,
    osc2Slot = 1,
    oscMixSlot = 2,
    unisonSlot = 3,
    voiceSlot = 4,
    presetSlot = 5,
    fxSlot = 6,
    lfo1WaveSlot = 7,
    lfo1RateDepthSlot = 8,
    lfo1TargetSlot = 9,
    pwmSlot = 10,
    lfo2WaveSlot = 11,
    lfo2RateDepthSlot = 12,
    lfo2TargetSlot = 13,
    ampEnvSlot = 14,
    noiseSlot = 15,
    filterSlot = 16,
    velocitySlot = 17,
    delaySlot = 19,
    reverbSlot = 20,
    noteDisplaySlot = 21,
    adsrDisplaySlot = 22,
    lfoDisplaySlot = 23,
    filterDisplaySlot = 24,
    spectrumSlot = 25
};

// Height of a panel's title strip (never scaled) and the room a refitted panel keeps
// around its content: the strip and 5 pixels above and below.
constexpr int titleHeight = 18;
// 18 + 5 + 5 gives 28, so content spanning 90 pixels refits its panel to 118.
constexpr int fittedPanelMargin = titleHeight + 5 + 5;

// A section lower than the strip gives its own height, so the area below the title never comes out
// negative from the title alone.
int titleStrip (Rect section) noexcept { return juce::jmin (section.getHeight(), titleHeight); }

Rect belowTitleArea (Rect section) noexcept
{
    const int th = titleStrip (section);
    return { section.getX(), section.getY() + th, section.getWidth(), section.getHeight() - th };
}

// Centres a (w, h) component in a below-title area reduced by a fixed margin of 10 by 8.
Rect reducedCentring (Rect area, int w, int h) noexcept
{
    // Example: a 100 by 50 area and a 60 by 20 component give an x offset of 10 + 40 - 30 = 20 and
    // a y offset of 8 + 17 - 10 = 15. An area smaller than the margin counts as zero, and w and h
    // are kept even if they do not fit.
    return { area.getX() + 10 + juce::jmax (area.getWidth() - 20, 0) / 2 - w / 2,
             area.getY() + 8 + juce::jmax (area.getHeight() - 16, 0) / 2 - h / 2, w, h };
}

// Moves a section to a new size about its centre, each half truncated on its own.
void resizeAboutCentre (Rect& section, int newWidth, int newHeight) noexcept
{
    // The halves truncate separately. Going from width 100 to 101 moves x by 50 - 50 = 0, so the
    // extra pixel goes to the right.
    section = { section.getX() + section.getWidth() / 2 - newWidth / 2,
                section.getY() + section.getHeight() / 2 - newHeight / 2, newWidth, newHeight };
}

// A button or combo box with its width in the row.
struct RowItem
{
    juce::Component* component;
    int width;
};

// Two rows of equally high items, rowGap apart, the pair centred vertically and each
// row centred horizontally in the area, itemGap between neighbours.
void placeTwoCentredRows (Rect area, std::initializer_list<RowItem> upper, std::initializer_list<RowItem> lower,
                          int height, int itemGap, int rowGap)
{
    // Top of the upper row: area height 100, items 26 high and a row gap of 8 leave 100 - 60 = 40,
    // so the upper row starts 20 down.
    const int upperY = area.getY() + (area.getHeight() - 2 * height - rowGap) / 2;
    auto placeRow = [&] (std::initializer_list<RowItem> items, int y)
    {
        // Gaps count only between items, so one item has none and an empty row is zero wide.
        int rowWidth = itemGap * juce::jmax ((int) items.size() - 1, 0);
        for (const auto& item : items)
            rowWidth += item.width;

        // Each row is centred on the area's middle with both halves truncated; a row wider than
        // the area starts left of it.
        int x = area.getX() + area.getWidth() / 2 - rowWidth / 2;
        for (const auto& item : items)
        {
            item.component->setBounds (x, y, item.width, height);
            x += item.width + itemGap;
        }
    };
    placeRow (upper, upperY);
    placeRow (lower, upperY + height + rowGap);
}

} // namespace

//==============================================================================
std::array<juce::Rectangle<int>, OmbrelAudioProcessorEditor::numSections>
    OmbrelAudioProcessorEditor::computeSectionBounds() const
{
    // Value-initialised, so a slot that no row fills stays an empty rectangle at the origin.
    std::array<Rect, numSections> table {};

    // 15-pixel side margins and 14-pixel top and bottom margins, unscaled; neither size goes below
    // 0.
    const int contentWidth = juce::jmax (getWidth() - 30, 0);
    const int contentHeight = juce::jmax (getHeight() - 28, 0);
    // The header is 56 pixels unscaled, cut down only when the content is lower than that.
    const int headerHeight = juce::jmin (contentHeight, 56);
    const int headerGap = scaleY (10.0f);
    const int top = 14 + headerHeight + headerGap;
    // Five more pixels are held back below the rows. A 728-pixel window with a 10-pixel header gap
    // gives 700 - 56 - 10 - 5 = 629 for the rows.
    const int rowsHeight = juce::jmax (juce::jmax (contentHeight - headerHeight - headerGap, 0) - 5, 0);

    // Four rows by weight, cut from the top with a gap between two rows.
    const int rowGap = scaleY (12.0f);
    const int rowsAvailable = juce::jmax (rowsHeight - 3 * rowGap, 0);
    constexpr std::array<int, 4> rowWeights { 120, 105, 120, 180 };
    constexpr int rowWeightSum = 600;
    std::array<int, 4> wanted {};
    for (size_t i = 0; i < 3; ++i)
        wanted[i] = juce::jmax (juce::roundToInt ((double) rowsAvailable * rowWeights[i] / rowWeightSum), 0);
    wanted[3] = juce::jmax (rowsAvailable - wanted[0] - wanted[1] - wanted[2], 0);

    std::array<int, 4> rowTop {}, rowHeight {}, gapAbove {};
    int y = top, remaining = rowsHeight;
    for (size_t i = 0; i < 4; ++i)
    {
        if (i > 0)
        {
            // Gaps and rows are taken from what is left, in order. When the window is too small,
            // the lower rows and gaps shrink to zero instead of running past the bottom.
            gapAbove[i] = juce::jmin (remaining, rowGap);
            y += gapAbove[i];
            remaining -= gapAbove[i];
        }
        rowTop[i] = y;
        rowHeight[i] = juce::jmin (remaining, wanted[i]);
        y += rowHeight[i];
        remaining -= rowHeight[i];
    }

    // Sections across each row by weight; rows 1 and 2 leave room for the spectrum column.
    const int columnWidth = juce::jmin (contentWidth, scaleX (280.0f));
    const int sectionGap = scaleX (10.0f);
    // Example: content 1170 wide with a 280 column and a 10 gap leaves 880 for the first two rows.
    const int upperSpan = contentWidth - columnWidth - juce::jmin (contentWidth - columnWidth, sectionGap);
    // These caps limit section height; the display row gets the larger cap.
    const int sectionCap = scaleY (126.0f);
    const int displayCap = scaleY (180.0f);

    struct Row
    {
        std::vector<std::pair<Slot, int>> sections; // slot and weight, left to right
        int span;
        int cap;
    };
    const std::array<Row, 4> rows { {
        { { { osc1Slot, 220 }, { osc2Slot, 220 }, { oscMixSlot, 285 }, { pwmSlot, 155 }, { unisonSlot, 180 },
            { voiceSlot, 95 }, { presetSlot, 255 }, { fxSlot, 80 } },
          upperSpan, sectionCap },
        { { { lfo1WaveSlot, 105 }, { lfo1RateDepthSlot, 200 }, { lfo1TargetSlot, 180 }, { lfo2WaveSlot, 105 },
            { lfo2RateDepthSlot, 200 }, { lfo2TargetSlot, 180 }, { delaySlot, 260 }, { reverbSlot, 260 } },
          upperSpan, sectionCap },
        { { { noteDisplaySlot, 80 }, { ampEnvSlot, 230 }, { noiseSlot, 230 }, { filterSlot, 500 }, { velocitySlot, 150 } },
          contentWidth, sectionCap },
        { { { adsrDisplaySlot, 420 }, { lfoDisplaySlot, 420 }, { filterDisplaySlot, 420 } }, contentWidth, displayCap },
    } };

    for (size_t r = 0; r < rows.size(); ++r)
    {
        const auto& row = rows[r];
        std::vector<int> weights;
        for (const auto& section : row.sections)
            weights.push_back (section.second);
        // Widths per section, from the row's span with sectionGap between neighbours.
        const auto shares = distributeByWeights (row.span, weights, sectionGap);

        const int height = juce::jmin (rowHeight[r], row.cap);
        // A section in a taller row is centred vertically: a 150-high row with a cap of 126 puts
        // it 12 pixels down.
        const int sectionY = rowTop[r] + (rowHeight[r] - height) / 2;
        // Sections start at the 15-pixel left margin. left is the span still free, so once it runs
        // out the later gaps and sections get zero width.
        int x = 15, left = row.span;
        for (size_t i = 0; i < row.sections.size(); ++i)
        {
            if (i > 0)
            {
                const int gap = juce::jmin (left, sectionGap);
                x += gap;
                left -= gap;
            }
            const int width = juce::jmin (left, shares[i]);
            table[row.sections[i].first] = { x, sectionY, width, height };
            x += width;
            left -= width;
        }
    }

    // The spectrum column sits at the right of the content and covers the first two rows and the
    // gap between them; resized later resets its top and height to the refitted rows.
    table[spectrumSlot] = { 15 + contentWidth - columnWidth, top, scaleX (280.0f),
                            rowHeight[0] + gapAbove[1] + rowHeight[1] };
    return table;
}

// Splits total, less the n - 1 gaps, among n weights in proportion. All but the last are rounded
// and the last takes the remainder: total 100, gap 0 and weights {1, 1, 1} give 33, 33 and 34. An
// empty list gives an empty result.
std::vector<int> OmbrelAudioProcessorEditor::distributeByWeights (int total, const std::vector<int>& weights, int gap)
{
    const int n = (int) weights.size();
    if (n == 0)
        return {};

    const int available = juce::jmax (total - (n - 1) * gap, 0);
    // Summed in long long so that large weights cannot overflow int.
    long long weightSum = 0;
    for (auto w : weights)
        weightSum += w;

    // When the weight sum is not positive, this even split by integer division stays: 90 among
    // four gives 22 each.
    std::vector<int> lengths (weights.size(), available / n);
    if (weightSum > 0)
    {
        int used = 0;
        for (size_t i = 0; i + 1 < weights.size(); ++i)
        {
            lengths[i] = juce::jmax (juce::roundToInt ((double) weights[i] * available / (double) weightSum), 0);
            used += lengths[i];
        }
        // The last length absorbs the rounding and is floored at 0.
        lengths.back() = juce::jmax (available - used, 0);
    }
    return lengths;
}

//==============================================================================
juce::Rectangle<int> OmbrelAudioProcessorEditor::contentArea (juce::Rectangle<int> section, int padY) const
{
    // Side padding is 10 scaled pixels. The top starts below the title strip plus padY, and padY
    // is kept at the bottom; width and height never go below 0.
    const int padX = scaleX (10.0f);
    const int th = titleStrip (section);
    return { section.getX() + padX, section.getY() + th + padY, juce::jmax (section.getWidth() - 2 * padX, 0),
             juce::jmax (section.getHeight() - 2 * padY - th, 0) };
}

// A knob and its label: the label sits a small gap below the knob and reaches a little
// beyond it on both sides, so longer names fit under narrow knobs.
OmbrelAudioProcessorEditor::KnobAndLabelBounds
    OmbrelAudioProcessorEditor::knobAndLabelBounds (int x, int knobTop, int knobWidth, int knobHeight) const
{
    // Example at design scale: a 68-wide knob at x gets a label from x - 4, 76 wide and 4 pixels
    // below the knob.
    const int labelGap = scaleY (4.0f);
    const int overhang = scaleX (4.0f);
    return { { x, knobTop, knobWidth, knobHeight },
             { x - overhang, knobTop + knobHeight + labelGap, knobWidth + 2 * overhang, scaledLabelHeight() } };
}

void OmbrelAudioProcessorEditor::placeSliderWithLabel (juce::Rectangle<int> area, juce::Slider& knob,
                                                       juce::Label& label, int x, int knobWidth, int knobHeight)
{
    // The knob, the 4-pixel gap and the label are centred vertically as one block; x is used as
    // given.
    const int knobTop = area.getY() + (area.getHeight() - scaledLabelHeight() - scaleY (4.0f) - knobHeight) / 2;
    const auto bounds = knobAndLabelBounds (x, knobTop, knobWidth, knobHeight);
    knob.setBounds (bounds.first);
    label.setBounds (bounds.second);
}

void OmbrelAudioProcessorEditor::layoutSliderRow (juce::Rectangle<int> area, std::initializer_list<KnobAndLabel> pairs,
                                                  int knobWidth, int knobHeight, int leastGap, int greatestGap)
{
    // An empty list places nothing; a single knob is centred with no gap.
    const int n = (int) pairs.size();
    if (n == 0)
        return;

    int gap = 0;
    int x = area.getX() + area.getWidth() / 2 - knobWidth / 2;
    if (n > 1)
    {
        // The gap spreads the knobs across the area, is kept between leastGap and greatestGap, and
        // the group is then centred again. Width 300 and three 68-wide knobs give 96 / 2 = 48,
        // clamped to 18, so the group is 240 wide and starts 30 in.
        gap = (area.getWidth() - n * knobWidth) / (n - 1);
        gap = gap < leastGap ? leastGap : juce::jmin (gap, greatestGap);
        x = area.getX() + area.getWidth() / 2 - (n * knobWidth + (n - 1) * gap) / 2;
    }

    for (const auto& pair : pairs)
    {
        placeSliderWithLabel (area, *pair.first, *pair.second, x, knobWidth, knobHeight);
        x += knobWidth + gap;
    }
}

// The delay and reverb knob rows, computed from the section alone so that the panels
// can be fitted to them before they are placed.
std::array<OmbrelAudioProcessorEditor::KnobAndLabelBounds, 3>
    OmbrelAudioProcessorEditor::threeSliderRowBounds (juce::Rectangle<int> section) const
{
    // Unlike layoutSliderRow, the gap is a fixed 8 scaled pixels and the result depends on the
    // section only, so resized can measure a row before any component is moved.
    const auto content = contentArea (section, scaleY (8.0f));
    const int knobWidth = scaledSliderWidth (72.0f);
    const int knobHeight = scaledSliderHeight();
    const int gap = scaleX (8.0f);
    const int knobTop = content.getY()
                        + (content.getHeight() - scaledLabelHeight() - knobHeight - scaleY (4.0f)) / 2;
    const int firstX = content.getX() + (content.getWidth() - 2 * gap - 3 * knobWidth) / 2;

    std::array<KnobAndLabelBounds, 3> bounds;
    for (size_t i = 0; i < bounds.size(); ++i)
        bounds[i] = knobAndLabelBounds (firstX + (int) i * (knobWidth + gap), knobTop, knobWidth, knobHeight);
    return bounds;
}

void OmbrelAudioProcessorEditor::layoutThreeSliderRow (juce::Rectangle<int> section,
                                                       std::initializer_list<KnobAndLabel> pairs)
{
    // Pairs past the third are skipped by the break.
    jassert (pairs.size() == 3);
    const auto bounds = threeSliderRowBounds (section);
    size_t i = 0;
    for (const auto& pair : pairs)
    {
        if (i == bounds.size())
            break;
        // Each knob and label takes the bounds computed from the section, in the order given.
        pair.first->setBounds (bounds[i].first);
        pair.second->setBounds (bounds[i].second);
        ++i;
    }
}

void OmbrelAudioProcessorEditor::fitPanelHeightToContent (juce::Rectangle<int>& section,
                                                          const std::vector<juce::Rectangle<int>>& content)
{
    // Zero-sized rectangles are skipped; if none remain, the panel shrinks to the bare margin.
    bool any = false;
    int top = 0, bottom = 0;
    for (const auto& r : content)
    {
        if (r.getWidth() <= 0 || r.getHeight() <= 0)
            continue;
        top = any ? juce::jmin (top, r.getY()) : r.getY();
        bottom = any ? juce::jmax (bottom, r.getBottom()) : r.getBottom();
        any = true;
    }
    // Content from y 40 to 130 gives 90 + 28 = 118. The width stays and the panel keeps its
    // centre.
    const int newHeight = any ? bottom - top + fittedPanelMargin : fittedPanelMargin;
    resizeAboutCentre (section, section.getWidth(), newHeight);
}

void OmbrelAudioProcessorEditor::equalisePanelHeights (std::initializer_list<juce::Rectangle<int>*> sections)
{
    // Every section grows to the tallest height about its own centre; none shrinks.
    int tallest = 0;
    for (const auto* s : sections)
        tallest = juce::jmax (tallest, s->getHeight());
    for (auto* s : sections)
        resizeAboutCentre (*s, s->getWidth(), tallest);
}

//==============================================================================
// Every panel but the effect switches and the delay and reverb knob rows.
void OmbrelAudioProcessorEditor::placePanels (const std::array<juce::Rectangle<int>, numSections>& table)
{
    // Shared sizes for the panels below. padY is both the vertical content padding and the gap
    // between two button rows.
    const int padY = scaleY (8.0f);
    const int buttonHeight = scaledButtonHeight (26.0f);
    const int buttonGap = scaleX (6.0f);
    const int knobHeight = scaledSliderHeight();
    auto bw = [this] (float v) { return scaledButtonWidth (v); };

    // Waveform buttons of both oscillators.
    auto placeWaveButtons = [&] (Rect section, juce::TextButton& sine, juce::TextButton& square,
                                 juce::TextButton& triangle, juce::TextButton& saw, juce::TextButton& pulse)
    {
        // Sine, square and triangle go above, saw and pulse below; each width is scaled and
        // clamped on its own.
        placeTwoCentredRows (contentArea (section, padY), { { &sine, bw (58) }, { &square, bw (70) }, { &triangle, bw (82) } },
                             { { &saw, bw (58) }, { &pulse, bw (68) } }, buttonHeight, buttonGap, padY);
    };
    placeWaveButtons (table[osc1Slot], osc1SineButton, osc1SquareButton, osc1TriangleButton, osc1SawButton,
                      osc1PulseButton);
    placeWaveButtons (table[osc2Slot], osc2SineButton, osc2SquareButton, osc2TriangleButton, osc2SawButton,
                      osc2PulseButton);

    // The mix and pitch row uses the whole area under the title, with no side padding.
    layoutSliderRow (belowTitleArea (table[oscMixSlot]),
                     { { &oscMixSlider, &oscMixLabel }, { &osc1PitchSlider, &osc1PitchLabel },
                       { &osc2DetuneSlider, &osc2DetuneLabel }, { &glideSlider, &glideLabel } },
                     scaledSliderWidth (68), knobHeight, scaleX (6), scaleX (18));

    {
        // The "PWM" toggle and the pulse-width knob, side by side, centred together.
        const auto content = contentArea (table[pwmSlot], padY);
        const int padX = scaleX (10);
        const int toggleWidth = bw (72), toggleHeight = scaledButtonHeight (28), knobWidth = scaledSliderWidth (72);
        // The toggle, a padX gap and the knob form one block centred across the content. The
        // toggle and the knob-with-label block are each centred vertically on their own.
        const int toggleX = content.getX() + content.getWidth() / 2 - (toggleWidth + padX + knobWidth) / 2;
        pwmButton.setBounds (toggleX, content.getY() + content.getHeight() / 2 - toggleHeight / 2, toggleWidth,
                             toggleHeight);
        const int knobTop = content.getY() + content.getHeight() / 2
                            - (scaledLabelHeight() + knobHeight + scaleY (4)) / 2;
        const auto knob = knobAndLabelBounds (toggleX + toggleWidth + padX, knobTop, knobWidth, knobHeight);
        pulseWidthSlider.setBounds (knob.first);
        pulseWidthLabel.setBounds (knob.second);
    }

    {
        // The unison voice count and the spread knob, side by side.
        const auto content = contentArea (table[unisonSlot], padY);
        const int padX = scaleX (10);
        const int boxWidth = bw (66), knobWidth = scaledSliderWidth (72);
        // The same side-by-side block as the PWM panel, with the box as tall as the other buttons.
        const int boxX = content.getX() + content.getWidth() / 2 - (boxWidth + padX + knobWidth) / 2;
        unisonVoicesBox.setBounds (boxX, content.getY() + content.getHeight() / 2 - buttonHeight / 2, boxWidth,
                                   buttonHeight);
        placeSliderWithLabel (content, unisonSpreadSlider, unisonSpreadLabel, boxX + boxWidth + padX, knobWidth,
                              knobHeight);
    }

    // Centred in the voice panel less a 10 by 8 margin.
    monoButton.setBounds (reducedCentring (belowTitleArea (table[voiceSlot]), bw (70), scaledButtonHeight (28)));

    // Import and the preset list go above; save, reset and delete go below.
    placeTwoCentredRows (contentArea (table[presetSlot], padY), { { &importButton, bw (50) }, { &presetBox, bw (150) } },
                         { { &saveButton, bw (52) }, { &resetButton, bw (70) }, { &deleteButton, bw (58) } },
                         buttonHeight, buttonGap, padY);

    // Both LFO wave boxes are centred in their panels at the same size.
    for (auto [slot, box] : { std::pair<Slot, juce::ComboBox*> { lfo1WaveSlot, &lfo1WaveBox },
                              std::pair<Slot, juce::ComboBox*> { lfo2WaveSlot, &lfo2WaveBox } })
        box->setBounds (reducedCentring (belowTitleArea (table[slot]), bw (104), scaledButtonHeight (30)));

    layoutSliderRow (belowTitleArea (table[lfo1RateDepthSlot]),
                     { { &lfo1RateSlider, &lfo1RateLabel }, { &lfo1DepthSlider, &lfo1DepthLabel } },
                     scaledSliderWidth (72), knobHeight, scaleX (8), scaleX (18));
    layoutSliderRow (belowTitleArea (table[lfo2RateDepthSlot]),
                     { { &lfo2RateSlider, &lfo2RateLabel }, { &lfo2DepthSlider, &lfo2DepthLabel } },
                     scaledSliderWidth (72), knobHeight, scaleX (8), scaleX (18));

    // LFO targets: a 2 x 2 grid set a little above the centre of its panel.
    auto placeTargetGrid = [&] (Rect section, juce::TextButton& pitch, juce::TextButton& pwm, juce::TextButton& cutoff,
                                juce::TextButton& reso)
    {
        const auto content = contentArea (section, padY);
        const int width = bw (90);
        const int rowStep = buttonHeight + scaleY (4) + scaleY (8);
        // The grid is two rows plus 12 scaled pixels high, but 28 are subtracted, so at design
        // scale the grid sits 8 pixels above true centre.
        const int y1 = content.getY()
                       + (content.getHeight() - 2 * buttonHeight - scaleY (16) - scaleY (4) - scaleY (8)) / 2;
        const int x = content.getX() + content.getWidth() / 2 - (buttonGap + 2 * width) / 2;
        pitch.setBounds (x, y1, width, buttonHeight);
        pwm.setBounds (x + width + buttonGap, y1, width, buttonHeight);
        cutoff.setBounds (x, y1 + rowStep, width, buttonHeight);
        reso.setBounds (x + width + buttonGap, y1 + rowStep, width, buttonHeight);
    };
    placeTargetGrid (table[lfo1TargetSlot], lfo1PitchButton, lfo1PwmButton, lfo1CutoffButton, lfo1ResoButton);
    placeTargetGrid (table[lfo2TargetSlot], lfo2PitchButton, lfo2PwmButton, lfo2CutoffButton, lfo2ResoButton);

    layoutSliderRow (belowTitleArea (table[ampEnvSlot]),
                     { { &attackSlider, &attackLabel }, { &decaySlider, &decayLabel }, { &sustainSlider, &sustainLabel },
                       { &releaseSlider, &releaseLabel } },
                     scaledSliderWidth (68), knobHeight, scaleX (6), scaleX (18));
    layoutSliderRow (belowTitleArea (table[noiseSlot]),
                     { { &whiteNoiseSlider, &whiteNoiseLabel }, { &pinkNoiseSlider, &pinkNoiseLabel },
                       { &noiseColorSlider, &noiseColorLabel }, { &noiseFilterSlider, &noiseFilterLabel } },
                     scaledSliderWidth (68), knobHeight, scaleX (6), scaleX (18));

    // Runs on both passes of resized, so the filter controls move again once the panel is
    // refitted.
    placeFilterRun (table[filterSlot]);

    // Narrower knobs and a smaller greatest gap than the other rows fit three knobs in the
    // velocity panel.
    layoutSliderRow (belowTitleArea (table[velocitySlot]),
                     { { &velocityToAmpSlider, &velocityToAmpLabel },
                       { &velocityToFilterSlider, &velocityToFilterLabel }, { &gainSlider, &gainLabel } },
                     scaledSliderWidth (56), knobHeight, scaleX (6), scaleX (14));
}

// The filter panel in one run: cutoff, resonance and envelope knobs; the bypass switch;
// the mode, model and slope columns; the drive and key-track knobs.
void OmbrelAudioProcessorEditor::placeFilterRun (juce::Rectangle<int> section)
{
    // The content padding here is 6 scaled pixels, less than the 8 used by placePanels.
    const auto content = contentArea (section, scaleY (6.0f));
    const int knobWidth = scaledSliderWidth (72), knobHeight = scaledSliderHeight();
    const int g14 = scaleX (14), g16 = scaleX (16), g22 = scaleX (22), p = scaleX (10);
    const int bypassWidth = scaledButtonWidth (78), bypassHeight = scaledButtonHeight (26);
    const int modeWidth = scaledButtonWidth (64), modelWidth = scaledButtonWidth (78),
              slopeWidth = scaledButtonWidth (72), switchHeight = scaledButtonHeight (24);

    // Widths of the three groups laid left to right: three knobs with 14 gaps, the switch columns,
    // and two knobs after a 16 gap.
    const int knobGroup = 3 * knobWidth + 2 * g14;
    const int middleGroup = slopeWidth + 3 * p + 2 * g16 + modelWidth + modeWidth + bypassWidth;
    const int driveGroup = g16 + 2 * knobWidth;
    // Spare room after the groups and the two 22 gaps. Half of it goes before the knobs, so the
    // run is centred; a negative spare starts it left of the content.
    const int spare = content.getWidth() - 2 * g22 - middleGroup - driveGroup - knobGroup;
    const int x0 = content.getX() + spare / 2;

    layoutSliderRow ({ x0, content.getY(), knobGroup, content.getHeight() },
                     { { &cutoffSlider, &cutoffLabel }, { &resonanceSlider, &resonanceLabel },
                       { &filterEnvSlider, &filterEnvLabel } },
                     knobWidth, knobHeight, g14, g14);

    const int bypassX = x0 + knobGroup + g22;
    const int innerY = content.getY() + scaleY (6);
    const int innerHeight = juce::jmax (content.getHeight() - 2 * scaleY (6), 0);
    // The switch sits 8 scaled pixels above the centre of the inner area, which is inset 6 above
    // and below.
    bypassButton.setBounds (bypassX, innerY + (innerHeight - bypassHeight - scaleY (16)) / 2, bypassWidth,
                            bypassHeight);

    const int rowStep = switchHeight + scaleY (4);
    // Three switch rows, 4 scaled pixels apart, are centred in the inner area; the mode column
    // fills all three.
    const int firstRowY = innerY + (innerHeight - 2 * scaleY (4) - 3 * switchHeight) / 2;
    const int modeX = bypassX + bypassWidth + g16 + p;
    lpButton.setBounds (modeX, firstRowY, modeWidth, switchHeight);
    bpButton.setBounds (modeX, firstRowY + rowStep, modeWidth, switchHeight);
    hpButton.setBounds (modeX, firstRowY + 2 * rowStep, modeWidth, switchHeight);

    const int modelX = modeX + modeWidth + p;
    svfButton.setBounds (modelX, firstRowY, modelWidth, switchHeight);
    // SVF takes the first row and the ladder the third, leaving the middle row empty.
    ladderButton.setBounds (modelX, firstRowY + 2 * rowStep, modelWidth, switchHeight);

    const int slopeX = modelX + modelWidth + p + scaleX (4);
    slope12Button.setBounds (slopeX, firstRowY, slopeWidth, switchHeight);
    // The slope column uses only the first two rows.
    slope24Button.setBounds (slopeX, firstRowY + rowStep, slopeWidth, switchHeight);

    // The drive group starts 22 after the width reserved for the middle group, measured from the
    // bypass switch.
    layoutSliderRow ({ bypassX + middleGroup + g22, content.getY(), driveGroup, content.getHeight() },
                     { { &driveSlider, &driveLabel }, { &keyTrackSlider, &keyTrackLabel } }, knobWidth, knobHeight,
                     g16, g16);
}

// The delay and reverb switches with their names, one above the other, inside the
// panel: the block is centred in what the title strip leaves, 2 pixels clear of the
// strip and of the bottom edge. The panel (row 1 is never refitted) is lower than
// the block with its full gaps at every size of the window, so the gaps between a
// switch and its name and between the two pairs shrink in proportion to what fits,
// down to none at the smallest size.
void OmbrelAudioProcessorEditor::placeEffectSwitches (juce::Rectangle<int> section)
{
    constexpr int margin = 2;
    const int th = titleStrip (section);
    const int width = scaledButtonWidth (64.0f), buttonHeight = scaledButtonHeight (24.0f);
    const int labelHeight = scaledLabelHeight();
    const int fullLabelGap = scaleY (4.0f), fullPairGap = scaleY (8.0f);
    const int fullGaps = 2 * fullLabelGap + fullPairGap;

    // room is the height between the title strip and the two 2-pixel margins.
    const int room = section.getHeight() - th - 2 * margin;
    const int items = 2 * (buttonHeight + labelHeight);
    // Example: full gaps of 4, 4 and 8 make 16. If room - items is 8, then gaps is 8, labelGap is
    // 8 * 4 / 16 = 2 and pairGap is 8 - 4 = 4.
    const int gaps = juce::jlimit (0, fullGaps, room - items);
    const int labelGap = fullGaps > 0 ? gaps * fullLabelGap / fullGaps : 0;
    const int pairGap = gaps - 2 * labelGap;

    // Whatever room is left after the items and gaps is split evenly above and below the block.
    const int y0 = section.getY() + th + margin + (room - items - gaps) / 2;
    const int x = section.getX() + section.getWidth() / 2 - width / 2;
    const int y1 = y0 + buttonHeight + labelGap + labelHeight + pairGap;

    delayOnButton.setBounds (x, y0, width, buttonHeight);
    delayLabel.setBounds (x, y0 + buttonHeight + labelGap, width, labelHeight);
    reverbOnButton.setBounds (x, y1, width, buttonHeight);
    reverbLabel.setBounds (x, y1 + buttonHeight + labelGap, width, labelHeight);
}

//==============================================================================
// Places every child from the window's size alone: the section table is computed, the
// panels are placed, the panels of rows 2 and 3 are fitted to what they hold and the
// panels placed again in them. The delay and reverb rows are fitted to where they will
// go rather than where they are, so no earlier size leaks into this one. Their fitted
// height equals that of the LFO rate and depth panels (same knob, gap and label), so
// the equalised row 2 is the same as when they were not yet counted at all.
void OmbrelAudioProcessorEditor::resized()
{
    auto table = computeSectionBounds();

    // The first pass puts the children where fitTo can read their bounds.
    placePanels (table);

    // Reads the children's current bounds, which are those from the first pass.
    auto fitTo = [] (Rect& section, std::initializer_list<const juce::Component*> children)
    {
        std::vector<Rect> rects;
        for (const auto* c : children)
            rects.push_back (c->getBounds());
        fitPanelHeightToContent (section, rects);
    };
    auto fitToKnobRow = [] (Rect& section, const std::array<KnobAndLabelBounds, 3>& row)
    {
        fitPanelHeightToContent (section, { row[0].first, row[0].second, row[1].first, row[1].second, row[2].first,
                                            row[2].second });
    };

    fitTo (table[lfo1WaveSlot], { &lfo1WaveBox });
    fitTo (table[lfo1RateDepthSlot], { &lfo1RateSlider, &lfo1DepthSlider, &lfo1RateLabel, &lfo1DepthLabel });
    fitTo (table[lfo1TargetSlot], { &lfo1PitchButton, &lfo1PwmButton, &lfo1CutoffButton, &lfo1ResoButton });
    fitTo (table[lfo2WaveSlot], { &lfo2WaveBox });
    fitTo (table[lfo2RateDepthSlot], { &lfo2RateSlider, &lfo2DepthSlider, &lfo2RateLabel, &lfo2DepthLabel });
    fitTo (table[lfo2TargetSlot], { &lfo2PitchButton, &lfo2PwmButton, &lfo2CutoffButton, &lfo2ResoButton });
    // The delay and reverb rows are measured from threeSliderRowBounds, not from the knobs'
    // current bounds.
    fitToKnobRow (table[delaySlot], threeSliderRowBounds (table[delaySlot]));
    fitToKnobRow (table[reverbSlot], threeSliderRowBounds (table[reverbSlot]));
    // The second row is fitted and then equalised, so all its panels end at the tallest fitted
    // height.
    equalisePanelHeights ({ &table[lfo1WaveSlot], &table[lfo1RateDepthSlot], &table[lfo1TargetSlot],
                            &table[lfo2WaveSlot], &table[lfo2RateDepthSlot], &table[lfo2TargetSlot],
                            &table[delaySlot], &table[reverbSlot] });

    // Placed from the first row's entry, which no fitting changes, so the second pass of
    // placePanels does not need to include it.
    placeEffectSwitches (table[fxSlot]);

    fitTo (table[ampEnvSlot], { &attackSlider, &decaySlider, &sustainSlider, &releaseSlider, &attackLabel,
                                &decayLabel, &sustainLabel, &releaseLabel });
    fitTo (table[noiseSlot], { &whiteNoiseSlider, &pinkNoiseSlider, &noiseColorSlider, &noiseFilterSlider,
                               &whiteNoiseLabel, &pinkNoiseLabel, &noiseColorLabel, &noiseFilterLabel });
    {
        // The filter panel is fitted in both directions; the mode column keeps room for
        // the lamps to its left and the slope column for those to its right.
        const int lampRoom = scaleX (18);
        // The lamp room is 18 scaled pixels, added to the left of each mode button and to the
        // right of the lower slope button.
        std::vector<Rect> rects;
        for (const auto* c : std::initializer_list<const juce::Component*> {
                 &cutoffSlider, &resonanceSlider, &filterEnvSlider, &driveSlider, &keyTrackSlider, &cutoffLabel,
                 &resonanceLabel, &filterEnvLabel, &driveLabel, &keyTrackLabel, &bypassButton, &svfButton,
                 &ladderButton, &slope12Button })
            rects.push_back (c->getBounds());
        for (const auto* c : { &lpButton, &bpButton, &hpButton })
            rects.push_back (c->getBounds().withLeft (c->getX() - lampRoom));
        rects.push_back (slope24Button.getBounds().withRight (slope24Button.getRight() + lampRoom));

        Rect extent;
        bool any = false;
        for (const auto& r : rects)
        {
            if (r.getWidth() <= 0 || r.getHeight() <= 0)
                continue;
            // The union of every sized rectangle gives the content's extent in both directions.
            extent = any ? extent.getUnion (r) : r;
            any = true;
        }
        // The panel takes the extent's width plus 14 scaled pixels each side and its height plus
        // the 28-pixel margin, about its centre. With nothing sized, it keeps its computed bounds.
        if (any)
            resizeAboutCentre (table[filterSlot], juce::jmax (extent.getWidth() + 2 * scaleX (14), 0),
                               extent.getHeight() + fittedPanelMargin);
    }
    fitTo (table[velocitySlot], { &velocityToAmpSlider, &velocityToFilterSlider, &gainSlider, &velocityToAmpLabel,
                                  &velocityToFilterLabel, &gainLabel });
    // The note display has no controls to fit, so it only takes the row's tallest height.
    equalisePanelHeights ({ &table[noteDisplaySlot], &table[ampEnvSlot], &table[noiseSlot], &table[filterSlot],
                            &table[velocitySlot] });

    // Second pass: the same placement now runs in the refitted sections.
    placePanels (table);
    layoutThreeSliderRow (table[delaySlot], { { &delayTimeSlider, &delayTimeLabel },
                                              { &delayFeedbackSlider, &delayFeedbackLabel },
                                              { &delayMixSlider, &delayMixLabel } });
    layoutThreeSliderRow (table[reverbSlot], { { &reverbSizeSlider, &reverbSizeLabel },
                                               { &reverbDampSlider, &reverbDampLabel },
                                               { &reverbMixSlider, &reverbMixLabel } });

    // The spectrum column runs from the top of row 1 to the bottom of row 2 as fitted.
    auto& spectrum = table[spectrumSlot];
    // The first row is never refitted, so osc1's top is still the top of the rows.
    spectrum.setY (table[osc1Slot].getY());
    // The lowest bottom among the second-row panels, delay and reverb included, is where the
    // column ends.
    int lowest = std::numeric_limits<int>::min();
    for (auto slot : { lfo1WaveSlot, lfo1RateDepthSlot, lfo1TargetSlot, lfo2WaveSlot, lfo2RateDepthSlot,
                       lfo2TargetSlot, delaySlot, reverbSlot })
        lowest = juce::jmax (lowest, table[slot].getBottom());
    spectrum.setHeight (lowest - spectrum.getY());

    // The displays fill their sections whole, with no title strip or padding.
    noteDisplay.setBounds (table[noteDisplaySlot]);
    adsrDisplay.setBounds (table[adsrDisplaySlot]);
    lfoDisplay.setBounds (table[lfoDisplaySlot]);
    filterDisplay.setBounds (table[filterDisplaySlot]);

    const int th = juce::jmin (spectrum.getHeight(), titleHeight);
    // The scope sits inside the column as contentArea would place it with a padY of 8: 10 scaled
    // pixels each side and 8 above and below, under the title strip.
    outputScope.setBounds (spectrum.getX() + scaleX (10), spectrum.getY() + th + scaleY (8),
                           juce::jmax (spectrum.getWidth() - 2 * scaleX (10), 0),
                           juce::jmax (spectrum.getHeight() - 2 * scaleY (8) - th, 0));

    // Right-aligned in the header. For a 1200-wide window at design scale, x is 1168 + 11 - 74 -
    // 12 = 1093, and the button is vertically centred on 19 + 28 = 47.
    aboutButton.setBounds (juce::jmax (getWidth() - 32, 0) + 11 - scaleX (74) - scaleX (12),
                           19 + scaleY (56) / 2 - scaleY (24) / 2, scaleX (74), scaleY (24));

    // When the overlay exists, it covers the whole editor.
    if (aboutOverlay != nullptr)
        aboutOverlay->setBounds (getLocalBounds());

    // The table kept is the refitted one, not the first-pass layout.
    sectionBounds = table;
}
