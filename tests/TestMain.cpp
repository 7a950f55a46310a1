#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include "tests/TemporaryHome.h"

int main (int argc, char** argv)
{
    // Before anything else: no test may see or change the real home folder.
    const TemporaryHomeForTheRun home;

    // JUCE's message manager exists for the whole run, as it does in a host.
    juce::ScopedJuceInitialiser_GUI juce;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
