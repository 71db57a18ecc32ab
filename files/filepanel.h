// The file panel through which maps are opened, saved and deleted.
#pragma once

#include "app/sidepanel.h"
#include "files/canvasdocument.h"
#include "files/mapfiles.h"

#include <memory>

class MapCanvas;
class Prompter;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class FilePanel : public SidePanel
{
    Q_OBJECT
public:
    // The toolbar buttons that show the panel, which are also its modes.
    static constexpr int SaveMode = 9;
    static constexpr int OpenMode = 10;

    struct Context
    {
        Prompter &prompter;
        MapCanvas &canvas;
        QLineEdit &columnsBox;
        QLineEdit &rowsBox;
        QString mapsFolder;
    };

    explicit FilePanel(QWidget *parent = nullptr);
    ~FilePanel() override;

    // Once the maps folder is known, at the end of start-up.
    void attach(const Context &context);

    void showFilePanel(int mode);

    QLabel *folderLabel() const { return m_folderLabel; }
    QListWidget *fileList() const { return m_fileList; }
    QLineEdit *nameBox() const { return m_nameBox; }
    QPushButton *openSaveButton() const { return m_openSave; }
    QPushButton *deleteButton() const { return m_delete; }

    // The open or save button, also pressed by Enter in the name box.
    void pressOpenSave();
    void pressDelete();

private:
    void readFolder();

    QLabel *m_folderLabel;
    QListWidget *m_fileList;
    QLineEdit *m_nameBox;
    QPushButton *m_openSave;
    QPushButton *m_delete;

    MapCanvas *m_canvas = nullptr;
    std::unique_ptr<CanvasDocument> m_document;
    std::unique_ptr<MapFiles> m_files;
};
