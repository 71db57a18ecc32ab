// Where the program's own files lie: beside the executable in the build tree and on Windows, under share/ once installed on Linux.
#include "app/programfolder.h"

#include "core/sheetfiles.h"

#include <QDir>
#include <QFileInfo>

QString ProgramFolder::find(const QString &executableFolder)
{
    // The tool sheet stands for all of them: they are made and installed together.
    const auto holdsFiles = [](const QString &folder) {
        return QFileInfo(folder + u'/' + SheetFiles::toolSheet()).isFile();
    };
    if (holdsFiles(executableFolder))
        return executableFolder;
    const QString installed =
        QDir::cleanPath(executableFolder + u'/' + QLatin1String(InstalledFromExecutable));
    if (holdsFiles(installed))
        return installed;
    return executableFolder;
}
