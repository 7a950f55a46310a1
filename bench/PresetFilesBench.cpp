// Reading and writing preset files at sizes no user folder should hold but a hostile
// or careless one may: a preset element with 100,000 attributes (about 890 KB, within
// the preset file cap, refused by the reader's attribute limit) and a bank of 50,000
// presets (about 60 MB, within the bank cap).
// Each must take a small fraction of a second, where a reader or writer of quadratic
// cost would take minutes.
#include <benchmark/benchmark.h>

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

#include "presets/PresetFiles.h"

namespace
{
// A temporary folder for the files of one benchmark, removed with them afterwards.
struct TemporaryFolder
{
    TemporaryFolder() { folder.createDirectory(); }
    ~TemporaryFolder() { folder.deleteRecursively(); }

    juce::File folder = juce::File::createTempFile ("ombrel-bench");
};

std::vector<Preset> manyPresets (int count)
{
    std::vector<Preset> presets ((size_t) count);
    for (int i = 0; i < count; ++i)
    {
        presets[(size_t) i].name = "Preset " + juce::String (i);
        presets[(size_t) i].category = "Bench";
        presets[(size_t) i].cutoff = 100.0f + (float) i;
    }
    return presets;
}

void BM_ReadPresetWithHundredThousandAttributes (benchmark::State& state)
{
    TemporaryFolder temp;
    std::string text = "<PRESET name=\"many\"";
    for (int i = 0; i < 100000; ++i)
        text += " a" + std::to_string (i) + "=\"\"";
    text += "/>";
    const auto file = temp.folder.getChildFile ("many.xml");
    file.replaceWithData (text.data(), text.size());

    for (auto _ : state)
    {
        Preset preset;
        benchmark::DoNotOptimize (ombrel::loadPresetFile (file, preset));
    }
    state.counters["bytes"] = (double) file.getSize();
}

void BM_ReadBankOfFiftyThousandPresets (benchmark::State& state)
{
    TemporaryFolder temp;
    const auto file = temp.folder.getChildFile ("large.bank");
    ombrel::savePresetBank (manyPresets (50000), file);

    std::vector<Preset> presets;
    for (auto _ : state)
        benchmark::DoNotOptimize (ombrel::loadPresetBank (file, presets));
    state.counters["presets"] = (double) presets.size();
    state.counters["bytes"] = (double) file.getSize();
}

void BM_WriteBankOfFiftyThousandPresets (benchmark::State& state)
{
    TemporaryFolder temp;
    const auto file = temp.folder.getChildFile ("large.bank");
    const auto presets = manyPresets (50000);

    for (auto _ : state)
        benchmark::DoNotOptimize (ombrel::savePresetBank (presets, file));
    state.counters["bytes"] = (double) file.getSize();
}

BENCHMARK (BM_ReadPresetWithHundredThousandAttributes)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ReadBankOfFiftyThousandPresets)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_WriteBankOfFiftyThousandPresets)->Unit (benchmark::kMillisecond);
} // namespace
