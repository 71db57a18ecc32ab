// The program's arguments from the system's own command line, which holds every character, not only the ANSI code page's, and the console it answers --help on.
#include "app/programarguments.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdio>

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

void ProgramArguments::attachConsole()
{
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out && out != INVALID_HANDLE_VALUE && GetFileType(out) != FILE_TYPE_UNKNOWN)
        return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    FILE *reopened = nullptr;
    freopen_s(&reopened, "CONOUT$", "w", stdout);
    freopen_s(&reopened, "CONOUT$", "w", stderr);
}
