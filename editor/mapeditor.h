// The editor between input and the map: commands, keys, picks, panels, undo units, files, prints, launches and the close.
#pragma once

#include "core/folders.h"
#include "core/ids.h"
#include "model/files/mapfilerequests.h"
#include "model/files/mapfiles.h"
#include "model/map/mapdocument.h"
#include "model/map/textfont.h"
#include "model/map/tileselection.h"
#include "model/map/toolactions.h"
#include "model/print/printsettings.h"

#include <QObject>
#include <QWindow>
#include <memory>
#include <optional>

class CommandChannel;
class CompanionLink;
class FillTileSource;
class Launcher;
class PrintRequests;
class Prompter;
class SystemFolders;

class MapEditor : public QObject, public MapFileRequests
{
    Q_OBJECT
public:
    struct Services
    {
        Prompter &prompter;
        Launcher &launcher;
        const SystemFolders &systemFolders;
        FillTileSource &fillTiles;
        PrintRequests &printing;
    };

    // Resolves the folders, loads the sheets and gives the map its first
    // size, in the order the program starts in.
    MapEditor(Services services, const QString &programFolder, const QString &commandLine,
              QObject *parent = nullptr);
    ~MapEditor() override;

    static QString caption();
    // Where the maker's home page button leads; set when the program is built.
    static QString homePageAddress();
    static constexpr int MajorVersion = SOMORA_VERSION_MAJOR;
    static constexpr int MinorVersion = SOMORA_VERSION_MINOR;

    MapDocument &document() { return m_document; }
    const MapDocument &document() const { return m_document; }
    TileSelection &selection() { return m_selection; }
    const TileSelection &selection() const { return m_selection; }
    // What the settings panel's offset boxes say; printing reads it.
    const PrintSettings &printSettings() const { return m_printSettings; }
    // The offset boxes' texts as typed, each read by its leading number when a job runs.
    void setPrintOffsets(const QString &verticalText, const QString &horizontalText);
    const TextFont &textFont() const { return m_textFont; }
    void setTextFamily(const QString &family) { m_textFont.setFamily(family); }
    const Folders &folders() const { return m_folders; }
    // Started by the image companion to make a picture for it.
    bool callerBanner() const;

    // A toolbar or panel button.
    void command(Command command);
    // The key table, for a key pressed in the main window and for a
    // companion's command text alike: off while a side panel is shown.
    void keyDown(int keyCode, int shiftState);
    // A standard key of the user's desktop (Ctrl+Z, F1, ...): the command of
    // its button, where the key table would act. Command texts never come here.
    void shortcut(Command command);

    // The side panels lie apart, so both may show at once. The file panel's
    // mode is Command::Open or Command::Save; nothing while it is hidden.
    std::optional<Command> filePanelMode() const { return m_filePanelMode; }
    bool settingsShown() const { return m_settingsShown; }
    bool sidePanelShown() const { return m_filePanelMode || m_settingsShown; }

    // A press on the canvas, in the map's pixels: the cursor goes to that cell.
    void moveCursorToPoint(QPoint pixel);
    // The size boxes' size, already within the limits of the size rule.
    void resizeMap(QSize cells);

    // The file panel's buttons, each on a name in the maps folder: as typed
    // for open and delete, already cleaned for save.
    MapFiles::Report openMap(const QString &name) override;
    MapFiles::Report saveMap(const QString &name) override;
    MapFiles::Report deleteMap(const QString &name) override;
    // A map named on the command line, anywhere on the disk: opened as the
    // file panel opens one from the maps folder, with the same messages.
    MapFiles::Report openMapFile(const QString &path);

    // A tile of the sheet: copied into the buffer and stamped at the cursor.
    void pickTile(QPoint cell);
    // The tile buffer stamped again, as a double click on the canvas does.
    void stampSelectedTile();
    // A tool cell: what it does to the cursor cell.
    void pickTool(QPoint cell);
    // The page button.
    void nextPage();

    // Names every picture file in trouble that the user has not heard about yet.
    void reportSheetProblems();
    // Once the window is up: the sheets that could not be read, and, where
    // the system may lack them, a missing Japanese font.
    void reportStartProblems();

    // Command texts from the other programs of the series, addressed to the
    // caption; `window` is the main window's native handle, which carries
    // the caption on systems that address windows directly. Given once the
    // window is first shown.
    void listen(WId window);

    // The program is closing: command texts are no longer taken, and the map
    // goes back to the companion that started it, if one did.
    void close();

signals:
    // A panel was shown or closed by `button`: Command::Open, Command::Save,
    // Command::Settings, Command::CloseFilePanel or Command::CloseSettings.
    // Showing again one already shown sets it up afresh.
    void panelChanged(Command button);
    // A key or a command text moved the cursor to this pixel of the map; the
    // view brings the cell into sight. A press on the canvas never does.
    void cursorStepped(QPoint position);
    // A key or a command text stepped the tile selection; the palette brings
    // the marker, in strip pixels, into sight.
    void tileStepped(const QRect &marker);

private:
    // A document or address in the desktop's program for it; when none
    // takes it, the user is told what could not be opened.
    void openWithDefault(const QString &target, const QString &what);
    void stepCursor(CursorStep step);
    void stepTile(QPoint cell);
    void newMap();
    void undo();
    void clearCell();
    void paintExport();
    void showPanel(Command button);
    MapFiles mapFiles();

    Prompter &m_prompter;
    Launcher &m_launcher;
    PrintRequests &m_printing;
    Folders m_folders;
    QString m_commandLine;
    MapDocument m_document;
    TileSelection m_selection;
    TextFont m_textFont;
    PrintSettings m_printSettings;
    ToolActions m_tools;
    std::unique_ptr<CompanionLink> m_companions;
    std::unique_ptr<CommandChannel> m_channel;
    std::optional<Command> m_filePanelMode;
    bool m_settingsShown = false;
};
