/*
 * Result lines are gathered as key-value text in one process-wide string, and `flush` writes them
 * in a single pass to a saved copy of the real stdout. `redirectStrayStdout` has to run before any
 * plug-in code so that this copy exists and descriptor 1 already points at stderr. Every value
 * goes through `formatNumber` or `oneLine`, so each result stays on one line that can be parsed.
 */
#include "Output.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace ombrelhost::output
{

namespace
{
    // Grows with each `line` call and is emptied only by `flush`.
    std::string collected;
    // Stays at descriptor 1 when the redirect is never made or fails, so results then go to plain
    // stdout.
    int resultFd = STDOUT_FILENO;
}

void redirectStrayStdout()
{
    // Pushes stdio's buffered bytes to the real stdout before descriptor 1 is repointed; otherwise
    // they would come out on stderr later.
    std::fflush (stdout);

    const auto saved = ::dup (STDOUT_FILENO);

    if (saved < 0)
        return; // keep writing to plain stdout rather than lose the results

    // From here descriptor 1 is an alias of stderr, and only `saved` still reaches the original
    // stdout.
    if (::dup2 (STDERR_FILENO, STDOUT_FILENO) < 0)
    {
        ::close (saved);
        return;
    }

    resultFd = saved;
}

void line (const std::string& key, const std::string& value)
{
    collected += key;
    collected += ": ";
    collected += oneLine (value);
    collected += '\n';
}

void line (const std::string& key, const char* value)   { line (key, std::string (value)); }
void line (const std::string& key, int64_t value)       { line (key, std::to_string (value)); }
void line (const std::string& key, int value)           { line (key, std::to_string (value)); }
void line (const std::string& key, double value)        { line (key, formatNumber (value)); }
void flag (const std::string& key, bool value)          { line (key, value ? "yes" : "no"); }

void flush()
{
    const char* data = collected.data();
    auto remaining = collected.size();

    // Loops because `write` may accept only part of the data. It gives up on an error or a zero
    // write, and whatever was not written is then dropped.
    while (remaining > 0)
    {
        const auto written = ::write (resultFd, data, remaining);

        if (written <= 0)
            break;

        data += written;
        remaining -= (size_t) written;
    }

    collected.clear();
}

std::string formatNumber (double value)
{
    if (std::isnan (value))
        return "nan";

    if (std::isinf (value))
        return value > 0 ? "inf" : "-inf";

    if (value == 0.0)
        return "0";   // also folds -0 into 0

    // %.17g always round-trips; try shorter forms first so that 0.5 prints as 0.5.
    char buffer[64];

    // The shortest precision that reads back exactly is kept. For example, 0.1 stops at "%.6g" as
    // "0.1", while 1.0/3 runs up to the 16 or 17 digits it needs. If nothing matches earlier, the
    // 17-digit text left in the buffer is used.
    for (int precision = 6; precision <= 17; ++precision)
    {
        std::snprintf (buffer, sizeof (buffer), "%.*g", precision, value);

        if (std::strtod (buffer, nullptr) == value)
            break;
    }

    return buffer;
}

std::string oneLine (const std::string& text)
{
    std::string result;
    result.reserve (text.size());

    // The cast stops bytes of 0x80 and above from counting as control characters, so UTF-8 text
    // passes through and only C0 controls and DEL become spaces.
    for (auto c : text)
        result += (static_cast<unsigned char> (c) < 0x20 || c == 0x7f) ? ' ' : c;

    return result;
}

} // namespace ombrelhost::output
