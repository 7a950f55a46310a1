#include "editor/OmbrelAudioProcessorEditor.h"

#include "editor/EditorFonts.h"

using E = OmbrelAudioProcessorEditor;

namespace
{
constexpr int cardHalfWidth = 210;
constexpr int cardHalfHeight = 125;

// The card, centred in an overlay of the given size (whole pixels).
juce::Rectangle<int> cardBounds (int width, int height) noexcept
{
    return { width / 2 - cardHalfWidth, height / 2 - cardHalfHeight, 2 * cardHalfWidth, 2 * cardHalfHeight };
}
} // namespace

// The overlay takes every click over the window while it shows, so nothing beneath
// it can be reached.
E::AboutOverlay::AboutOverlay (E& e) : editor (e)
{
    closeButton.onClick = [this] { editor.hideAboutOverlay(); };
    addAndMakeVisible (closeButton);
    setInterceptsMouseClicks (true, true);
}

E::AboutOverlay::~AboutOverlay() = default;

void E::AboutOverlay::resized()
{
    closeButton.setBounds (getWidth() / 2 - 42, getHeight() / 2 + 94, 84, 24);
}

// A click anywhere outside the card closes it; a click on the card does nothing.
void E::AboutOverlay::mouseUp (const juce::MouseEvent& event)
{
    if (! cardBounds (getWidth(), getHeight()).contains (event.getPosition()))
        editor.hideAboutOverlay();
}

void E::AboutOverlay::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xFF08080A));

    const auto card = cardBounds (getWidth(), getHeight()).toFloat();
    g.setColour (juce::Colour (0xFF1E2228));
    g.fillRoundedRectangle (card, 10.0f);
    g.setColour (juce::Colour (0xFF46505F));
    g.drawRoundedRectangle (card, 10.0f, 1.5f);

    struct Line
    {
        const char* text;
        juce::uint32 colour;
        float fontHeight;
        int top, height; // box top relative to the card's centre
    };
    static constexpr Line lines[] = {
        { "Ombrel", 0xFFFFFFFF, 22.0f, -105, 30 },
        { "by Tessaly", 0xFFB4BECD, 14.0f, -75, 20 },
        { "Version 1.0.1_beta", 0xFFD2D6DC, 13.0f, -45, 18 },
        { "Build 2026.04.19", 0xFFD2D6DC, 13.0f, -27, 18 },
        { "Dual Oscillator Voice Synth", 0xFFD2D6DC, 13.0f, 1, 18 },
    };

    const int cx = getWidth() / 2, cy = getHeight() / 2;
    for (const auto& line : lines)
    {
        g.setColour (juce::Colour (line.colour));
        g.setFont (ombrel::editorFont (line.fontHeight));
        g.drawText (line.text, cx - 190, cy + line.top, 380, line.height, juce::Justification::centred, true);
    }
}

//==============================================================================
void E::aboutButtonClicked()
{
    if (aboutVisible)
    {
        hideAboutOverlay();
        return;
    }

    aboutVisible = true;
    setMainControlsVisible (false);

    if (aboutOverlay != nullptr)
    {
        aboutOverlay->setBounds (getLocalBounds());
        aboutOverlay->setVisible (true);
        aboutOverlay->toFront (true);
    }
}

// Shows or hides every child but the About button (always shown) and the overlay
// (shown exactly while the card is up).
void E::setMainControlsVisible (bool visible)
{
    for (auto* child : getChildren())
        if (child != &aboutButton && child != aboutOverlay.get())
            child->setVisible (visible);

    aboutButton.setVisible (true);

    if (aboutOverlay != nullptr)
        aboutOverlay->setVisible (aboutVisible);
}

void E::hideAboutOverlay()
{
    aboutVisible = false;

    if (aboutOverlay != nullptr)
        aboutOverlay->setVisible (false);

    setMainControlsVisible (true);
    aboutButton.toFront (true);
}
