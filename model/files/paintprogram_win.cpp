// The paint program a map is opened in: the system's own.
#include "model/files/paintprogram.h"

#include "core/launcher.h"

#include <QDir>

Status PaintProgram::start(Launcher &launcher, const QString &path)
{
    // A program of the system reads its argument as a path of the system.
    return launcher.start(QStringLiteral("mspaint.exe"), {QDir::toNativeSeparators(path)});
}
