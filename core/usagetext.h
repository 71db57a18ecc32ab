// What somora and somora-send print for --help and --version, before any window, in English or Japanese.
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

    // Japanese when the user's language is, English otherwise: the window
    // stays Japanese, but what a terminal shows follows the locale.
    static bool japanese();

    static QString version();
    static QString program();
    static QString sender();

    // To the standard output, in the system's encoding, so a Japanese
    // console shows it as written.
    static void print(const QString &text);
};
