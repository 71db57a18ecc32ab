// The controls of the file panel through which maps are opened, saved and deleted.
#pragma once

#include "core/ids.h"
#include "files/mapfiles.h"

#include <QWidget>
#include <memory>

class MapDocument;
class Prompter;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class FilePanel : public QWidget
{
    Q_OBJECT
public:
    struct Context
    {
        Prompter &prompter;
        MapDocument &document;
        QString mapsFolder;
    };

    explicit FilePanel(QWidget *parent = nullptr);
    ~FilePanel() override;

    // Once the maps folder is known, at the end of start-up.
    void attach(const Context &context);

    // Command::Open or Command::Save: the button that showed the panel is its mode.
    void showFilePanel(Command mode);
    Command mode() const { return m_mode; }
    // The panel's title in this mode.
    QString title() const;

    QLabel *folderLabel() const { return m_folderLabel; }
    QListWidget *fileList() const { return m_fileList; }
    QLineEdit *nameBox() const { return m_nameBox; }
    QPushButton *openSaveButton() const { return m_openSave; }
    QPushButton *deleteButton() const { return m_delete; }

    // The open or save button, also pressed by Enter in the name box.
    void pressOpenSave();
    void pressDelete();

signals:
    // showFilePanel chose a mode: the panel is to show with this title.
    void shown(const QString &title);
    // The open or save button is done: the panel is to hide, the map to take the keys again.
    void finished();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void readFolder();

    QLabel *m_folderLabel;
    QListWidget *m_fileList;
    QLineEdit *m_nameBox;
    QPushButton *m_openSave;
    QPushButton *m_delete;

    Command m_mode = Command::Open;
    MapDocument *m_document = nullptr;
    std::unique_ptr<MapFiles> m_files;
};
