#pragma once

// Xlib's default error handler ends the process on any X protocol error, and JUCE
// installs a forgiving one only in its own applications. Under a bare X server (no
// window manager) JUCE's first window raises such errors, so tests that open real
// windows install a handler that ignores them. Declared here rather than through
// <X11/Xlib.h>, whose macros clash with JUCE's and GoogleTest's names.
extern "C" {
using OmbrelXErrorHandler = int (*) (void*, void*);
OmbrelXErrorHandler XSetErrorHandler (OmbrelXErrorHandler handler);
}

inline void ignoreXErrors()
{
    XSetErrorHandler ([] (void*, void*) { return 0; });
}
