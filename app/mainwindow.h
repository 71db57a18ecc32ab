// The main window: composes the map, the toolbar, the palette, the canvas viewport and the two side panels.
#pragma once

#include "app/windowhook.h"
#include "core/folders.h"
#include "core/ids.h"
#include "map/textfont.h"

#include <QWidget>
#include <functional>
#include <memory>

class ButtonStrip;
class CanvasScroller;
class CommandReceiver;
class CompanionLink;
class FilePanel;
class FillTileDialog;
class HoverHighlight;
class KeyPreview;
class Launcher;
class MapCanvas;
class MapDocument;
class PaletteScroller;
class PrintDialog;
class PrinterService;
class Prompter;
class QPushButton;
class QScrollBar;
class SettingsPanel;
class SidePanel;
class SystemFolders;
class TilePalette;
class TileSelection;
class ToolActions;
class WheelRouter;

class MainWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ClientWidth = 730;
    static constexpr int ClientHeight = 516;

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

    static QString caption();
    static QString versionText(int major, int minor);
    // Where the maker's home page button leads; set when the program is built.
    static QString homePageAddress();

    // The key table, from the keyboard or from a companion's command text:
    // off while a side panel is shown. Never consumes the key.
    void keyDown(int keyCode, int shiftState);
    // A toolbar or panel button.
    void command(Command command);
    // A command text from another program, handled as the key it names.
    void receiveCommandText(const QString &text);

    MapDocument &document() const { return *m_document; }
    MapCanvas *canvas() const { return m_canvas; }
    QWidget *canvasViewport() const { return m_canvasViewport; }
    QWidget *shadow() const { return m_shadow; }
    QScrollBar *verticalBar() const { return m_vertical; }
    QScrollBar *horizontalBar() const { return m_horizontal; }
    QScrollBar *paletteBar() const { return m_paletteBar; }
    QWidget *paletteViewport() const { return m_paletteViewport; }
    TilePalette *tilePalette() const { return m_palette; }
    TileSelection &tileSelection() const { return *m_selection; }
    const TextFont &textFont() const { return m_textFont; }
    FillTileDialog *fillTileDialog() const { return m_fillDialog; }
    // Created by the first print; nothing before.
    PrintDialog *printDialog() const { return m_printDialog; }
    ToolActions &toolActions() const { return *m_toolActions; }
    QPushButton *pageButton() const { return m_pageButton; }
    SettingsPanel *settingsPanel() const { return m_settings; }
    SidePanel *filePanelFrame() const { return m_filePanelFrame; }
    // Built at the first Open or Save, or when first asked for here: its
    // list and name box take longer to set up than everything the window
    // shows at start-up, and the frame stays hidden until then.
    FilePanel *filePanel();
    const ButtonStrip &toolbar() const { return *m_toolbar; }
    const HoverHighlight &hoverHighlight() const { return *m_hover; }
    const Folders &folders() const { return m_folders; }
    QString versionBarText() const { return m_versionText; }
    bool bannerShown() const { return m_bannerShown; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    // One row per button: where it lies, what its tooltip says, what it does.
    struct CommandEntry
    {
        Command command;
        HighlightHolder holder;
        QPoint position;
        QString tooltip;
        std::function<void()> run;
    };

    void wireCommands();
    void buildControls();
    void layOutBottomRow();
    void loadToolbarPictures();
    void mapResized(QSize cells);
    // A document or address in the desktop's program for it; when none
    // takes it, the user is told what could not be opened.
    void openWithDefault(const QString &target, const QString &what);
    void newMap();
    // The print dialog, then the job unless the user cancelled.
    void print();
    void hidePanel(QWidget *panel);
    void reportSheetProblems();
    // Picks the tile and stamps it at the cursor.
    void pickAndStamp(QPoint tileCell);
    // Stamps the tile buffer at the cursor and marks the tile it came from.
    void stampSelectedTile();
    // The whole window, frame included, in the middle of the screen.
    void centreOnScreen();
    void centreWithFrame();

    Prompter &m_prompter;
    Launcher &m_launcher;
    std::unique_ptr<WindowHook> m_hook;
    PrinterService &m_printers;
    std::unique_ptr<CommandReceiver> m_receiver;
    bool m_listening = false;
    Folders m_folders;
    std::unique_ptr<CompanionLink> m_companions;
    QString m_commandLine;
    QString m_versionText;
    bool m_bannerShown = false;
    bool m_centredWithFrame = false;
    QList<CommandEntry> m_commands;

    MapDocument *m_document = nullptr;
    TileSelection *m_selection = nullptr;
    TextFont m_textFont;
    ButtonStrip *m_toolbar = nullptr;
    HoverHighlight *m_hover = nullptr;
    KeyPreview *m_keyPreview = nullptr;
    std::unique_ptr<WheelRouter> m_wheel;

    QWidget *m_paletteViewport = nullptr;
    TilePalette *m_palette = nullptr;
    FillTileDialog *m_fillDialog = nullptr;
    PrintDialog *m_printDialog = nullptr;
    std::unique_ptr<ToolActions> m_toolActions;
    QPushButton *m_pageButton = nullptr;
    QScrollBar *m_paletteBar = nullptr;
    PaletteScroller *m_paletteScroller = nullptr;
    QWidget *m_canvasViewport = nullptr;
    QWidget *m_shadow = nullptr;
    MapCanvas *m_canvas = nullptr;
    QScrollBar *m_vertical = nullptr;
    QScrollBar *m_horizontal = nullptr;
    CanvasScroller *m_scroller = nullptr;
    SidePanel *m_filePanelFrame = nullptr;
    FilePanel *m_filePanel = nullptr;
    SettingsPanel *m_settings = nullptr;
};
