// Runs a command-line tool of the display (xdotool, xprop, import) and reads what it printed.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

inline QString toolOutput(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

inline QString xdotool(const QStringList &arguments)
{
    return toolOutput(QStringLiteral("xdotool"), arguments);
}
