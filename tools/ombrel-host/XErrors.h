#pragma once

namespace ombrelhost
{

// Xlib's default error handler ends the process on any X protocol error. JUCE
// installs a forgiving one only in its own applications, so a host that opens
// windows under a bare X server (no window manager: JUCE's atom look-ups then fail)
// installs its own, as real hosts do.
void ignoreXErrors();

} // namespace ombrelhost
