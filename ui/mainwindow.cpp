// The main window: lays out the map's widgets, paints its own chrome and hands every input to the map editor.
#include "ui/mainwindow.h"

#include "core/commandtable.h"
#include "core/regularfile.h"
#include "core/sheetfiles.h"
#include "core/uistyle.h"
#include "editor/mapeditor.h"
#include "model/map/picturefile.h"
#include "ui/accessiblefactory.h"
#include "ui/buttonstrip.h"
#include "ui/files/filepanel.h"
#include "ui/hoverhighlight.h"
#include "ui/keypreview.h"
#include "ui/mainwindowlayout.h"
#include "ui/map/filltiledialog.h"
#include "ui/map/mapcanvas.h"
#include "ui/maparea.h"
#include "ui/printdesk.h"
#include "ui/settingspanel.h"
#include "ui/shortcutkeys.h"
#include "ui/sidepanel.h"
#include "ui/wheelrouter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QIcon>
#include <QImageReader>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

namespace Layout = MainWindowLayout;

MainWindow::MainWindow(Services services, const QString &programFolder, QWidget *parent)
    : QWidget(parent)
    , m_prompter(services.prompter)
    , m_hook(std::move(services.hook))
{
    AccessibleFactory::install();
    setWindowTitle(MapEditor::caption());
    setAccessibleName(QStringLiteral("♪ソモラ"));
    setFixedSize(Layout::Client);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(UiStyle::font(UiStyle::Gothic, 9));

    // The small picture serves every window size; the large one is the
    // desktop entry's, and decoding it here would slow the start. The
    // toolkit's own PNG decoder reads it: a reader left to guess, even when
    // told the format, first loads every image format plugin to ask each.
    QImageReader icon(programFolder + u'/' + SheetFiles::windowIcon(), "png");
    icon.setAutoDetectImageFormat(false);
    setWindowIcon(QIcon(QPixmap::fromImage(icon.read())));
    // Created once and only hidden afterwards, so its colours and sides last the run.
    m_fillDialog = new FillTileDialog(m_prompter, windowIcon(), this);
    m_printDesk = std::make_unique<PrintDesk>(services.printers, m_prompter, this);
}

MainWindow::~MainWindow() = default;

FillTileSource &MainWindow::fillTiles()
{
    return *m_fillDialog;
}

PrintRequests &MainWindow::printRequests()
{
    return *m_printDesk;
}

void MainWindow::attach(MapEditor &editor)
{
    m_editor = &editor;
    m_printDesk->setSharedFolder(editor.folders().sharedFolder());
    m_versionBar = std::make_unique<VersionBar>(
        VersionBar::text(MapEditor::MajorVersion, MapEditor::MinorVersion), editor.callerBanner());
    buildControls();
    m_hook->install(this, &m_mapArea->wheel());

    m_mapArea->canvas()->setFocus();
    ScreenCentring::centre(*this);
    m_keyPreview = new KeyPreview(
        this, [this](int keyCode, int shiftState) { m_editor->keyDown(keyCode, shiftState); },
        [this](const QKeyEvent &key) {
            const std::optional<Command> command = ShortcutKeys::command(key);
            if (command && !ShortcutKeys::typingInto(QApplication::focusWidget()))
                m_editor->shortcut(*command);
        });
    // Told once the window is up, so the message stands over the empty sheet.
    QTimer::singleShot(0, m_editor, &MapEditor::reportStartProblems);
}

void MainWindow::buildControls()
{
    MapEditor &editor = *m_editor;
    m_toolbar = new ButtonStrip(this);
    m_toolbar->setObjectName(QStringLiteral("toolbar"));
    m_mapArea = new MapArea(editor, this);

    m_filePanelFrame = new SidePanel(Layout::FilePanelArea.size(), QString(), this);
    m_filePanelFrame->setObjectName(QStringLiteral("filePanelFrame"));
    m_filePanelFrame->move(Layout::FilePanelArea.topLeft());

    m_settings = new SettingsPanel(editor, this);
    m_settings->setObjectName(QStringLiteral("settingsPanel"));
    m_settings->move(Layout::SettingsPanelAt);
    QStringList families = QFontDatabase::families();
    for (UiStyle::Face face : {UiStyle::Gothic, UiStyle::PGothic, UiStyle::Mincho})
        families.append(UiStyle::family(face));
    m_settings->fillFontList(families);
    connect(&editor, &MapEditor::panelChanged, this, &MainWindow::showPanels);

    for (const CommandTable::Row &row : CommandTable::rows()) {
        ButtonStrip &strip = row.holder == HighlightHolder::FilePanel ? m_filePanelFrame->buttons()
                             : row.holder == HighlightHolder::SettingsPanel ? m_settings->buttons()
                                                                            : *m_toolbar;
        strip.add(row.command, row.at, row.tooltip.toString());
    }
    m_hover = new HoverHighlight(*m_toolbar, m_settings->buttons(), m_filePanelFrame->buttons(),
                                 this);
    m_hover->setObjectName(QStringLiteral("hoverHighlight"));
    for (ButtonStrip *strip : {m_toolbar, &m_filePanelFrame->buttons(), &m_settings->buttons()}) {
        connect(strip, &ButtonStrip::clicked, this, [this](Command command) {
            m_hover->leave();
            m_editor->command(command);
        });
    }
    m_hover->leaveOnMovesOver(m_mapArea->canvasViewport());
    m_hover->leaveOnMovesOver(m_mapArea->canvas());
    loadToolbarPictures();

    // Moves over these controls leave the toolbar's highlight as it is, and
    // a move over a panel must not reach the window, which would hide the
    // panel's own highlight again.
    QList<QWidget *> quiet = m_mapArea->controls();
    quiet << m_filePanelFrame << m_settings;
    for (QWidget *control : quiet)
        control->setAttribute(Qt::WA_NoMousePropagation);
}

void MainWindow::loadToolbarPictures()
{
    const QString path = m_editor->folders().programFolder() + u'/' + SheetFiles::toolbar();
    const Expected<QImage> pictures = PictureFile::load(path);
    // Without its picture every button is still there, only unseen: the
    // user must hear why the toolbar looks empty.
    if (!pictures)
        m_editor->selection().notePictureProblem(
            SheetFiles::toolbar(), RegularFile::exists(path) ? TileSelection::Problem::Unreadable
                                                             : TileSelection::Problem::Missing);
    const QPixmap strip = pictures ? QPixmap::fromImage(*pictures) : QPixmap();
    for (ButtonStrip *s : {m_toolbar, &m_filePanelFrame->buttons(), &m_settings->buttons()})
        s->setPictures(strip);
}

FilePanel *MainWindow::filePanel()
{
    if (m_filePanel)
        return m_filePanel;
    m_filePanel = new FilePanel(*m_editor, m_editor->folders().mapsFolder(), m_filePanelFrame);
    m_filePanel->setObjectName(QStringLiteral("filePanel"));
    m_filePanelFrame->setContent(m_filePanel);
    m_filePanelFrame->setTitle(m_filePanel->title());
    connect(m_filePanel, &FilePanel::shown, this, [this](const QString &title) {
        m_filePanelFrame->setTitle(title);
        m_filePanelFrame->show();
    });
    connect(m_filePanel, &FilePanel::finished, this,
            [this] { m_editor->command(Command::CloseFilePanel); });
    return m_filePanel;
}

void MainWindow::showPanels(Command button)
{
    switch (button) {
    case Command::Open:
    case Command::Save: filePanel()->showFilePanel(button); return;
    case Command::Settings: m_settings->show(); return;
    case Command::CloseFilePanel: m_filePanelFrame->hide(); break;
    case Command::CloseSettings: m_settings->hide(); break;
    default: return;
    }
    m_mapArea->canvas()->setFocus();
}

void MainWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_centring.centreWithFrame(*this);
    // Listening needs the native window, which carries the caption on some
    // systems; asking for it before the first showing would place the window
    // before its frame is known. A second program under the same caption
    // never takes the address from the first while the first runs.
    if (!m_shown) {
        m_shown = true;
        m_editor->listen(winId());
    }
}

void MainWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    m_centring.centreWithFrame(*this);
}

void MainWindow::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QRect dirty = event->rect();
    p.fillRect(dirty, UiStyle::colour(UiStyle::FormBackground));
    m_versionBar->paint(p, dirty);
    m_toolbar->paintButtons(p, dirty);
    m_toolbar->paintHighlight(p);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    m_keyPreview->stop();
    m_hook->uninstall();
    m_editor->close();
    event->accept();
}
