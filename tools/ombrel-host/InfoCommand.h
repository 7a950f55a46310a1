#pragma once

#include "Arguments.h"

namespace ombrelhost
{

// ombrel-host info BUNDLE [--rate 48000] [--block 512]
std::vector<OptionDef> infoOptions();
void runInfo (const Arguments& args);

} // namespace ombrelhost
