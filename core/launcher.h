// Starting other programs and opening documents with the system's default program.
#pragma once

#include "core/result.h"

#include <QString>
#include <QStringList>
#include <memory>

class Launcher
{
public:
    virtual ~Launcher() = default;
    // A file path or an address, opened by whatever the desktop uses for it.
    virtual Status openWithDefault(const QString &target) = 0;
    // Starts a program without waiting for it; the arguments reach it as they
    // are, never through a shell. Without a working folder it starts in ours.
    virtual Status start(const QString &program, const QStringList &arguments,
                         const QString &workingFolder = QString()) = 0;
    // The full path of an installed program, empty when there is none.
    virtual QString findProgram(const QString &name) const = 0;

    static std::unique_ptr<Launcher> create();
};
