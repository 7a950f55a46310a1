#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ombrelhost
{

// Command lines have the shape: ombrel-host COMMAND BUNDLE [--option [value]]...
// Options may be given as "--name value" or "--name=value".
struct OptionDef
{
    std::string name;         // without the leading dashes
    bool takesValue = true;
    bool repeatable = false;
};

class Arguments
{
public:
    // Throws a usage error for unknown options, missing values, repeated
    // non-repeatable options, or a positional count other than one.
    Arguments (const std::vector<std::string>& args, const std::vector<OptionDef>& definitions);

    const std::string& bundle() const noexcept { return positional; }

    bool has (const std::string& name) const;
    std::optional<std::string> value (const std::string& name) const;
    std::vector<std::string> values (const std::string& name) const;

    // Typed access; the option name appears in the error message.
    std::optional<int64_t> integer (const std::string& name, int64_t min, int64_t max) const;
    std::optional<double> number (const std::string& name, double min, double max) const;

private:
    std::string positional;
    std::map<std::string, std::vector<std::string>> given;
};

// Strict whole-string parsers: no trailing characters, no overflow.
std::optional<int64_t> parseInteger (const std::string& text);
std::optional<double> parseNumber (const std::string& text);

} // namespace ombrelhost
