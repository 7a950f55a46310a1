/*
 * Builds the factory bank in bank order. The "Init" preset comes first, then each category's
 * presets, appended in the fixed order of the category table. Each category is filled through a
 * builder that is given the growing bank, the Init preset and the category's name.
 */
#include "presets/FactoryBank.h"

#include "presets/factory/FactoryPresetBuilder.h"

namespace ombrel
{
namespace factory
{
// Every setting not assigned here keeps its default from Preset's member initialisers.
Preset makeInitPreset()
{
    Preset init;
    init.name = "Init";
    init.category = "Init";
    init.isFactory = true;

    // One plain sine with a 5 ms attack at full sustain, the filter wide open and
    // every modulation and effect off.
    init.pulseWidth = 0.5f;
    init.oscMix = 0.0f;
    init.gain = 1.0f;
    init.attack = 0.005f;
    init.decay = 0.0f;
    init.sustain = 1.0f;
    init.release = 0.08f;
    init.cutoff = 20000.0f;
    init.resonance = 0.01f;
    init.filterDrive = 0.25f;
    init.noiseFilterCutoff = 20000.0f;
    init.chorusRate = 0.35f;
    init.chorusDepth = 0.45f;
    return init;
}
} // namespace factory

std::vector<Preset> createFactoryPresets()
{
    struct Category
    {
        const char* name;
        void (*addPresets) (factory::CategoryBuilder&);
    };

    static constexpr Category categories[] = {
        { "Bass", factory::addBassPresets },
        { "Lead", factory::addLeadPresets },
        { "Pad", factory::addPadPresets },
        { "Pluck", factory::addPluckPresets },
        { "Keys", factory::addKeysPresets },
        { "FX / Atmosphere", factory::addAtmospherePresets },
        { "Drone / Ambient", factory::addDronePresets },
        { "Experimental", factory::addExperimentalPresets },
    };

    std::vector<Preset> bank;
    // Sized for the 225 presets the header promises; a different count only costs a reallocation.
    bank.reserve (225);

    const Preset init = factory::makeInitPreset();
    bank.push_back (init);

    // The table's order is the bank's order, so each category's presets stay together and the
    // selector shows one heading per category.
    for (const auto& category : categories)
    {
        factory::CategoryBuilder builder (bank, init, category.name);
        category.addPresets (builder);
    }

    return bank;
}
} // namespace ombrel
