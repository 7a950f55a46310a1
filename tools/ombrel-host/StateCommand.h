#pragma once

#include "Arguments.h"

namespace ombrelhost
{

// ombrel-host state BUNDLE [--set IN] [--get OUT] [--hex] [--format raw|component|host]
std::vector<OptionDef> stateOptions();
void runState (const Arguments& args);

} // namespace ombrelhost
