/*
 * Parses a command line into exactly one positional argument, returned as the bundle, and named
 * options, each checked against its definition while scanning. The constructor fills `given`,
 * which maps each option name to its values in order of appearance; has, value, values, integer
 * and number only read it afterwards. A flag records an empty string, so its entry exists but
 * holds no text. Every broken rule goes to usageError: from the constructor while scanning, and
 * from integer and number when a value fails to parse or lies out of range.
 */
#include "Arguments.h"
#include "HostError.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace ombrelhost
{

Arguments::Arguments (const std::vector<std::string>& args, const std::vector<OptionDef>& definitions)
{
    auto findDefinition = [&definitions] (const std::string& name) -> const OptionDef*
    {
        for (auto& d : definitions)
            if (d.name == name)
                return &d;

        return nullptr;
    };

    std::vector<std::string> positionals;

    for (size_t i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];

        // Anything under three characters or without a leading "--" counts as positional, so a
        // lone "--" or "-x" becomes one and can then trip the single-positional check.
        if (arg.size() < 3 || arg.compare (0, 2, "--") != 0)
        {
            positionals.push_back (arg);
            continue;
        }

        auto name = arg.substr (2);
        std::optional<std::string> inlineValue;

        // Splits at the first '=', so "--name=a=b" gives the value "a=b" and "--name=" gives an
        // empty one.
        if (auto eq = name.find ('='); eq != std::string::npos)
        {
            inlineValue = name.substr (eq + 1);
            name = name.substr (0, eq);
        }

        const auto* definition = findDefinition (name);

        if (definition == nullptr)
            usageError ("unknown option --" + name);

        // Operator[] creates the entry on first use, so an empty slot means the option has not
        // been seen before.
        auto& slot = given[name];

        if (! slot.empty() && ! definition->repeatable)
            usageError ("option --" + name + " given more than once");

        if (! definition->takesValue)
        {
            if (inlineValue)
                usageError ("option --" + name + " takes no value");

            slot.push_back ({});
            continue;
        }

        if (inlineValue)
        {
            slot.push_back (*inlineValue);
        }
        else
        {
            if (i + 1 >= args.size())
                usageError ("option --" + name + " needs a value");

            // The next argument is taken whatever it looks like: "--seconds --window" gives
            // --seconds the value "--window".
            slot.push_back (args[++i]);
        }
    }

    if (positionals.empty())
        usageError ("missing BUNDLE argument");

    if (positionals.size() > 1)
        usageError ("unexpected argument '" + positionals[1] + "'");

    positional = positionals.front();
}

bool Arguments::has (const std::string& name) const
{
    return given.count (name) != 0;
}

std::optional<std::string> Arguments::value (const std::string& name) const
{
    auto it = given.find (name);

    if (it == given.end() || it->second.empty())
        return std::nullopt;

    // The last occurrence wins; for a flag this is the empty string.
    return it->second.back();
}

std::vector<std::string> Arguments::values (const std::string& name) const
{
    auto it = given.find (name);
    return it == given.end() ? std::vector<std::string>{} : it->second;
}

std::optional<int64_t> Arguments::integer (const std::string& name, int64_t min, int64_t max) const
{
    auto text = value (name);

    if (! text)
        return std::nullopt;

    auto parsed = parseInteger (*text);

    if (! parsed || *parsed < min || *parsed > max)
        usageError ("--" + name + " must be an integer from " + std::to_string (min)
                    + " to " + std::to_string (max) + ", got '" + *text + "'");

    return parsed;
}

std::optional<double> Arguments::number (const std::string& name, double min, double max) const
{
    auto text = value (name);

    if (! text)
        return std::nullopt;

    auto parsed = parseNumber (*text);

    if (! parsed || *parsed < min || *parsed > max)
        usageError ("--" + name + " must be a number from " + std::to_string (min)
                    + " to " + std::to_string (max) + ", got '" + *text + "'");

    return parsed;
}

std::optional<int64_t> parseInteger (const std::string& text)
{
    if (text.empty())
        return std::nullopt;

    // strtoll accepts leading blanks and a '+'; the event and option grammar does not.
    const auto first = static_cast<unsigned char> (text.front());

    if (! (std::isdigit (first) || text.front() == '-'))
        return std::nullopt;

    errno = 0;
    char* end = nullptr;
    const auto result = std::strtoll (text.c_str(), &end, 10);

    // ERANGE catches overflow, and the end check catches trailing text: "12x" stops at 'x', and
    // "-" alone converts nothing, leaving end at the start.
    if (errno != 0 || end != text.c_str() + text.size())
        return std::nullopt;

    return static_cast<int64_t> (result);
}

std::optional<double> parseNumber (const std::string& text)
{
    if (text.empty())
        return std::nullopt;

    const auto first = static_cast<unsigned char> (text.front());

    if (! (std::isdigit (first) || text.front() == '-' || text.front() == '.'))
        return std::nullopt;

    errno = 0;
    char* end = nullptr;
    const auto result = std::strtod (text.c_str(), &end);

    // The finite test rejects "-inf" and "-nan", which pass the first-character check; "1e999"
    // overflows and sets ERANGE.
    if (errno != 0 || end != text.c_str() + text.size() || ! std::isfinite (result))
        return std::nullopt;

    return result;
}

} // namespace ombrelhost
