// The arguments the program was started with, kept apart from what the toolkit is given.
#include "app/programarguments.h"

ProgramArguments::ProgramArguments(int argc, char *argv[])
    : m_user(read(argc, argv))
{
    m_toolkitValues[0] = argv[0];
}

std::optional<QString> ProgramArguments::fileToOpen(const QStringList &arguments)
{
    if (arguments.size() == 2 && arguments.first() == QLatin1String("--open"))
        return arguments.last();
    return std::nullopt;
}
