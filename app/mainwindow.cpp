// The main window: lays out the map's widgets, paints its own chrome and hands every input to the map editor.
#include "app/mainwindow.h"

#include "app/buttonstrip.h"
#include "app/canvasscroller.h"
#include "app/hoverhighlight.h"
#include "app/keypreview.h"
#include "app/mainwindowlayout.h"
#include "app/mapeditor.h"
#include "app/palettescroller.h"
#include "app/settingspanel.h"
#include "app/sidepanel.h"
#include "app/wheelrouter.h"
#include "core/commandtable.h"
#include "core/regularfile.h"
#include "core/sheetfiles.h"
#include "core/uistyle.h"
#include "files/filepanel.h"
#include "link/commandreceiver.h"
#include "map/filltiledialog.h"
#include "map/mapcanvas.h"
#include "map/picturefile.h"
#include "map/tilepalette.h"
#include "print/printerfile.h"
#include "print/printflow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextStream>
#include <QTimer>

namespace Layout = MainWindowLayout;

namespace {

QWidget *plainBox(QWidget *parent, const QRect &geometry, const QColor &background,
                  const QString &name)
{
    auto *box = new QWidget(parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, background);
    box->setPalette(palette);
    return box;
}

QScrollBar *scrollBar(QWidget *parent, Qt::Orientation orientation, const QRect &geometry,
                      const QString &name)
{
    auto *bar = new QScrollBar(orientation, parent);
    bar->setObjectName(name);
    bar->setGeometry(geometry);
    bar->setRange(0, 0);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    return bar;
}

} // namespace

MainWindow::MainWindow(Services services, const QString &programFolder,
                       const QString &commandLine, QWidget *parent)
    : QWidget(parent)
    , m_prompter(services.prompter)
    , m_printers(services.printers)
    , m_hook(std::move(services.hook))
    , m_receiver(std::move(services.receiver))
    , m_versionText(versionText(MapEditor::MajorVersion, MapEditor::MinorVersion))
{
    setWindowTitle(MapEditor::caption());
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
    m_editor = std::make_unique<MapEditor>(
        MapEditor::Services{m_prompter, services.launcher, services.systemFolders, *m_fillDialog,
                            *this, *this},
        programFolder, commandLine);

    buildControls(programFolder);
    m_hook->install(this, m_wheel.get());

    m_canvas->setFocus();
    centreOnScreen();
    m_keyPreview = new KeyPreview(this, [this](int keyCode, int shiftState) {
        m_editor->keyDown(keyCode, shiftState);
    });
    // Told once the window is up, so the message stands over the empty sheet.
    QTimer::singleShot(0, m_editor.get(), &MapEditor::reportStartProblems);
}

MainWindow::~MainWindow() = default;

QString MainWindow::versionText(int major, int minor)
{
    return QStringLiteral("Ver. %1.%2     ").arg(major).arg(minor, 2, 10, QLatin1Char('0'));
}

void MainWindow::buildControls(const QString &programFolder)
{
    MapEditor &editor = *m_editor;
    MapDocument &document = editor.document();
    m_toolbar = new ButtonStrip(this);
    m_toolbar->setObjectName(QStringLiteral("toolbar"));

    // Created back to front: later siblings lie in front.
    QWidget *canvasViewport = plainBox(this, Layout::CanvasViewport,
                                       UiStyle::colour(UiStyle::FormBackground),
                                       QStringLiteral("canvasViewport"));
    QWidget *shadow = plainBox(canvasViewport, QRect(), UiStyle::colour(UiStyle::Shadow),
                               QStringLiteral("shadow"));
    m_canvas = new MapCanvas(document, canvasViewport);
    m_canvas->setObjectName(QStringLiteral("canvas"));
    m_canvas->layGrid(Layout::GridExtent - QSize(2 * MapCanvas::Frame, 2 * MapCanvas::Frame));
    connect(m_canvas, &MapCanvas::doubleClicked, &editor, &MapEditor::stampSelectedTile);

    QWidget *paletteViewport = plainBox(this, Layout::PaletteViewport,
                                        UiStyle::colour(UiStyle::PaletteBackground),
                                        QStringLiteral("paletteViewport"));
    m_palette = new TilePalette(editor.selection(), paletteViewport);
    m_palette->setObjectName(QStringLiteral("palette"));
    m_palette->setGeometry(0, 0, TilePalette::StripWidth, TilePalette::StripHeight);
    connect(m_palette, &TilePalette::tilePicked, &editor, &MapEditor::pickTile);
    connect(m_palette, &TilePalette::toolPicked, &editor, &MapEditor::pickTool);

    QScrollBar *vertical = scrollBar(this, Qt::Vertical, Layout::VerticalBar,
                                     QStringLiteral("verticalBar"));
    QScrollBar *horizontal = scrollBar(this, Qt::Horizontal, Layout::HorizontalBar,
                                       QStringLiteral("horizontalBar"));
    vertical->hide();
    horizontal->hide();
    auto *scroller = new CanvasScroller(canvasViewport, m_canvas, shadow, vertical, horizontal,
                                        this);
    connect(&document, &MapDocument::resized, scroller, &CanvasScroller::refit);
    scroller->refit(document.cells());

    auto *pageButton = new QPushButton(QStringLiteral("≫"), this);
    pageButton->setObjectName(QStringLiteral("pageButton"));
    pageButton->setGeometry(Layout::PageButton);
    pageButton->setFont(UiStyle::font(UiStyle::Gothic, 9, true));
    pageButton->setFocusPolicy(Qt::NoFocus);
    connect(pageButton, &QPushButton::clicked, this, [this] {
        m_editor->nextPage();
        m_canvas->setFocus();
    });
    QScrollBar *paletteBar = scrollBar(this, Qt::Vertical, Layout::PaletteBar,
                                       QStringLiteral("paletteBar"));
    paletteBar->setFocusPolicy(Qt::NoFocus);
    auto *paletteScroller = new PaletteScroller(paletteViewport, m_palette, paletteBar, this);
    m_wheel = std::make_unique<WheelRouter>(this, canvasViewport, paletteBar, vertical, horizontal);
    connect(paletteScroller, &PaletteScroller::scrolled, m_canvas,
            qOverload<>(&QWidget::setFocus));

    m_filePanelFrame = new SidePanel(Layout::FilePanelArea.size(), QString(), this);
    m_filePanelFrame->setObjectName(QStringLiteral("filePanelFrame"));
    m_filePanelFrame->move(Layout::FilePanelArea.topLeft());

    m_settings = new SettingsPanel(document, editor.printSettings(), this);
    m_settings->setObjectName(QStringLiteral("settingsPanel"));
    m_settings->move(Layout::SettingsPanelAt);
    connect(m_settings, &SettingsPanel::fontChosen, &editor, &MapEditor::setTextFamily);
    QStringList families = QFontDatabase::families();
    for (UiStyle::Face face : {UiStyle::Gothic, UiStyle::PGothic, UiStyle::Mincho})
        families.append(UiStyle::family(face));
    m_settings->fillFontList(families);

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
    m_hover->leaveOnMovesOver(canvasViewport);
    m_hover->leaveOnMovesOver(m_canvas);
    loadToolbarPictures(programFolder);

    // Moves over these controls leave the toolbar's highlight as it is, and
    // a move over a panel must not reach the window, which would hide the
    // panel's own highlight again.
    for (QWidget *control : {static_cast<QWidget *>(pageButton),
                             static_cast<QWidget *>(paletteBar), static_cast<QWidget *>(vertical),
                             static_cast<QWidget *>(horizontal),
                             static_cast<QWidget *>(m_filePanelFrame),
                             static_cast<QWidget *>(m_settings)})
        control->setAttribute(Qt::WA_NoMousePropagation);
}

void MainWindow::loadToolbarPictures(const QString &programFolder)
{
    const QString path = programFolder + u'/' + SheetFiles::toolbar();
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
    m_filePanel = new FilePanel;
    m_filePanel->setObjectName(QStringLiteral("filePanel"));
    m_filePanelFrame->setContent(m_filePanel);
    m_filePanelFrame->setTitle(m_filePanel->title());
    connect(m_filePanel, &FilePanel::shown, this, [this](const QString &title) {
        m_filePanelFrame->setTitle(title);
        m_filePanelFrame->show();
    });
    connect(m_filePanel, &FilePanel::finished, this,
            [this] { closePanel(Command::CloseFilePanel); });
    m_filePanel->attach({m_prompter, m_editor->document(), m_editor->folders().mapsFolder()});
    return m_filePanel;
}

bool MainWindow::sidePanelShown() const
{
    return m_filePanelFrame->isVisible() || m_settings->isVisible();
}

void MainWindow::showSettings()
{
    m_settings->show();
}

void MainWindow::showFilePanel(Command mode)
{
    filePanel()->showFilePanel(mode);
}

void MainWindow::closePanel(Command closeButton)
{
    if (closeButton == Command::CloseFilePanel)
        m_filePanelFrame->hide();
    else
        m_settings->hide();
    m_canvas->setFocus();
}

PrintFlow &MainWindow::printFlow()
{
    if (!m_printing) {
        // The printer file carries the executable's name, so renamed copies
        // of the program remember their printers apart.
        const PrinterFile printerFile(PrinterFile::pathIn(
            m_editor->folders().sharedFolder(),
            QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()));
        m_printing = std::make_unique<PrintFlow>(m_printers, m_prompter, printerFile,
                                                 windowIcon(), this);
    }
    return *m_printing;
}

void MainWindow::print(const QImage &map, QSize canvasOuter, const PrintSettings &offsets)
{
    printFlow().print(map, canvasOuter, offsets);
}

void MainWindow::preview(const QImage &map, QSize canvasOuter)
{
    printFlow().preview(map, canvasOuter);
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
    // never takes the address from the first while the first runs.
    if (!m_listening) {
        m_listening = true;
        listen();
    }
}

void MainWindow::listen()
{
    if (m_closed)
        return;
    const Status started = m_receiver->start(MapEditor::caption(), winId(), [this](CommandText::Key key) {
        m_editor->keyDown(key.code, key.shift);
    });
    if (started)
        return;
    // Said once, where whoever started the program can read it; the program
    // keeps trying, and takes the caption over when the one holding it ends.
    if (!m_toldDeaf) {
        m_toldDeaf = true;
        QTextStream err(stderr);
        err.setEncoding(QStringConverter::System);
        err << "somora: " << started.reason() << '\n';
    }
    QTimer::singleShot(ListenRetry, this, &MainWindow::listen);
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
    if (dirty.intersects(Layout::VersionBar)) {
        p.fillRect(Layout::VersionBar & dirty, UiStyle::colour(UiStyle::TitleBackground));
        const QFont font = UiStyle::font(UiStyle::PGothic, 9);
        p.setFont(font);
        p.setPen(UiStyle::colour(UiStyle::TitleText));
        // Measured with its trailing spaces, which hold it off the right edge.
        const int advance = QFontMetrics(font).horizontalAdvance(m_versionText);
        p.drawText(QRect(Layout::VersionBar.right() + 1 - advance, 0, advance,
                         Layout::VersionBar.height()),
                   Qt::AlignLeft | Qt::AlignTop, m_versionText);
    }
    m_toolbar->paintButtons(p, dirty);
    if (m_editor->callerBanner() && dirty.intersects(Layout::Banner)) {
        p.setFont(UiStyle::font(UiStyle::PGothic, 9, true));
        p.setPen(UiStyle::colour(UiStyle::BannerText));
        p.drawText(Layout::Banner, Qt::AlignHCenter | Qt::AlignTop,
                   QStringLiteral("[ ♪ケルノに置く文字画像を作成 ]"));
    }
    m_toolbar->paintHighlight(p);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    m_closed = true;
    m_keyPreview->stop();
    m_hook->uninstall();
    m_receiver->stop();
    m_editor->close();
    event->accept();
}
