#include "processor/OmbrelAudioProcessor.h"

void OmbrelAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    destData.reset();
}

void OmbrelAudioProcessor::setStateInformation (const void*, int)
{
}
