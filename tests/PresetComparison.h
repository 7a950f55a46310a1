#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "presets/PresetKeys.h"

// The bits of a float, so that two settings compare exactly (-0.0 and 0.0 differ).
inline std::uint32_t bitsOf (float v)
{
    std::uint32_t bits;
    std::memcpy (&bits, &v, sizeof (bits));
    return bits;
}

// The 51 settings of two records, floats compared by their bits.
inline void expectSameSettings (const Preset& a, const Preset& b)
{
    using ombrel::PresetValueType;
    for (const auto& key : ombrel::presetKeys)
    {
        if (key.setting < 0)
            continue;

        SCOPED_TRACE (key.name);
        switch (key.type)
        {
            case PresetValueType::Flag:   EXPECT_EQ (a.*key.flagField, b.*key.flagField); break;
            case PresetValueType::Int:    EXPECT_EQ (a.*key.intField, b.*key.intField); break;
            case PresetValueType::Float:  EXPECT_EQ (bitsOf (a.*key.floatField), bitsOf (b.*key.floatField)); break;
            case PresetValueType::String: break;
        }
    }
}

// Every field of two records, floats compared by their bits (so -0.0 and 0.0 differ).
inline void expectSameRecord (const Preset& a, const Preset& b)
{
    using ombrel::PresetValueType;
    for (const auto& key : ombrel::presetKeys)
    {
        SCOPED_TRACE (key.name);
        switch (key.type)
        {
            case PresetValueType::String: EXPECT_EQ (a.*key.stringField, b.*key.stringField); break;
            case PresetValueType::Flag:   EXPECT_EQ (a.*key.flagField, b.*key.flagField); break;
            case PresetValueType::Int:    EXPECT_EQ (a.*key.intField, b.*key.intField); break;
            case PresetValueType::Float:
                EXPECT_EQ (bitsOf (a.*key.floatField), bitsOf (b.*key.floatField)) << a.*key.floatField << " vs " << b.*key.floatField;
                break;
        }
    }
}
