// Writes the manual's index of tile names into the manual, from the same layout the sheets are drawn from.
#pragma once

#include <QByteArray>
#include <QString>

class ManualIndex
{
public:
    // The line of the manual's template that the index takes the place of.
    static QByteArray marker();
    // One table per tile page, laid out as the page is, each cell with its picture and name.
    static QByteArray tables();
    // The template with its marker line replaced by the tables; empty, with `error` set, unless the
    // template holds the marker line exactly once.
    static QByteArray fill(const QByteArray &manualTemplate, QString *error);
};
