// Bringing another program's window to the front by its caption, through the system's window list.
#include "link/windowactivator.h"

#include <windows.h>

void WindowActivator::bringToFront(const QString &caption)
{
    const std::wstring title = caption.toStdWString();
    if (const HWND window = FindWindowW(nullptr, title.c_str()))
        SetForegroundWindow(window);
}
