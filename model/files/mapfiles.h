// Opening, saving and deleting map files in the maps folder.
#pragma once

#include <QString>

class EditUnit;
class Prompter;

class MapFiles
{
public:
    enum class Outcome { Done, Missing, Unreadable, Declined, Failed, Refused };

    // What an operation came to, and why where it failed.
    struct Report
    {
        Outcome outcome;
        QString reason;
    };

    MapFiles(Prompter &prompter, const QString &folder);

    QString folder() const { return m_folder; }
    QString pathFor(const QString &name) const;

    // The name as typed; a file that is no readable picture leaves the map
    // untouched. The map is opened through the OpenMap unit.
    Report openMap(const QString &name, EditUnit &unit);
    // The name as it is to be used, already cleaned; never loses the old file.
    // The map is fitted and read through the SaveMap unit.
    Report saveMap(const QString &name, EditUnit &unit);
    // The name as typed; deletes only a file directly in the maps folder and
    // the files of its side folder. A deletion that fails is told to the user.
    Report deleteMap(const QString &name);

    // Whether a typed name can only mean a file directly in the maps folder.
    static bool isPlainName(const QString &name);

    // The files of saves that were cut short (the program ended in the
    // middle), removed at start-up; they were never maps.
    static void removeUnfinished(const QString &folder);

private:
    QString unfinishedPath(const QString &name) const;

    Prompter &m_prompter;
    QString m_folder;
};
