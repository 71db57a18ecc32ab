// The program's arguments from the system's own command line, which holds every character, not only the ANSI code page's.
#include "app/programarguments.h"

#include <windows.h>
#include <shellapi.h>

QStringList ProgramArguments::read(int, char *[])
{
    QStringList arguments;
    int count = 0;
    wchar_t **values = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!values)
        return arguments;
    for (int i = 1; i < count; ++i)
        arguments.append(QString::fromWCharArray(values[i]));
    LocalFree(values);
    return arguments;
}
