// The editor between input and the map: commands, keys, picks, panels, undo units, files, prints, launches and the close.
#include "editor/mapeditor.h"

#include "core/keytable.h"
#include "core/launcher.h"
#include "core/prompter.h"
#include "core/sheetfiles.h"
#include "core/uistyle.h"
#include "editor/commandchannel.h"
#include "link/companionlink.h"
#include "model/files/clipboardexport.h"
#include "model/files/paintexport.h"
#include "model/map/editaction.h"
#include "model/map/sizerule.h"
#include "model/print/printrequests.h"

#include <QFileInfo>

MapEditor::MapEditor(Services services, const QString &programFolder, const QString &commandLine,
                     QObject *parent)
    : QObject(parent)
    , m_prompter(services.prompter)
    , m_launcher(services.launcher)
    , m_printing(services.printing)
    , m_folders(services.systemFolders, programFolder)
    , m_commandLine(commandLine)
    , m_tools(m_prompter, services.fillTiles, m_textFont, caption())
{
    m_folders.resolveSharedFolder();
    m_folders.readDesktopFolder();
    m_companions = std::make_unique<CompanionLink>(CompanionLink::Setup{
        m_prompter, m_launcher, m_document, m_folders.programFolder(), m_folders.sharedFolder(),
        caption(), MajorVersion,
        [this] { openWithDefault(homePageAddress(), QStringLiteral("ホームページ")); }});
    m_channel = std::make_unique<CommandChannel>(
        CommandReceiver::create(), caption(),
        [this](CommandText::Key key) { keyDown(key.code, key.shift); });
    m_selection.loadSheets(m_folders.programFolder());
    resizeMap(QSize(12, 10));
    m_folders.resolveMapsFolder();
    MapFiles::removeUnfinished(m_folders.mapsFolder());
}

MapEditor::~MapEditor() = default;

QString MapEditor::caption()
{
    return Captions::program();
}

QString MapEditor::homePageAddress()
{
    return QStringLiteral(SOMORA_HOME_PAGE);
}

bool MapEditor::callerBanner() const
{
    return CompanionLink::calledByImageCompanion(m_commandLine);
}

void MapEditor::command(Command command)
{
    const QSize outer = SizeRule::outerSize(m_document.cells());
    switch (command) {
    case Command::New: newMap(); break;
    case Command::Open:
    case Command::Save: showPanel(command); break;
    case Command::Copy: ClipboardExport::copy(m_document.image()); break;
    case Command::Undo: undo(); break;
    case Command::Preview: m_printing.preview(m_document.image(), outer); break;
    case Command::Print: m_printing.print(m_document.image(), outer, m_printSettings); break;
    case Command::HomePage:
        openWithDefault(homePageAddress(), QStringLiteral("ホームページ"));
        break;
    case Command::Manual:
        openWithDefault(m_folders.programFolder() + u'/' + SheetFiles::manual(),
                        QStringLiteral("説明書"));
        break;
    case Command::Settings: showPanel(command); break;
    case Command::DecoratedTextCompanion: {
        const EditUnit unit = m_document.beginEdit(EditAction::DecoratedTextCompanion);
        m_companions->makeDecoratedText();
        break;
    }
    case Command::IconCompanion: {
        const EditUnit unit = m_document.beginEdit(EditAction::IconCompanion);
        m_companions->makeIcon();
        break;
    }
    case Command::CompanionPrint: {
        const EditUnit unit = m_document.beginEdit(EditAction::CompanionPrint);
        m_companions->printWithImageCompanion();
        break;
    }
    case Command::PaintExport: paintExport(); break;
    case Command::CloseFilePanel:
    case Command::CloseSettings: showPanel(command); break;
    }
}

void MapEditor::keyDown(int keyCode, int shiftState)
{
    if (sidePanelShown())
        return;
    switch (KeyTable::action(keyCode, shiftState)) {
    case KeyTable::Action::RepickTile: pickTile(m_selection.selectedTile()); break;
    case KeyTable::Action::NextTile: stepTile(m_selection.nextTile()); break;
    case KeyTable::Action::PreviousTile: stepTile(m_selection.previousTile()); break;
    case KeyTable::Action::CursorLeft: stepCursor(CursorStep::Left); break;
    case KeyTable::Action::CursorUp: stepCursor(CursorStep::Up); break;
    case KeyTable::Action::CursorRight: stepCursor(CursorStep::Right); break;
    case KeyTable::Action::CursorDown: stepCursor(CursorStep::Down); break;
    case KeyTable::Action::ClearCell: clearCell(); break;
    case KeyTable::Action::PasteFromCompanion: {
        EditUnit unit = m_document.beginEdit(EditAction::PasteHandedBack);
        m_companions->pasteHandedBack(unit);
        break;
    }
    case KeyTable::Action::None: break;
    }
}

void MapEditor::shortcut(Command command)
{
    if (sidePanelShown())
        return;
    this->command(command);
}

void MapEditor::stepCursor(CursorStep step)
{
    m_document.moveCursor(step);
    emit cursorStepped(m_document.cursorPosition());
}

void MapEditor::stepTile(QPoint cell)
{
    pickTile(cell);
    emit tileStepped(m_selection.markerRect());
}

void MapEditor::showPanel(Command button)
{
    switch (button) {
    case Command::Open:
    case Command::Save: m_filePanelMode = button; break;
    case Command::Settings: m_settingsShown = true; break;
    case Command::CloseFilePanel: m_filePanelMode.reset(); break;
    case Command::CloseSettings: m_settingsShown = false; break;
    default: return;
    }
    emit panelChanged(button);
}

void MapEditor::setPrintOffsets(const QString &verticalText, const QString &horizontalText)
{
    m_printSettings.verticalOffsetText = verticalText;
    m_printSettings.horizontalOffsetText = horizontalText;
}

void MapEditor::moveCursorToPoint(QPoint pixel)
{
    m_document.moveCursorToPoint(pixel);
}

void MapEditor::pickTile(QPoint cell)
{
    m_selection.pickTile(cell);
    stampSelectedTile();
}

void MapEditor::stampSelectedTile()
{
    EditUnit unit = m_document.beginEdit(EditAction::StampTile);
    unit.stamp(m_selection.tileBuffer());
    m_selection.markSelected();
}

void MapEditor::pickTool(QPoint cell)
{
    const int index = m_selection.pickTool(cell);
    EditUnit unit = m_document.beginEdit(ToolActions::editAction(index));
    m_tools.applyTool(index, m_selection.toolBuffer(), unit);
}

void MapEditor::nextPage()
{
    m_selection.nextPage();
    reportSheetProblems();
}

void MapEditor::resizeMap(QSize cells)
{
    EditUnit unit = m_document.beginEdit(EditAction::ResizeMap);
    unit.resize(cells);
}

MapFiles MapEditor::mapFiles()
{
    return MapFiles(m_prompter, m_folders.mapsFolder());
}

MapFiles::Report MapEditor::openMap(const QString &name)
{
    EditUnit unit = m_document.beginEdit(EditAction::OpenMap);
    return mapFiles().openMap(name, unit);
}

MapFiles::Report MapEditor::openMapFile(const QString &path)
{
    const QFileInfo file(path);
    EditUnit unit = m_document.beginEdit(EditAction::OpenMap);
    return MapFiles(m_prompter, file.absolutePath()).openMap(file.fileName(), unit);
}

MapFiles::Report MapEditor::saveMap(const QString &name)
{
    EditUnit unit = m_document.beginEdit(EditAction::SaveMap);
    return mapFiles().saveMap(name, unit);
}

MapFiles::Report MapEditor::deleteMap(const QString &name)
{
    return mapFiles().deleteMap(name);
}

void MapEditor::reportSheetProblems()
{
    const QString problems = m_selection.takeSheetProblems();
    // A title of its own: under the main window's caption the message would
    // pass for a second main window while it is open.
    if (!problems.isEmpty())
        m_prompter.tell(problems, QStringLiteral("画像ファイル"), Prompter::Icon::Warning);
}

void MapEditor::reportStartProblems()
{
    reportSheetProblems();
#if defined(Q_OS_LINUX)
    // Said in English as well: without the font the Japanese is unreadable.
    if (!UiStyle::hasJapaneseFont())
        m_prompter.tell(QStringLiteral("日本語を表示できるフォントが見つかりません。\n"
                                       "No font for Japanese text is installed, so the program's "
                                       "captions and messages cannot be read.\n"
                                       "Install one, for example: sudo apt install fonts-ipafont"),
                        QStringLiteral("フォント"), Prompter::Icon::Warning);
#endif
}

void MapEditor::listen(WId window)
{
    m_channel->listen(window);
}

void MapEditor::close()
{
    m_channel->stop();
    m_companions->handBack(m_commandLine);
}

void MapEditor::openWithDefault(const QString &target, const QString &what)
{
    const Status opened = m_launcher.openWithDefault(target);
    if (opened)
        return;
    QString text = what + QStringLiteral("を開けませんでした。\n") + target;
    if (!opened.reason().isEmpty())
        text += u'\n' + opened.reason();
    m_prompter.tell(text, what, Prompter::Icon::Warning);
}

void MapEditor::newMap()
{
    if (!m_prompter.confirm(QStringLiteral("現在の編集を破棄しますか？"),
                            QStringLiteral("新規作成"), Prompter::No))
        return;
    EditUnit unit = m_document.beginEdit(EditAction::NewMap);
    unit.clearAll();
}

void MapEditor::undo()
{
    EditUnit unit = m_document.beginEdit(EditAction::Undo);
    unit.undo();
}

void MapEditor::clearCell()
{
    EditUnit unit = m_document.beginEdit(EditAction::ClearCell);
    unit.clearCell();
}

void MapEditor::paintExport()
{
    PaintExport(m_prompter, m_launcher, m_folders.desktopFolder(), caption())
        .exportToPaint(m_document.image());
}
