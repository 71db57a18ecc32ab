// A launcher that starts nothing and remembers what it was asked to start, for tests.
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
    };

    QStringList opened;
    QList<Start> started;
    // Programs that count as installed: name -> full path.
    QMap<QString, QString> installed;
    // When set, every document or address is refused with this reason, as on
    // a system with no program for it.
    QString openFailure;

    Status openWithDefault(const QString &target) override
    {
        opened.append(target);
        return openFailure.isEmpty() ? Status() : Status::failure(openFailure);
    }
    Status start(const QString &program, const QStringList &arguments) override
    {
        started.append({program, arguments});
        return {};
    }
    QString findProgram(const QString &name) const override { return installed.value(name); }
};
