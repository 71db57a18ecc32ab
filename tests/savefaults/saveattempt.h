// One save of a map along one of the program's saving ways, with all the user was told, in this process or in a saver run as another user.
#pragma once

#include "core/prompter.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class SaveAttempt
{
public:
    enum class Way { MapPanel, PaintExport, PrintHandOver, CloseHandOver };

    struct Outcome
    {
        QList<Prompter::Message> messages;
        // Programs started, documents opened and home pages visited.
        QStringList launched;

        QByteArray toJson() const;
        static std::optional<Outcome> fromJson(const QByteArray &json);
    };

    static QString name(Way way);
    static std::optional<Way> named(const QString &name);
    // The files the way writes into its folder; the map's name counts only
    // for the ways the user names the file in.
    static QStringList targets(Way way, const QString &mapName);
    // The map that many cells large, each pixel its own, so a file that is
    // not exactly it shows.
    static QImage map(QSize cells);
    // beforeSave runs once everything is set up, just before the save.
    static Outcome run(Way way, const QString &folder, const QString &mapName, QSize cells,
                       const std::function<void()> &beforeSave = {});
};
