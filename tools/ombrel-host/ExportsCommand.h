#pragma once

#include "Arguments.h"

namespace ombrelhost
{

// ombrel-host exports BUNDLE [--all]
// Reports the entry points a VST3 host looks up in the bundle's module, read from
// the module's dynamic symbol table, after checking that the module loads.
std::vector<OptionDef> exportsOptions();
void runExports (const Arguments& args);

} // namespace ombrelhost
