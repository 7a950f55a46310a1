// Reading and writing preset files at sizes no user folder should hold but a hostile
// or careless one may: a preset element with 100,000 attributes (about 890 KB, within
// the preset file cap, refused by the reader's attribute limit) and a bank of 50,000
// presets (about 60 MB, within the bank cap). Each takes about a second or less, most
// of it expat's parsing and the file system's work, where a reader or writer of
// quadratic cost takes minutes.
#include <benchmark/benchmark.h>

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

#include "presets/PresetFiles.h"
#include "presets/PresetXmlReader.h"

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

// A bank file as large as the cap allows, full of empty presets: refused at the
// reader's limit on presets per bank instead of made into 7 million records.
void BM_ReadBankFullOfEmptyPresets (benchmark::State& state)
{
    TemporaryFolder temp;
    const std::string start = "<PRESETBANK>", element = "<PRESET/>", end = "</PRESETBANK>";
    std::string text = start;
    while (text.size() + element.size() + end.size() <= (size_t) ombrel::maxBankFileBytes)
        text += element;
    text += end;
    const auto file = temp.folder.getChildFile ("empty.bank");
    file.replaceWithData (text.data(), text.size());

    std::vector<Preset> presets;
    for (auto _ : state)
        benchmark::DoNotOptimize (ombrel::loadPresetBank (file, presets));
    state.counters["bytes"] = (double) file.getSize();
}

BENCHMARK (BM_ReadPresetWithHundredThousandAttributes)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ReadBankFullOfEmptyPresets)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ReadBankOfFiftyThousandPresets)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_WriteBankOfFiftyThousandPresets)->Unit (benchmark::kMillisecond);
} // namespace
