// A launcher that remembers what it was asked to start and starts nothing, unless a test hands it a real launcher, for tests.
#pragma once

#include "core/launcher.h"

#include <QList>
#include <QMap>

class RecordingLauncher final : public Launcher
{
public:
    struct Start
    {
        QString program;
        QStringList arguments;
        QString workingFolder;
    };

    QStringList opened;
    QList<Start> started;
    // Programs that count as installed: name -> full path.
    QMap<QString, QString> installed;
    // When set, every document or address is refused with this reason, as on
    // a system with no program for it.
    QString openFailure;
    // When set, programs really start through it, for tests whose stand-in
    // programs must run; documents are still only remembered.
    Launcher *starter = nullptr;

    Status openWithDefault(const QString &target) override
    {
        opened.append(target);
        return openFailure.isEmpty() ? Status() : Status::failure(openFailure);
    }
    Status start(const QString &program, const QStringList &arguments,
                 const QString &workingFolder) override
    {
        started.append({program, arguments, workingFolder});
        return starter ? starter->start(program, arguments, workingFolder) : Status();
    }
    QString findProgram(const QString &name) const override { return installed.value(name); }
};
