/*
 * Installs an Xlib error handler that ignores every protocol error.
 */
#include "XErrors.h"

#include <X11/Xlib.h>

namespace ombrelhost
{

void ignoreXErrors()
{
    XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });
}

} // namespace ombrelhost
