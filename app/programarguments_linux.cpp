// The program's arguments as the system passed them to main; its output is the terminal's already.
#include "app/programarguments.h"

QStringList ProgramArguments::read(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

void ProgramArguments::attachConsole()
{
}
