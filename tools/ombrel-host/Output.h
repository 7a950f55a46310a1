#pragma once

#include <cstdint>
#include <string>

namespace ombrelhost
{

// The host's results are "key: value" lines on stdout, nothing else. They are
// collected here and written in one go once a command has succeeded, so a failing
// command leaves stdout empty.
//
// Plug-ins (and the libraries they pull in) sometimes print to stdout; that would
// corrupt the results. redirectStrayStdout() keeps a private duplicate of the
// real stdout for the results and points descriptor 1 at stderr for everyone else.
namespace output
{
    void redirectStrayStdout();

    void line (const std::string& key, const std::string& value);
    void line (const std::string& key, const char* value);
    void line (const std::string& key, int64_t value);
    void line (const std::string& key, int value);
    void line (const std::string& key, double value);
    void flag (const std::string& key, bool value);   // "yes" / "no"

    // Writes everything collected so far to the real stdout.
    void flush();

    // Shortest text that reads back to the same double; fixed, locale-free.
    std::string formatNumber (double value);

    // Plug-in supplied strings may hold line breaks or stray control characters,
    // which would break the one-line-per-key format.
    std::string oneLine (const std::string& text);
}

} // namespace ombrelhost
