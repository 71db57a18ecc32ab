// The controls of the file panel through which maps are opened, saved and deleted.
#pragma once

#include "core/ids.h"

#include <QWidget>

class MapFileRequests;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class FilePanel : public QWidget
{
    Q_OBJECT
public:
    // The files are opened, saved and deleted by whoever owns the map; the
    // list shows the maps folder.
    FilePanel(MapFileRequests &files, const QString &mapsFolder, QWidget *parent = nullptr);

    // Command::Open or Command::Save: the button that showed the panel is its mode.
    void showFilePanel(Command mode);
    // The panel's title in this mode.
    QString title() const;

signals:
    // showFilePanel chose a mode: the panel is to show with this title.
    void shown(const QString &title);
    // The open or save button is done: the panel is to hide, the map to take the keys again.
    void finished();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The open or save button, also pressed by Enter in the name box.
    void pressOpenSave();
    void pressDelete();
    void readFolder();

    MapFileRequests &m_files;
    QString m_folder;

    QLabel *m_folderLabel;
    QListWidget *m_fileList;
    QLineEdit *m_nameBox;
    QPushButton *m_openSave;
    QPushButton *m_delete;

    Command m_mode = Command::Open;
};
