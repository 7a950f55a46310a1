#pragma once

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// HOME pointed at a fresh temporary folder while the object lives; the previous HOME
// comes back, and the folder goes with everything in it, when it ends.
class ScopedTemporaryHome
{
public:
    ScopedTemporaryHome()
    {
        if (const char* old = std::getenv ("HOME"))
            previousHome = old;
        home = juce::File::createTempFile ("home");
        if (home.createDirectory())
            setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    }

    ~ScopedTemporaryHome()
    {
        if (previousHome.isNotEmpty())
            setenv ("HOME", previousHome.toRawUTF8(), 1);
        else
            unsetenv ("HOME");
        home.deleteRecursively();
    }

    ScopedTemporaryHome (const ScopedTemporaryHome&) = delete;
    ScopedTemporaryHome& operator= (const ScopedTemporaryHome&) = delete;

    // The temporary folder; a directory exactly when HOME points at it.
    const juce::File& folder() const noexcept { return home; }

private:
    juce::File home;
    juce::String previousHome;
};

// Points HOME at a fresh temporary folder for the life of a test, so the user-preset
// folder (~/.config/Ombrel/Presets) is the test's own.
class TemporaryHome : public ::testing::Test
{
protected:
    void SetUp() override
    {
        temporaryHome.emplace();
        home = temporaryHome->folder();
        ASSERT_TRUE (home.isDirectory());
    }

    void TearDown() override { temporaryHome.reset(); }

    juce::File presetsFolder() const { return home.getChildFile (".config/Ombrel/Presets"); }

    std::optional<ScopedTemporaryHome> temporaryHome;
    juce::File home;
};

// Points HOME at a temporary folder of its own for a whole test executable, created
// before anything touches the file system and removed with everything in it at the
// end. Every instance a test creates scans ~/.config/Ombrel/Presets, so without it a
// file in the developer's real preset folder could fail unrelated tests (and tests
// could leave files there).
class TemporaryHomeForTheRun
{
public:
    TemporaryHomeForTheRun()
    {
        const char* temp = std::getenv ("TMPDIR");
        std::string pattern = std::string (temp != nullptr && *temp != 0 ? temp : "/tmp") + "/ombrel-home-XXXXXX";
        std::vector<char> name (pattern.begin(), pattern.end());
        name.push_back (0);

        if (mkdtemp (name.data()) == nullptr || setenv ("HOME", name.data(), 1) != 0)
        {
            std::perror ("temporary home");
            std::exit (EXIT_FAILURE);
        }
        path = name.data();
    }

    ~TemporaryHomeForTheRun()
    {
        std::error_code ignored;
        std::filesystem::remove_all (path, ignored);
    }

    TemporaryHomeForTheRun (const TemporaryHomeForTheRun&) = delete;
    TemporaryHomeForTheRun& operator= (const TemporaryHomeForTheRun&) = delete;

private:
    std::string path;
};
