// The paint program a map is opened in after its export to the desktop.
#pragma once

#include "core/result.h"

#include <QString>

class Launcher;

class PaintProgram
{
public:
    // The path reaches the program as one argument of its own.
    static Status start(Launcher &launcher, const QString &path);
};
