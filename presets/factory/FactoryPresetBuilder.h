#pragma once

// Internal to the factory bank: the names its data uses and the builder that turns
// each preset's own settings into a bank entry. Every factory preset is a fresh copy
// of "Init" with its name, its category and the settings it defines; nothing carries
// over from one preset to the next.

#include <utility>
#include <vector>

#include "presets/Preset.h"

namespace ombrel::factory
{
// Oscillator waveforms (waveType, osc2WaveType).
enum Waveform : int
{
    sine = 0,
    square = 1,
    triangle = 2,
    saw = 3,
    pulse = 4
};

// LFO target bits (lfoTarget, lfo2Target).
enum LfoTarget : int
{
    toPitch = 1,
    toPulseWidth = 2,
    toCutoff = 4,
    toResonance = 8
};

// Filter model (filterModel) and state-variable slope (filterSlope).
inline constexpr int stateVariable = 0;
inline constexpr int ladder = 1;
inline constexpr int slope12dB = 0;
inline constexpr int slope24dB = 1;

// The "Init" sound: a default record with name and category "Init", the factory flag
// and its 13 own settings.
Preset makeInitPreset();

// Appends the presets of one category to the bank, in the order they are added.
class CategoryBuilder
{
public:
    CategoryBuilder (std::vector<Preset>& bankToFill, const Preset& initPreset, const char* categoryName)
        : bank (bankToFill), init (initPreset), category (categoryName)
    {
    }

    // Starts from a copy of "Init", names it, lets setUp set the preset's own settings
    // and appends it as a factory preset.
    template <typename SetUp>
    void add (const char* name, SetUp&& setUp)
    {
        Preset preset = init;
        preset.name = juce::String (name);
        preset.category = juce::String (category);
        std::forward<SetUp> (setUp) (preset);
        preset.isFactory = true;
        bank.push_back (std::move (preset));
    }

private:
    std::vector<Preset>& bank;
    const Preset& init;
    const char* category;
};

// The eight categories, one file each, in bank order.
void addBassPresets (CategoryBuilder& bass);
void addLeadPresets (CategoryBuilder& lead);
void addPadPresets (CategoryBuilder& pad);
void addPluckPresets (CategoryBuilder& pluck);
void addKeysPresets (CategoryBuilder& keys);
void addAtmospherePresets (CategoryBuilder& atmosphere);
void addDronePresets (CategoryBuilder& drone);
void addExperimentalPresets (CategoryBuilder& experimental);
} // namespace ombrel::factory
