#pragma once

#include <vector>

#include "presets/Preset.h"

namespace ombrel
{
// The 225 factory presets in bank order: "Init" first, then the eight categories.
std::vector<Preset> createFactoryPresets();
} // namespace ombrel
