#pragma once

#include "Arguments.h"

namespace ombrelhost
{

// ombrel-host render BUNDLE [--out FILE.wav] [--rate 48000] [--block 512[,N...]]
//     [--seconds 2.0 | --samples N] [--channels 2] [--events FILE] [--event "..."]...
//     [--state FILE] [--state-format raw|component|host] [--threshold 0]
//     [--split-controls] [--prefill zero|nan] [--bpm 120] [--offline]
std::vector<OptionDef> renderOptions();
void runRender (const Arguments& args);

} // namespace ombrelhost
