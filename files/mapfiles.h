// Opening, saving and deleting map files in the maps folder.
#pragma once

#include <QSize>
#include <QString>

class Picture;
class Prompter;

class MapFiles
{
public:
    // What the file operations need of the map being edited: its picture and
    // the two size boxes, whose size rule runs whenever a text is set.
    class Document
    {
    public:
        virtual ~Document() = default;
        virtual Picture &picture() = 0;
        // Shows what changed in the picture, its size included.
        virtual void pictureChanged() = 0;
        virtual QString columnsText() const = 0;
        virtual QString rowsText() const = 0;
        virtual void setColumnsText(const QString &text) = 0;
        virtual void setRowsText(const QString &text) = 0;
    };

    enum class Outcome { Done, Missing, Unreadable, Declined, Failed, Refused };

    MapFiles(Prompter &prompter, Document &document, const QString &folder);

    QString folder() const { return m_folder; }
    QString pathFor(const QString &name) const;

    // The name as typed; a file that is no readable picture leaves the map untouched.
    Outcome openMap(const QString &name);
    // The name as it is to be used, already cleaned; never loses the old file.
    Outcome saveMap(const QString &name);
    // The name as typed; deletes only a file directly in the maps folder and
    // the files of its side folder.
    Outcome deleteMap(const QString &name);

    // A picture's cell counts: the whole part of (size + 2) / 32, clipped to
    // the limits of the size rule.
    static QSize cellsForPicture(QSize pixels);
    // Whether a typed name can only mean a file directly in the maps folder.
    static bool isPlainName(const QString &name);

private:
    QSize cellsToSave() const;

    Prompter &m_prompter;
    Document &m_document;
    QString m_folder;
};
