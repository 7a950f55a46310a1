#pragma once

#include "Arguments.h"

namespace ombrelhost
{

// ombrel-host editor BUNDLE [--seconds 1.0] [--window] [--notes N]
std::vector<OptionDef> editorOptions();
void runEditor (const Arguments& args);

} // namespace ombrelhost
