// Bringing another program's window to the front by its caption.
#pragma once

#include <QString>

class WindowActivator
{
public:
    // Nothing happens when no window has the caption.
    static void bringToFront(const QString &caption);
};
