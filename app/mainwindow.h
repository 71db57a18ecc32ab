// The main window: lays out the map's widgets, paints its own chrome and hands every input to the map editor.
#pragma once

#include "app/editorviews.h"
#include "app/windowhook.h"
#include "print/printrequests.h"

#include <QWidget>
#include <memory>

class ButtonStrip;
class CanvasScroller;
class CommandReceiver;
class FilePanel;
class FillTileDialog;
class HoverHighlight;
class KeyPreview;
class Launcher;
class MapCanvas;
class MapEditor;
class PrintFlow;
class PrinterService;
class Prompter;
class SettingsPanel;
class SidePanel;
class SystemFolders;
class TilePalette;
class WheelRouter;

class MainWindow : public QWidget, private EditorViews, private PrintRequests
{
    Q_OBJECT
public:
    struct Services
    {
        Prompter &prompter;
        Launcher &launcher;
        const SystemFolders &systemFolders;
        std::unique_ptr<WindowHook> hook;
        PrinterService &printers;
        // Command texts from the other programs of the series.
        std::unique_ptr<CommandReceiver> receiver;
    };

    MainWindow(Services services, const QString &programFolder, const QString &commandLine,
               QWidget *parent = nullptr);
    ~MainWindow() override;

    static QString versionText(int major, int minor);

    MapEditor &editor() const { return *m_editor; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    bool sidePanelShown() const override;
    void showSettings() override;
    void showFilePanel(Command mode) override;
    void closePanel(Command closeButton) override;
    void print(const QImage &map, QSize canvasOuter, const PrintSettings &offsets) override;
    void preview(const QImage &map, QSize canvasOuter) override;
    // Made at the first print or preview, with the print dialog behind it.
    PrintFlow &printFlow();

    void buildControls(const QString &programFolder);
    void loadToolbarPictures(const QString &programFolder);
    // Built at the first Open or Save: its list and name box take longer to
    // set up than everything the window shows at start-up.
    FilePanel *filePanel();
    // Starts receiving command texts; while another program holds the
    // caption, tries again every ListenRetry milliseconds.
    void listen();
    static constexpr int ListenRetry = 2000;
    // The whole window, frame included, in the middle of the screen.
    void centreOnScreen();
    void centreWithFrame();

    Prompter &m_prompter;
    PrinterService &m_printers;
    std::unique_ptr<WindowHook> m_hook;
    std::unique_ptr<CommandReceiver> m_receiver;
    bool m_listening = false;
    bool m_toldDeaf = false;
    bool m_closed = false;
    bool m_centredWithFrame = false;
    QString m_versionText;

    FillTileDialog *m_fillDialog = nullptr;
    std::unique_ptr<PrintFlow> m_printing;
    std::unique_ptr<MapEditor> m_editor;

    ButtonStrip *m_toolbar = nullptr;
    HoverHighlight *m_hover = nullptr;
    KeyPreview *m_keyPreview = nullptr;
    std::unique_ptr<WheelRouter> m_wheel;
    MapCanvas *m_canvas = nullptr;
    TilePalette *m_palette = nullptr;
    SidePanel *m_filePanelFrame = nullptr;
    FilePanel *m_filePanel = nullptr;
    SettingsPanel *m_settings = nullptr;
};
