// The about card: showing it over the window, every way of closing it, where a click
// closes it, and its geometry and picture.
#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

#include "tests/EditorTestSupport.h"

namespace
{
using E = OmbrelAudioProcessorEditor;

class AboutCard : public EditorTest
{
protected:
    static juce::Component& overlayOf (E& ed) { return *A::aboutOverlay (ed); }

    // Expects the Close button to be the overlay's first child.
    static juce::Button& closeButtonOf (E& ed)
    {
        auto* button = dynamic_cast<juce::Button*> (overlayOf (ed).getChildComponent (0));
        EXPECT_NE (button, nullptr);
        return *button;
    }

    // Builds a single-click mouse-up with no modifiers and no drag, at a position in the target's
    // coordinates, so the overlay's mouseUp can be called directly.
    static juce::MouseEvent mouseUpAt (juce::Component& target, juce::Point<int> position)
    {
        const auto now = juce::Time::getCurrentTime();
        const auto at = position.toFloat();
        return { juce::Desktop::getInstance().getMainMouseSource(),
                 at,
                 juce::ModifierKeys(),
                 juce::MouseInputSource::defaultPressure,
                 juce::MouseInputSource::defaultOrientation,
                 juce::MouseInputSource::defaultRotation,
                 juce::MouseInputSource::defaultTiltX,
                 juce::MouseInputSource::defaultTiltY,
                 &target,
                 &target,
                 now,
                 at,
                 now,
                 1,
                 false };
    }

    // The front-most child apart from the window's resize corner, which JUCE keeps
    // above everything else (and which the card hides with the rest).
    static juce::Component* frontMost (E& ed)
    {
        // JUCE keeps the front-most child last, so the search walks backwards and skips
        // always-on-top children.
        for (int i = ed.getNumChildComponents(); --i >= 0;)
            if (! ed.getChildComponent (i)->isAlwaysOnTop())
                return ed.getChildComponent (i);
        return nullptr;
    }

    static void expectShowing (E& ed)
    {
        auto& overlay = overlayOf (ed);
        EXPECT_TRUE (A::aboutVisible (ed));
        EXPECT_TRUE (overlay.isVisible());
        EXPECT_EQ (overlay.getBounds(), ed.getLocalBounds()) << "the card covers the whole window";
        EXPECT_EQ (frontMost (ed), &overlay) << "in front of every other child";
        EXPECT_TRUE (A::aboutButton (ed).isVisible());
        // While the card shows, every child but the card and the About button must be hidden; the
        // assertion names the first visible one and its type.
        for (auto* child : ed.getChildren())
        {
            if (child != &overlay && child != &A::aboutButton (ed))
            {
                ASSERT_FALSE (child->isVisible()) << child->getName() << " " << typeid (*child).name();
            }
        }
    }

    static void expectHidden (E& ed)
    {
        EXPECT_FALSE (A::aboutVisible (ed));
        EXPECT_FALSE (overlayOf (ed).isVisible());
        // Once the card is hidden, every other child, the resize corner included, must be visible
        // again.
        for (auto* child : ed.getChildren())
        {
            if (child != &overlayOf (ed))
            {
                ASSERT_TRUE (child->isVisible()) << child->getName() << " " << typeid (*child).name();
            }
        }
    }
};

TEST_F (AboutCard, ShowsOverTheWindowAndEveryWayOfClosingBringsItBack)
{
    auto& ed = openEditor();
    expectHidden (ed);
    // Opening and closing must neither add nor remove children.
    const int children = ed.getNumChildComponents();

    struct Way
    {
        const char* name;
        std::function<void (E&)> close;
    };
    // The About button toggles the card, so clicking it a second time is one way of closing.
    const Way ways[] = {
        { "Close button", [] (E& e) { click (closeButtonOf (e)); } },
        { "click outside the card", [] (E& e) { overlayOf (e).mouseUp (mouseUpAt (overlayOf (e), { 3, 3 })); } },
        { "About button again", [] (E& e) { click (A::aboutButton (e)); } },
    };

    // Two rounds check that each way still works after the card has been opened and closed before.
    for (int round = 0; round < 2; ++round)
        for (const auto& way : ways)
        {
            SCOPED_TRACE (way.name);
            click (A::aboutButton (ed));
            expectShowing (ed);

            way.close (ed);
            expectHidden (ed);
            EXPECT_EQ (frontMost (ed), &A::aboutButton (ed)) << "the About button comes to the front";
            EXPECT_EQ (ed.getNumChildComponents(), children);
        }
}

TEST_F (AboutCard, ClickOutsideTheCardClosesItAndOnTheCardDoesNot)
{
    auto& ed = openEditor();
    const int cx = ed.getWidth() / 2, cy = ed.getHeight() / 2;

    struct Case
    {
        juce::Point<int> at;
        bool closes;
    };
    // The card spans x from cx - 210 to cx + 209 and y from cy - 125 to cy + 124, so each pair
    // probes the last pixel on the card and the first one past an edge; the window's corners lie
    // far outside.
    const Case cases[] = {
        { { cx - 211, cy }, true },  { { cx - 210, cy }, false }, { { cx + 209, cy }, false },
        { { cx + 210, cy }, true },  { { cx, cy - 126 }, true },  { { cx, cy - 125 }, false },
        { { cx, cy + 124 }, false }, { { cx, cy + 125 }, true },  { { cx, cy - 60 }, false }, // on the texts
        { { 0, 0 }, true },          { { ed.getWidth() - 1, ed.getHeight() - 1 }, true },
    };

    for (const auto& c : cases)
    {
        // Each case opens the card and, if the click left it open, hides it, so every case starts
        // from an open card.
        A::aboutButtonClicked (ed);
        ASSERT_TRUE (A::aboutVisible (ed));
        overlayOf (ed).mouseUp (mouseUpAt (overlayOf (ed), c.at));
        EXPECT_EQ (! A::aboutVisible (ed), c.closes) << c.at.toString();
        if (A::aboutVisible (ed))
            A::hideAboutOverlay (ed);
    }
}

TEST_F (AboutCard, CardGeometryAndPicture)
{
    auto& ed = openEditor();
    auto& overlay = overlayOf (ed);
    bool clicksSelf = false, clicksChildren = false;
    overlay.getInterceptsMouseClicks (clicksSelf, clicksChildren);
    EXPECT_TRUE (clicksSelf && clicksChildren) << "the card takes the clicks meant for the window beneath";

    A::aboutButtonClicked (ed);
    EXPECT_EQ (closeButtonOf (ed).getButtonText(), "Close");
    // In the default window the button sits 42 pixels left of the centre and 94 below it: a width
    // of 2060 and a height of 680 give 1030 - 42 = 988 and 340 + 94 = 434.
    EXPECT_EQ (closeButtonOf (ed).getBounds(), juce::Rectangle<int> (988, 434, 84, 24));

    // The card and its Close button stay centred in a resized overlay.
    overlay.setSize (1818, 600);
    // With the overlay alone resized to 1818 × 600, the same offsets from the centre (909, 300)
    // give 867 and 394.
    EXPECT_EQ (closeButtonOf (ed).getBounds(), juce::Rectangle<int> (867, 394, 84, 24));
    // Column 909 - 210 is the card's left-most column, so this click lands on the card.
    overlay.mouseUp (mouseUpAt (overlay, { 909 - 210, 300 }));
    EXPECT_TRUE (A::aboutVisible (ed)) << "the card's left edge moved with it";

    // The corners must show the backdrop colour and a point 60 below the centre the card's fill.
    const auto image = overlay.createComponentSnapshot (overlay.getLocalBounds());
    EXPECT_EQ (image.getPixelAt (0, 0), juce::Colour (0xFF08080A)) << "nothing of the window shows through";
    EXPECT_EQ (image.getPixelAt (1817, 599), juce::Colour (0xFF08080A));
    EXPECT_EQ (image.getPixelAt (909, 300 + 60), juce::Colour (0xFF1E2228));
}

} // namespace
