// Key codes and shift states as the key table and the companions' command texts speak them.
#pragma once

#include <Qt>

class VirtualKeys
{
public:
    enum Code {
        Enter = 13, Space = 32, PageUp = 33, PageDown = 34,
        Left = 37, Up = 38, Right = 39, Down = 40, Delete = 46,
        F11 = 122, F12 = 123,
    };
    enum Shift { ShiftKey = 1, CtrlKey = 2, AltKey = 4 };

    // 0 for a key the program never acts on.
    static int fromQt(int qtKey);
    static int shiftState(Qt::KeyboardModifiers modifiers);
};
