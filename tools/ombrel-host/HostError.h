#pragma once

#include <stdexcept>
#include <string>

namespace ombrelhost
{

// Every failure the host reports is one of these: the message becomes the single
// stderr line and the exit code tells a caller whether it called us wrongly (2)
// or whether the plug-in, a file or the system failed (1).
class HostError : public std::runtime_error
{
public:
    enum class Kind { usage, failure };

    HostError (Kind kindIn, const std::string& message)
        : std::runtime_error (message), kind (kindIn) {}

    int exitCode() const noexcept { return kind == Kind::usage ? 2 : 1; }

    const Kind kind;
};

[[noreturn]] inline void usageError (const std::string& message)
{
    throw HostError (HostError::Kind::usage, message);
}

[[noreturn]] inline void failure (const std::string& message)
{
    throw HostError (HostError::Kind::failure, message);
}

} // namespace ombrelhost
