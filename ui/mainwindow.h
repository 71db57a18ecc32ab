// The main window: lays out the map's widgets, paints its own chrome and hands every input to the map editor.
#pragma once

#include "core/ids.h"
#include "ui/map/screencentring.h"
#include "ui/versionbar.h"
#include "ui/windowhook.h"

#include <QWidget>
#include <memory>

class ButtonStrip;
class FilePanel;
class FillTileDialog;
class FillTileSource;
class HoverHighlight;
class KeyPreview;
class MapArea;
class MapEditor;
class PrintDesk;
class PrintRequests;
class PrinterService;
class Prompter;
class SettingsPanel;
class SidePanel;

class MainWindow : public QWidget
{
    Q_OBJECT
public:
    struct Services
    {
        Prompter &prompter;
        PrinterService &printers;
        std::unique_ptr<WindowHook> hook;
    };

    // The window with its dialogs; the map's widgets come with the editor.
    MainWindow(Services services, const QString &programFolder, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The window's dialogs, which the editor is built with before it is attached.
    FillTileSource &fillTiles();
    PrintRequests &printRequests();
    // Lays out the editor's map, palette, buttons and panels; the editor
    // outlives the window.
    void attach(MapEditor &editor);

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void buildControls();
    void loadToolbarPictures();
    // Shows or hides what the editor says of its panels.
    void showPanels(Command button);
    // Built at the first Open or Save: its list and name box take longer to
    // set up than everything the window shows at start-up.
    FilePanel *filePanel();
    // The whole window, frame included, in the middle of the screen.

    Prompter &m_prompter;
    std::unique_ptr<WindowHook> m_hook;
    bool m_shown = false;
    ScreenCentring m_centring;

    FillTileDialog *m_fillDialog = nullptr;
    std::unique_ptr<PrintDesk> m_printDesk;
    MapEditor *m_editor = nullptr;
    std::unique_ptr<VersionBar> m_versionBar;

    ButtonStrip *m_toolbar = nullptr;
    HoverHighlight *m_hover = nullptr;
    KeyPreview *m_keyPreview = nullptr;
    MapArea *m_mapArea = nullptr;
    SidePanel *m_filePanelFrame = nullptr;
    FilePanel *m_filePanel = nullptr;
    SettingsPanel *m_settings = nullptr;
};
