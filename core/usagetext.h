// What somora and somora-send print for --help and --version, before any window.
#pragma once

#include <QString>
#include <QStringList>

class UsageText
{
public:
    enum class Asked { Nothing, Help, Version };
    // Only an option standing alone counts: any other command line is a
    // caller's, whatever it holds.
    static Asked asked(const QStringList &arguments);

    static QString version();
    static QString program();
    static QString sender();

    // To the standard output, in the system's encoding, so a Japanese
    // console shows it as written.
    static void print(const QString &text);
};
