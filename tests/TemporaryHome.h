#pragma once

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cstdlib>

// Points HOME at a fresh temporary folder for the life of a test, so the user-preset
// folder (~/.config/Ombrel/Presets) is the test's own and the real home is never
// touched.
class TemporaryHome : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const char* old = std::getenv ("HOME"))
            previousHome = old;
        home = juce::File::createTempFile ("home");
        ASSERT_TRUE (home.createDirectory());
        ASSERT_EQ (setenv ("HOME", home.getFullPathName().toRawUTF8(), 1), 0);
    }

    void TearDown() override
    {
        if (previousHome.isNotEmpty())
            setenv ("HOME", previousHome.toRawUTF8(), 1);
        else
            unsetenv ("HOME");
        home.deleteRecursively();
    }

    juce::File presetsFolder() const { return home.getChildFile (".config/Ombrel/Presets"); }

    juce::File home;
    juce::String previousHome;
};
