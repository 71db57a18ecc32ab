// Where the program's own files lie: beside the executable in the build tree and on Windows, under share/ once installed on Linux.
#pragma once

#include <QString>

class ProgramFolder
{
public:
    // The folder of the sheets, the toolbar picture, the icon and the
    // manual for an executable in executableFolder; that folder itself
    // when neither place holds them, so the missing sheets are reported there.
    static QString find(const QString &executableFolder);

    // The installed files' folder as seen from the installed executable's.
    static constexpr const char *InstalledFromExecutable = SOMORA_DATA_FROM_PROGRAM;
};
