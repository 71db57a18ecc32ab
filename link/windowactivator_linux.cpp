// Bringing another program's window to the front by its caption: left to the window's own program here.
#include "link/windowactivator.h"

// X11 window managers and Wayland compositors refuse to raise a window at
// another program's request, and neither offers a way to find one by caption;
// the companion comes forward itself when our command text reaches it.
void WindowActivator::bringToFront(const QString &)
{
}
