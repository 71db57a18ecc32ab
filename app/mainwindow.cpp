// The main window: composes the map, the toolbar, the palette, the canvas viewport and the two side panels.
#include "app/mainwindow.h"

#include "app/buttonstrip.h"
#include "app/canvasscroller.h"
#include "app/hoverhighlight.h"
#include "app/keypreview.h"
#include "app/palettescroller.h"
#include "app/settingspanel.h"
#include "app/sidepanel.h"
#include "app/wheelrouter.h"
#include "core/keytable.h"
#include "core/launcher.h"
#include "core/prompter.h"
#include "core/systemfolders.h"
#include "core/uistyle.h"
#include "files/clipboardexport.h"
#include "files/filepanel.h"
#include "files/paintexport.h"
#include "link/commandreceiver.h"
#include "link/commandtext.h"
#include "link/companionlink.h"
#include "map/filltiledialog.h"
#include "map/mapcanvas.h"
#include "map/mapdocument.h"
#include "map/picturefile.h"
#include "map/tilepalette.h"
#include "map/tileselection.h"
#include "map/sizerule.h"
#include "map/toolactions.h"
#include "print/previewwindow.h"
#include "print/printdialog.h"
#include "print/printerfile.h"
#include "print/printjob.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QFontDatabase>
#include <QIcon>
#include <QImageReader>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

namespace {

// Slot k of the toolbar picture strip shows the button of slotOrder[k].
const QList<Command> pictureSlots = {
    Command::Settings, Command::Manual, Command::HomePage, Command::Copy, Command::Print,
    Command::CompanionPrint, Command::DecoratedTextCompanion, Command::Undo, Command::Preview,
    Command::Save, Command::Open, Command::New, Command::PaintExport, Command::IconCompanion,
    Command::CloseFilePanel, Command::CloseSettings,
};

// The bottom row's buttons; their tops are placed at start-up from the window's height.
const Command bottomRow[] = {Command::DecoratedTextCompanion, Command::IconCompanion,
                             Command::CompanionPrint, Command::PaintExport};

constexpr QRect VersionBar(0, 0, 730, 64);
constexpr QRect Banner(2, 0, 703, 12);

QWidget *plainBox(QWidget *parent, const QRect &geometry, const QColor &background)
{
    auto *box = new QWidget(parent);
    box->setGeometry(geometry);
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, background);
    box->setPalette(palette);
    return box;
}

} // namespace

MainWindow::MainWindow(Services services, const QString &programFolder,
                       const QString &commandLine, QWidget *parent)
    : QWidget(parent)
    , m_prompter(services.prompter)
    , m_launcher(services.launcher)
    , m_hook(std::move(services.hook))
    , m_printers(services.printers)
    , m_receiver(std::move(services.receiver))
    , m_folders(services.systemFolders, programFolder)
    , m_commandLine(commandLine)
    , m_document(new MapDocument(this))
    , m_selection(new TileSelection(this))
{
    setWindowTitle(caption());
    setFixedSize(ClientWidth, ClientHeight);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(UiStyle::font(UiStyle::Gothic, 9));

    m_folders.resolveSharedFolder();
    m_folders.readDesktopFolder();
    m_versionText = versionText(SOMORA_VERSION_MAJOR, SOMORA_VERSION_MINOR);
    // The small picture serves every window size; the large one is the
    // desktop entry's, and decoding it here would slow the start. The
    // toolkit's own PNG decoder reads it: a reader left to guess, even when
    // told the format, first loads every image format plugin to ask each.
    QImageReader icon(m_folders.programFolder() + u'/' + SheetFiles::windowIcon(), "png");
    icon.setAutoDetectImageFormat(false);
    setWindowIcon(QIcon(QPixmap::fromImage(icon.read())));
    // Created once and only hidden afterwards, so its colours and sides last the run.
    m_fillDialog = new FillTileDialog(m_prompter, windowIcon(), this);
    m_companions = std::make_unique<CompanionLink>(CompanionLink::Setup{
        m_prompter, m_launcher, *m_document, m_folders.programFolder(), m_folders.sharedFolder(),
        caption(), SOMORA_VERSION_MAJOR,
        [this] { openWithDefault(homePageAddress(), QStringLiteral("ホームページ")); }});

    wireCommands();
    buildControls();
    m_wheel = std::make_unique<WheelRouter>(this, m_canvasViewport, m_paletteBar, m_vertical,
                                            m_horizontal);
    m_hook->install(this, m_wheel.get());
    m_toolActions = std::make_unique<ToolActions>(*m_document, m_prompter, *m_fillDialog,
                                                  m_textFont, caption());
    connect(m_palette, &TilePalette::toolPicked, this, [this](QPoint cell) {
        const int toolIndex = m_selection->pickTool(cell);
        m_toolActions->applyTool(toolIndex, m_selection->toolBuffer());
    });

    QStringList families = QFontDatabase::families();
    for (UiStyle::Face face : {UiStyle::Gothic, UiStyle::PGothic, UiStyle::Mincho})
        families.append(UiStyle::family(face));
    m_settings->fillFontList(families);

    m_selection->loadSheets(m_folders.programFolder());
    loadToolbarPictures();
    layOutBottomRow();

    m_filePanelFrame->move(0, 0);
    m_settings->move(416, 64);

    // The grid is laid over a 1024 x 768 canvas; the picture itself is only
    // allocated once the size rule gives the map its real size.
    const QSize startOuter(1024, 768);
    m_canvas->setGeometry(QRect(QPoint(0, 0), startOuter));
    m_canvas->layGrid(startOuter - QSize(2 * MapCanvas::Frame, 2 * MapCanvas::Frame));
    // The size the settings panel's boxes start with; they read it from the
    // document when the panel is built.
    m_document->resize(QSize(12, 10));

    m_folders.resolveMapsFolder();

    m_canvas->setFocus();
    m_bannerShown = CompanionLink::calledByImageCompanion(m_commandLine);

    centreOnScreen();
    m_keyPreview = new KeyPreview(this, [this](int keyCode, int shiftState) {
        keyDown(keyCode, shiftState);
    });
    // Told once the window is up, so the message stands over the empty sheet.
    QTimer::singleShot(0, this, &MainWindow::reportSheetProblems);
}

MainWindow::~MainWindow() = default;

QString MainWindow::caption()
{
    return Captions::program();
}

QString MainWindow::versionText(int major, int minor)
{
    return QStringLiteral("Ver. %1.%2     ").arg(major).arg(minor, 2, 10, QLatin1Char('0'));
}

QString MainWindow::homePageAddress()
{
    return QStringLiteral(SOMORA_HOME_PAGE);
}

void MainWindow::wireCommands()
{
    using H = HighlightHolder;
    const QString close = QStringLiteral("閉じる");
    m_commands = {
        {Command::New, H::Toolbar, {0, 16}, QStringLiteral("新規"), [this] { newMap(); }},
        {Command::Open, H::Toolbar, {48, 16}, QStringLiteral("開く"),
         [this] { filePanel()->showFilePanel(Command::Open); }},
        {Command::Save, H::Toolbar, {96, 16}, QStringLiteral("保存"),
         [this] { filePanel()->showFilePanel(Command::Save); }},
        {Command::Copy, H::Toolbar, {144, 16}, QStringLiteral("コピー"),
         [this] { ClipboardExport::copy(m_document->image()); }},
        {Command::Undo, H::Toolbar, {192, 16}, QStringLiteral("元に戻す"),
         [this] { m_document->undo(); }},
        {Command::Preview, H::Toolbar, {240, 16}, QStringLiteral("プレビュー"),
         [this] {
             // A window of its own each time, so every showing starts at the
             // first zoom step with the map as it is now.
             PreviewWindow preview(m_document->image(), SizeRule::outerSize(m_document->cells()),
                                   windowIcon(), this);
             preview.showModal();
         }},
        {Command::Print, H::Toolbar, {288, 16}, QStringLiteral("印刷"), [this] { print(); }},
        {Command::HomePage, H::Toolbar, {584, 16},
         QStringLiteral("Tovaki♪ホームページへアクセスします"),
         [this] { openWithDefault(homePageAddress(), QStringLiteral("ホームページ")); }},
        {Command::Manual, H::Toolbar, {632, 16}, QStringLiteral("説明書"),
         [this] {
             openWithDefault(m_folders.programFolder() + u'/' + SheetFiles::manual(),
                             QStringLiteral("説明書"));
         }},
        {Command::Settings, H::Toolbar, {680, 16}, QStringLiteral("設定"),
         [this] { m_settings->show(); }},
        {Command::DecoratedTextCompanion, H::Toolbar, {8, 440},
         QStringLiteral("装飾文字を作成して貼り付ける"),
         [this] { m_companions->makeDecoratedText(); }},
        {Command::IconCompanion, H::Toolbar, {64, 440},
         QStringLiteral("アイコン画像を作成して貼り付ける"), [this] { m_companions->makeIcon(); }},
        {Command::CompanionPrint, H::Toolbar, {120, 440},
         QStringLiteral("作成した地図画像を♪ケルノを使って印刷する"),
         [this] { m_companions->printWithImageCompanion(); }},
        {Command::PaintExport, H::Toolbar, {176, 440},
         QStringLiteral("作成した地図画像をbmpファイルで保存してペイントで編集する"),
         [this] {
             PaintExport(m_prompter, m_launcher, m_folders.desktopFolder(), caption())
                 .exportToPaint(m_document->image());
         }},
        {Command::CloseFilePanel, H::FilePanel, {256, 0}, close,
         [this] { hidePanel(m_filePanelFrame); }},
        {Command::CloseSettings, H::SettingsPanel, {232, 0}, close,
         [this] { hidePanel(m_settings); }},
    };
}

void MainWindow::command(Command command)
{
    m_hover->leave();
    for (const CommandEntry &entry : std::as_const(m_commands)) {
        if (entry.command == command && entry.run)
            entry.run();
    }
}

void MainWindow::buildControls()
{
    m_toolbar = new ButtonStrip(this);

    // Created back to front: later siblings lie in front.
    m_canvasViewport = plainBox(this, QRect(232, 88, 441, 369),
                                UiStyle::colour(UiStyle::FormBackground));
    m_shadow = plainBox(m_canvasViewport, QRect(8, 16, 73, 97), UiStyle::colour(UiStyle::Shadow));
    m_canvas = new MapCanvas(*m_document, m_canvasViewport);
    m_canvas->setGeometry(120, 88, 1032, 521);
    connect(m_canvas, &MapCanvas::doubleClicked, this, [this] { stampSelectedTile(); });

    m_paletteViewport = plainBox(this, QRect(8, 72, 201, 353),
                                 UiStyle::colour(UiStyle::PaletteBackground));
    m_palette = new TilePalette(*m_selection, m_paletteViewport);
    connect(m_palette, &TilePalette::tilePicked, this, &MainWindow::pickAndStamp);
    m_palette->setGeometry(0, 0, TilePalette::StripWidth, TilePalette::StripHeight);

    m_vertical = new QScrollBar(Qt::Vertical, this);
    m_vertical->setGeometry(672, 88, 17, 369);
    m_horizontal = new QScrollBar(Qt::Horizontal, this);
    m_horizontal->setGeometry(232, 456, 441, 17);
    for (QScrollBar *bar : {m_vertical, m_horizontal}) {
        bar->setRange(0, 0);
        bar->setSingleStep(1);
        bar->setPageStep(1);
        bar->hide();
    }
    m_scroller = new CanvasScroller(m_canvasViewport, m_canvas, m_shadow, m_vertical,
                                    m_horizontal, this);

    m_pageButton = new QPushButton(QStringLiteral("≫"), this);
    m_pageButton->setGeometry(216, 72, 24, 49);
    m_pageButton->setFont(UiStyle::font(UiStyle::Gothic, 9, true));
    m_pageButton->setFocusPolicy(Qt::NoFocus);
    connect(m_pageButton, &QPushButton::clicked, this, [this] {
        m_selection->nextPage();
        m_canvas->setFocus();
        reportSheetProblems();
    });
    m_paletteBar = new QScrollBar(Qt::Vertical, this);
    m_paletteBar->setGeometry(216, 120, 24, 305);
    m_paletteBar->setRange(0, 17);
    m_paletteBar->setSingleStep(1);
    m_paletteBar->setPageStep(1);
    m_paletteBar->setFocusPolicy(Qt::NoFocus);
    m_paletteScroller = new PaletteScroller(m_paletteViewport, m_palette, m_pageButton,
                                            m_paletteBar, this);
    connect(m_paletteScroller, &PaletteScroller::scrolled, m_canvas,
            qOverload<>(&QWidget::setFocus));

    m_filePanelFrame = new SidePanel(QSize(305, 337), QString(), this);
    m_filePanelFrame->setGeometry(696, 96, 305, 337);

    m_settings = new SettingsPanel(*m_document, this);
    m_settings->setGeometry(696, 304, 281, 353);
    connect(m_settings, &SettingsPanel::fontChosen, this,
            [this](const QString &family) { m_textFont.setFamily(family); });
    connect(m_document, &MapDocument::resized, this, &MainWindow::mapResized);

    for (const CommandEntry &entry : std::as_const(m_commands)) {
        ButtonStrip &strip = entry.holder == HighlightHolder::FilePanel ? m_filePanelFrame->buttons()
                             : entry.holder == HighlightHolder::SettingsPanel ? m_settings->buttons()
                                                                              : *m_toolbar;
        strip.add(entry.command, entry.position, entry.tooltip);
    }
    for (ButtonStrip *strip : {m_toolbar, &m_filePanelFrame->buttons(), &m_settings->buttons()})
        connect(strip, &ButtonStrip::clicked, this, &MainWindow::command);
    m_hover = new HoverHighlight(*m_toolbar, m_settings->buttons(), m_filePanelFrame->buttons(),
                                 this);
    m_hover->leaveOnMovesOver(m_canvasViewport);
    m_hover->leaveOnMovesOver(m_canvas);

    // Moves over these controls leave the toolbar's highlight as it is, and
    // a move over a panel must not reach the window, which would hide the
    // panel's own highlight again.
    for (QWidget *control : {static_cast<QWidget *>(m_pageButton),
                             static_cast<QWidget *>(m_paletteBar),
                             static_cast<QWidget *>(m_vertical),
                             static_cast<QWidget *>(m_horizontal),
                             static_cast<QWidget *>(m_filePanelFrame),
                             static_cast<QWidget *>(m_settings)})
        control->setAttribute(Qt::WA_NoMousePropagation);
}

FilePanel *MainWindow::filePanel()
{
    if (m_filePanel)
        return m_filePanel;
    m_filePanel = new FilePanel;
    m_filePanelFrame->setContent(m_filePanel);
    m_filePanelFrame->setTitle(m_filePanel->title());
    connect(m_filePanel, &FilePanel::shown, this, [this](const QString &title) {
        m_filePanelFrame->setTitle(title);
        m_filePanelFrame->show();
    });
    connect(m_filePanel, &FilePanel::finished, this, [this] { hidePanel(m_filePanelFrame); });
    m_filePanel->attach({m_prompter, *m_document, m_folders.mapsFolder()});
    return m_filePanel;
}

void MainWindow::loadToolbarPictures()
{
    const QString path = m_folders.programFolder() + u'/' + SheetFiles::toolbar();
    const Expected<QImage> pictures = PictureFile::load(path);
    // Without its picture every button is still there, only unseen: the
    // user must hear why the toolbar looks empty.
    if (!pictures)
        m_selection->notePictureProblem(SheetFiles::toolbar(),
                                        QFileInfo::exists(path) ? TileSelection::Problem::Unreadable
                                                                : TileSelection::Problem::Missing);
    const QPixmap strip = pictures ? QPixmap::fromImage(*pictures) : QPixmap();
    for (ButtonStrip *s : {m_toolbar, &m_filePanelFrame->buttons(), &m_settings->buttons()})
        s->setPictures(strip, pictureSlots);
}

void MainWindow::layOutBottomRow()
{
    const int bottomTop = ClientHeight - ButtonStrip::ButtonSize - 8;
    for (Command c : bottomRow)
        m_toolbar->moveButton(c, QPoint(m_toolbar->button(c)->rect.left(), bottomTop));
    m_paletteScroller->layOut(m_toolbar->button(Command::CompanionPrint)->rect.top());
}

void MainWindow::mapResized(QSize cells)
{
    m_shadow->resize(SizeRule::outerSize(cells));
    m_scroller->refit();
}

void MainWindow::openWithDefault(const QString &target, const QString &what)
{
    const Status opened = m_launcher.openWithDefault(target);
    if (opened)
        return;
    QString text = what + QStringLiteral("を開けませんでした。\n") + target;
    if (!opened.reason().isEmpty())
        text += u'\n' + opened.reason();
    m_prompter.tell(text, what, Prompter::Icon::Warning);
}

void MainWindow::newMap()
{
    if (m_prompter.confirm(QStringLiteral("現在の編集を破棄しますか？"),
                           QStringLiteral("新規作成"), Prompter::No))
        m_document->clearAll();
}

void MainWindow::print()
{
    if (!m_printDialog) {
        // The printer file carries the executable's name, so renamed copies
        // of the program remember their printers apart.
        const PrinterFile printerFile(PrinterFile::pathIn(
            m_folders.sharedFolder(),
            QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()));
        m_printDialog = new PrintDialog(m_printers, m_prompter, printerFile, windowIcon(), this);
    }
    if (!m_printDialog->ask())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Status printed = PrintJob::run(
        m_printers, {m_document->image(), SizeRule::outerSize(m_document->cells()),
                     m_printDialog->copiesText(), m_settings->verticalOffsetBox()->text(),
                     m_settings->horizontalOffsetBox()->text()});
    QApplication::restoreOverrideCursor();
    if (!printed)
        m_prompter.tell(printed.reason(), QStringLiteral("印刷"), Prompter::Icon::Critical);
}

void MainWindow::hidePanel(QWidget *panel)
{
    panel->hide();
    m_canvas->setFocus();
}

void MainWindow::receiveCommandText(const QString &text)
{
    if (const std::optional<CommandText::Key> key = CommandText::parse(text))
        keyDown(key->code, key->shift);
}

void MainWindow::keyDown(int keyCode, int shiftState)
{
    if (m_filePanelFrame->isVisible() || m_settings->isVisible())
        return;
    switch (KeyTable::action(keyCode, shiftState)) {
    case KeyTable::Action::RepickTile: pickAndStamp(m_selection->selectedTile()); break;
    case KeyTable::Action::NextTile: pickAndStamp(m_selection->nextTile()); break;
    case KeyTable::Action::PreviousTile: pickAndStamp(m_selection->previousTile()); break;
    case KeyTable::Action::CursorLeft: m_document->moveCursor(CursorStep::Left); break;
    case KeyTable::Action::CursorUp: m_document->moveCursor(CursorStep::Up); break;
    case KeyTable::Action::CursorRight: m_document->moveCursor(CursorStep::Right); break;
    case KeyTable::Action::CursorDown: m_document->moveCursor(CursorStep::Down); break;
    case KeyTable::Action::ClearCell: m_document->clearCell(); break;
    case KeyTable::Action::PasteFromCompanion: m_companions->pasteHandedBack(); break;
    case KeyTable::Action::None: break;
    }
}

void MainWindow::pickAndStamp(QPoint tileCell)
{
    m_selection->pickTile(tileCell);
    stampSelectedTile();
}

void MainWindow::stampSelectedTile()
{
    m_document->stamp(m_selection->tileBuffer());
    m_selection->markSelected();
}

void MainWindow::reportSheetProblems()
{
    const QString problems = m_selection->takeSheetProblems();
    if (!problems.isEmpty())
        m_prompter.tell(problems, caption(), Prompter::Icon::Warning);
}

void MainWindow::centreOnScreen()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize outer = frameGeometry().size();
    // A window's position is its frame's.
    move(available.topLeft()
         + QPoint((available.width() - outer.width()) / 2,
                  (available.height() - outer.height()) / 2));
}

void MainWindow::centreWithFrame()
{
    // A window manager tells the frame only once the window is up, so the
    // first placing could only go by the client area. Without one there is
    // no frame and that placing stands.
    if (m_centredWithFrame || frameGeometry().size() == size())
        return;
    m_centredWithFrame = true;
    centreOnScreen();
}

void MainWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    centreWithFrame();
    // Listening needs the native window, which carries the caption on some
    // systems; asking for it before the first showing would place the window
    // before its frame is known. A second program under the same caption
    // stays deaf rather than take the address from the first.
    if (!m_listening) {
        m_listening = true;
        m_receiver->start(caption(), winId(),
                          [this](const QString &text) { receiveCommandText(text); });
    }
}

void MainWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    centreWithFrame();
}

void MainWindow::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QRect dirty = event->rect();
    p.fillRect(dirty, UiStyle::colour(UiStyle::FormBackground));
    if (dirty.intersects(VersionBar)) {
        p.fillRect(VersionBar & dirty, UiStyle::colour(UiStyle::TitleBackground));
        const QFont font = UiStyle::font(UiStyle::PGothic, 9);
        p.setFont(font);
        p.setPen(UiStyle::colour(UiStyle::TitleText));
        // Measured with its trailing spaces, which hold it off the right edge.
        const int advance = QFontMetrics(font).horizontalAdvance(m_versionText);
        p.drawText(QRect(VersionBar.right() + 1 - advance, 0, advance, VersionBar.height()),
                   Qt::AlignLeft | Qt::AlignTop, m_versionText);
    }
    m_toolbar->paintButtons(p, dirty);
    if (m_bannerShown && dirty.intersects(Banner)) {
        p.setFont(UiStyle::font(UiStyle::PGothic, 9, true));
        p.setPen(UiStyle::colour(UiStyle::BannerText));
        p.drawText(Banner, Qt::AlignHCenter | Qt::AlignTop,
                   QStringLiteral("[ ♪ケルノに置く文字画像を作成 ]"));
    }
    m_toolbar->paintHighlight(p);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    m_keyPreview->stop();
    m_hook->uninstall();
    m_receiver->stop();
    m_companions->handBack(m_commandLine);
    event->accept();
}
