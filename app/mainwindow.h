// The main window: toolbar, palette, canvas viewport and the two side panels.
#pragma once

#include "app/buttonstrip.h"
#include "app/folders.h"
#include "app/windowhook.h"
#include "map/textfont.h"

#include <QWidget>
#include <memory>

class CanvasScroller;
class Launcher;
class FilePanel;
class FillTileDialog;
class MapCanvas;
class Prompter;
class QPushButton;
class QScrollBar;
class SettingsPanel;
class SystemFolders;
class TilePalette;
class ToolActions;

class MainWindow : public QWidget, private WindowHook::Handler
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
    };

    MainWindow(Services services, const QString &programFolder, const QString &commandLine,
               QWidget *parent = nullptr);
    ~MainWindow() override;

    static QString caption();
    static QString versionText(int major, int minor);
    // Where the maker's home page button leads; set when the program is built.
    static QString homePageAddress();

    // The key table: Windows key codes and shift states, from the keyboard or
    // from a companion's command text. Never consumes the key.
    void keyDown(int keyCode, int shiftState);
    // The toolbar: the command of button index.
    void command(int index);
    // Reads both size boxes; refuses silently what lies outside the limits.
    void applyMapSize();
    void newMap();

    MapCanvas *canvas() const { return m_canvas; }
    QWidget *canvasViewport() const { return m_canvasViewport; }
    QWidget *shadow() const { return m_shadow; }
    QScrollBar *verticalBar() const { return m_vertical; }
    QScrollBar *horizontalBar() const { return m_horizontal; }
    QScrollBar *paletteBar() const { return m_paletteBar; }
    QWidget *paletteViewport() const { return m_paletteViewport; }
    QWidget *paletteStrip() const;
    TilePalette *tilePalette() const { return m_palette; }
    const TextFont &textFont() const { return m_textFont; }
    FillTileDialog *fillTileDialog() const { return m_fillDialog; }
    ToolActions &toolActions() const { return *m_toolActions; }
    QPushButton *pageButton() const { return m_pageButton; }
    SettingsPanel *settingsPanel() const { return m_settings; }
    FilePanel *filePanel() const { return m_filePanel; }
    const ButtonStrip &toolbar() const { return m_toolbar; }
    const Folders &folders() const { return m_folders; }
    QString versionBarText() const { return m_versionText; }
    bool bannerShown() const { return m_bannerShown; }
    int hoverMask() const { return m_hoverMask; }
    bool highlightShown(int mask) const;

    void wheelTurned(int delta, QPoint globalPosition) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void layOutPalette();
    void loadToolbarPictures();
    void buttonHovered(int index);
    void hideHighlight();
    void paletteScrolled(int value);
    void reportSheetProblems();

    Prompter &m_prompter;
    Launcher &m_launcher;
    std::unique_ptr<WindowHook> m_hook;
    Folders m_folders;
    QString m_commandLine;
    QString m_versionText;
    bool m_bannerShown = false;

    ButtonStrip m_toolbar;
    int m_hoverMask = 0;
    int m_pressedButton = -1;

    QWidget *m_paletteViewport = nullptr;
    TilePalette *m_palette = nullptr;
    TextFont m_textFont;
    FillTileDialog *m_fillDialog = nullptr;
    std::unique_ptr<ToolActions> m_toolActions;
    QPushButton *m_pageButton = nullptr;
    QScrollBar *m_paletteBar = nullptr;
    QWidget *m_canvasViewport = nullptr;
    QWidget *m_shadow = nullptr;
    MapCanvas *m_canvas = nullptr;
    QScrollBar *m_vertical = nullptr;
    QScrollBar *m_horizontal = nullptr;
    CanvasScroller *m_scroller = nullptr;
    FilePanel *m_filePanel = nullptr;
    SettingsPanel *m_settings = nullptr;
};
