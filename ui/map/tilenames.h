// The names of the tiles, from the index of the manual beside the program, which the sheets are drawn from; the page and cell where the index names none.
#pragma once

#include <QHash>
#include <QPoint>
#include <QString>
#include <optional>

class TileNames
{
public:
    // Read when a name is first asked for: only a screen reader asks.
    explicit TileNames(QString manualPath = QString());

    // The tile at a cell of a page, both counted from 0.
    QString name(int page, QPoint cell) const;
    // What the index has, by page, column and row as "p,c,r", from the manual's text.
    static QHash<QString, QString> read(const QByteArray &manual);

private:
    QString m_manualPath;
    mutable std::optional<QHash<QString, QString>> m_names;
};
