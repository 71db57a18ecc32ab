// The paint program a map is opened in: the first installed of the common
// desktop paint programs, else whatever the desktop opens a BMP with.
#include "model/files/paintprogram.h"

#include "core/launcher.h"

Status PaintProgram::start(Launcher &launcher, const QString &path)
{
    for (const char *name : {"kolourpaint", "pinta", "gimp", "mtpaint"}) {
        const QString program = launcher.findProgram(QString::fromLatin1(name));
        if (!program.isEmpty())
            return launcher.start(program, {path});
    }
    return launcher.openWithDefault(path);
}
