// The paint program a map is opened in: the system's own.
#include "files/paintprogram.h"

#include "core/launcher.h"

Status PaintProgram::start(Launcher &launcher, const QString &path)
{
    // The launcher quotes an argument that holds a space.
    return launcher.start(QStringLiteral("mspaint.exe"), {path});
}
