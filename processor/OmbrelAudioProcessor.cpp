#include "processor/OmbrelAudioProcessor.h"

#include "editor/OmbrelAudioProcessorEditor.h"

using ombrel::FollowUp;

namespace
{
// Hosts know the bypass switch by its VST3 parameter number, which JUCE's VST3 client
// derives from the parameter's ID string (its 31-based hash). The switch used to be
// the client's own, numbered 0x62797073 ('byps'); this ID hashes to that same number,
// so projects and automation that name the switch keep finding it.
constexpr const char* bypassParameterId = "bypass10tsxlm";
} // namespace

OmbrelAudioProcessor::OmbrelAudioProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    // The processor's own bypass switch, named as the one the VST3 client would add.
    // With a switch of its own, the client keeps no private data in the host state
    // (whose restore trusts a length read from the host's bytes).
    auto bypass = std::make_unique<juce::AudioParameterBool> (juce::ParameterID { bypassParameterId, 1 }, "Bypass", false);
    bypassParameter = bypass.get();
    addParameter (bypass.release());

    // The mono held-note stack never grows past 128 notes; reserving them here keeps
    // note handling on the audio thread free of allocation.
    heldNotes.reserve (128);

    // JUCE's state-variable filter starts with a non-zero internal state until it is
    // prepared; the noise filter runs before the first prepareToPlay, so clear it.
    noiseFilter.reset();

    // Every new instance starts with the "Init" sound, factory preset 0, and the user
    // presets of the preset folder (created when missing).
    buildFactoryPresets();
    rescanUserPresets();
    if (! factoryPresets.empty())
        loadFactoryPreset (0);
}

OmbrelAudioProcessor::~OmbrelAudioProcessor() = default;

//==============================================================================
const juce::String OmbrelAudioProcessor::getName() const { return "Ombrel"; }
double OmbrelAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool OmbrelAudioProcessor::acceptsMidi() const { return true; }
bool OmbrelAudioProcessor::producesMidi() const { return false; }
bool OmbrelAudioProcessor::isMidiEffect() const { return false; }
bool OmbrelAudioProcessor::hasEditor() const { return true; }

juce::AudioProcessorEditor* OmbrelAudioProcessor::createEditor()
{
    return new OmbrelAudioProcessorEditor (*this);
}

juce::AudioProcessorParameter* OmbrelAudioProcessor::getBypassParameter() const
{
    return bypassParameter;
}

juce::String OmbrelAudioProcessor::getCurrentPresetName() const
{
    const juce::ScopedLock lock (presetNameLock);
    return currentPresetName;
}

void OmbrelAudioProcessor::setCurrentPresetName (const juce::String& name)
{
    const juce::ScopedLock lock (presetNameLock);
    currentPresetName = name;
}

int OmbrelAudioProcessor::getNumPrograms() { return 1; }
int OmbrelAudioProcessor::getCurrentProgram() { return 0; }
void OmbrelAudioProcessor::setCurrentProgram (int) {}

// JUCE's VST3 client publishes a program list even with one program, and a VST3
// program needs a name.
const juce::String OmbrelAudioProcessor::getProgramName (int) { return "Default"; }
void OmbrelAudioProcessor::changeProgramName (int, const juce::String&) {}

bool OmbrelAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto& out = layouts.getMainOutputChannelSet();
    return out == juce::AudioChannelSet::mono() || out == juce::AudioChannelSet::stereo();
}

//==============================================================================
template <typename T>
void OmbrelAudioProcessor::storeSetting (ombrel::RelaxedAtomic<T>& field, T value, float lo, float hi, FollowUp followUp)
{
    // A setting without a follow-up is one atomic store: block processing sees the
    // old or the new value, from its next stretch on.
    if (followUp == FollowUp::None)
    {
        field = ombrel::clampSetting (value, lo, hi);
        return;
    }

    const juce::ScopedLock lock (getCallbackLock());
    field = ombrel::clampSetting (value, lo, hi);
    runFollowUp (followUp);
}

void OmbrelAudioProcessor::runFollowUp (FollowUp followUp)
{
    switch (followUp)
    {
        case FollowUp::None:        break;
        case FollowUp::Envelopes:   updateVoiceEnvelopes(); break;
        case FollowUp::Filters:     updateVoiceFilters(); break;
        case FollowUp::Increments:  updateAllVoiceIncrements(); break;
        case FollowUp::NoiseFilter: updateNoiseFilter(); break;
        case FollowUp::Mono:        applyMonoMode(); break;
        case FollowUp::Lfo1:        updateLfoPhaseIncrement(); break;
        case FollowUp::Lfo2:        updateLfo2PhaseIncrement(); break;
        case FollowUp::Effects:     applyEffectSettings(); break;
    }
}

#define OMBREL_DEFINE_SETTER(cppType, settingType, key, Key, lo, hi, def, follow) \
    void OmbrelAudioProcessor::set##Key (cppType v) { storeSetting<cppType> (key, v, lo, hi, FollowUp::follow); }
OMBREL_SOUND_SETTINGS (OMBREL_DEFINE_SETTER)
#undef OMBREL_DEFINE_SETTER

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new OmbrelAudioProcessor();
}
