// Saving the map on the desktop and opening it in a paint program.
#pragma once

#include <QImage>
#include <QString>

class Launcher;
class Prompter;

class PaintExport
{
public:
    PaintExport(Prompter &prompter, Launcher &launcher, const QString &desktopFolder,
                const QString &windowCaption);

    // Every failing step ends the export quietly; nothing here asks before
    // replacing a desktop file of the same name.
    void exportToPaint(const QImage &mapImage);

private:
    Prompter &m_prompter;
    Launcher &m_launcher;
    QString m_desktopFolder;
    QString m_caption;
};
