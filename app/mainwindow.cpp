// The main window: toolbar, palette, canvas viewport and the two side panels.
#include "app/mainwindow.h"

#include "app/canvasscroller.h"
#include "app/launcher.h"
#include "app/numberrules.h"
#include "app/prompter.h"
#include "app/settingspanel.h"
#include "app/systemfolders.h"
#include "app/uistyle.h"
#include "app/virtualkeys.h"
#include "app/wheelrule.h"
#include "files/clipboardexport.h"
#include "files/filepanel.h"
#include "files/paintexport.h"
#include "map/filltiledialog.h"
#include "map/mapcanvas.h"
#include "map/picturefile.h"
#include "map/sizerule.h"
#include "map/tilepalette.h"
#include "map/toolactions.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QHelpEvent>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>

namespace {

struct ToolbarEntry
{
    int index;
    QPoint position;
    const char *tooltip;
};

// Bottom-row tops are placed at start-up from the window's height.
const ToolbarEntry toolbarEntries[] = {
    {11, {0, 16}, "新規"},
    {10, {48, 16}, "開く"},
    {9, {96, 16}, "保存"},
    {3, {144, 16}, "コピー"},
    {7, {192, 16}, "元に戻す"},
    {8, {240, 16}, "プレビュー"},
    {4, {288, 16}, "印刷"},
    {2, {584, 16}, "Tovaki♪ホームページへアクセスします"},
    {1, {632, 16}, "説明書"},
    {0, {680, 16}, "設定"},
    {6, {8, 440}, "装飾文字を作成して貼り付ける"},
    {13, {64, 440}, "アイコン画像を作成して貼り付ける"},
    {5, {120, 440}, "作成した地図画像を♪ケルノを使って印刷する"},
    {12, {176, 440}, "作成した地図画像をbmpファイルで保存してペイントで編集する"},
};

// Slot k of the toolbar picture strip shows button slotOrder[k].
const QList<int> pictureSlots = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 20, 21};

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
    , m_folders(services.systemFolders, programFolder)
    , m_commandLine(commandLine)
{
    setWindowTitle(caption());
    setFixedSize(ClientWidth, ClientHeight);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFont(UiStyle::font(UiStyle::Gothic, 9));

    m_hook->install(this, this);
    m_folders.resolveSharedFolder();
    m_folders.readDesktopFolder();
    QGuiApplication::setApplicationDisplayName(caption());
    m_versionText = versionText(SOMORA_VERSION_MAJOR, SOMORA_VERSION_MINOR);
    // The small picture serves every window size; the large one is the
    // desktop entry's, and decoding it here would slow the start.
    setWindowIcon(QIcon(QPixmap(m_folders.programFolder() + QStringLiteral("/somora-48.png"))));
    // Created once and only hidden afterwards, so its colours and sides last the run.
    m_fillDialog = new FillTileDialog(m_prompter, windowIcon(), this);

    buildControls();
    m_toolActions = std::make_unique<ToolActions>(*m_canvas, m_prompter, *m_fillDialog,
                                                  m_textFont, caption());
    connect(m_palette, &TilePalette::toolPicked, this,
            [this](int toolIndex, const QImage &cell) { m_toolActions->applyTool(toolIndex, cell); });

    QStringList families = QFontDatabase::families();
    for (UiStyle::Face face : {UiStyle::Gothic, UiStyle::PGothic, UiStyle::Mincho})
        families.append(UiStyle::family(face));
    m_settings->fillFontList(families);

    m_palette->loadSheets(m_folders.programFolder());

    layOutPalette();

    m_filePanel->move(0, 0);
    m_settings->move(416, 64);

    // The grid is laid over a 1024 x 768 canvas; the picture itself is only
    // allocated once the size rule gives the map its real size.
    const QSize startOuter(1024, 768);
    m_canvas->setGeometry(QRect(QPoint(0, 0), startOuter));
    m_canvas->layGrid(startOuter - QSize(2 * MapCanvas::Frame, 2 * MapCanvas::Frame));
    m_settings->columnsBox()->setText(QStringLiteral("12"));
    m_settings->rowsBox()->setText(QStringLiteral("10"));

    m_filePanel->attach({m_prompter, *m_canvas, *m_settings->columnsBox(),
                         *m_settings->rowsBox(), m_folders.resolveMapsFolder()});

    m_canvas->setFocus();
    m_bannerShown = m_commandLine == QLatin1String("keru");

    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        move(available.center() - QPoint(ClientWidth / 2, ClientHeight / 2));
    }
    qApp->installEventFilter(this);
    // Told once the window is up, so the message stands over the empty sheet.
    QTimer::singleShot(0, this, &MainWindow::reportSheetProblems);
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(this);
}

QString MainWindow::caption()
{
    return QStringLiteral("♪ソモラ[Tovaki♪ラピコ]");
}

QString MainWindow::versionText(int major, int minor)
{
    return QStringLiteral("Ver. %1.%2     ").arg(major).arg(minor, 2, 10, QLatin1Char('0'));
}

QString MainWindow::homePageAddress()
{
    return QStringLiteral(SOMORA_HOME_PAGE);
}

QWidget *MainWindow::paletteStrip() const
{
    return m_palette;
}

void MainWindow::buildControls()
{
    for (const ToolbarEntry &e : toolbarEntries)
        m_toolbar.add(e.index, e.position, QString::fromUtf8(e.tooltip));

    // Created back to front: later siblings lie in front.
    m_canvasViewport = plainBox(this, QRect(232, 88, 441, 369),
                                UiStyle::colour(UiStyle::FormBackground));
    m_canvasViewport->setMouseTracking(true);
    m_canvasViewport->installEventFilter(this);
    m_shadow = plainBox(m_canvasViewport, QRect(8, 16, 73, 97), UiStyle::colour(UiStyle::Shadow));
    m_canvas = new MapCanvas(m_canvasViewport);
    m_canvas->setGeometry(120, 88, 1032, 521);
    connect(m_canvas, &MapCanvas::pointerMoved, this, &MainWindow::hideHighlight);
    connect(m_canvas, &MapCanvas::doubleClicked, this, [this] { m_palette->stampSelectedTile(); });

    m_paletteViewport = plainBox(this, QRect(8, 72, 201, 353),
                                 UiStyle::colour(UiStyle::PaletteBackground));
    m_palette = new TilePalette(m_canvas, m_paletteViewport);
    m_palette->setGeometry(0, 80, 192, 900);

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
        m_palette->nextPage();
        reportSheetProblems();
    });
    m_paletteBar = new QScrollBar(Qt::Vertical, this);
    m_paletteBar->setGeometry(216, 120, 24, 305);
    m_paletteBar->setRange(0, 17);
    m_paletteBar->setSingleStep(1);
    m_paletteBar->setPageStep(1);
    m_paletteBar->setFocusPolicy(Qt::NoFocus);
    connect(m_paletteBar, &QScrollBar::valueChanged, this, &MainWindow::paletteScrolled);

    m_filePanel = new FilePanel(this);
    m_filePanel->setGeometry(696, 96, 305, 337);
    m_settings = new SettingsPanel(this);
    m_settings->setGeometry(696, 304, 281, 353);
    for (SidePanel *panel : {static_cast<SidePanel *>(m_filePanel),
                             static_cast<SidePanel *>(m_settings)}) {
        connect(panel, &SidePanel::buttonClicked, this, &MainWindow::command);
        connect(panel, &SidePanel::buttonHovered, this, &MainWindow::buttonHovered);
        connect(panel, &SidePanel::surfaceHovered, this, &MainWindow::hideHighlight);
    }
    connect(m_settings->columnsBox(), &QLineEdit::textChanged, this, &MainWindow::applyMapSize);
    connect(m_settings->rowsBox(), &QLineEdit::textChanged, this, &MainWindow::applyMapSize);
    connect(m_settings, &SettingsPanel::fontChosen, this,
            [this](const QString &family) { m_textFont.setFamily(family); });

    // Moves over these controls leave the toolbar's highlight as it is, and
    // a move over a panel must not reach the window, which would hide the
    // panel's own highlight again.
    for (QWidget *control : {static_cast<QWidget *>(m_pageButton),
                             static_cast<QWidget *>(m_paletteBar),
                             static_cast<QWidget *>(m_vertical),
                             static_cast<QWidget *>(m_horizontal),
                             static_cast<QWidget *>(m_filePanel),
                             static_cast<QWidget *>(m_settings)})
        control->setAttribute(Qt::WA_NoMousePropagation);

    loadToolbarPictures();
}

void MainWindow::loadToolbarPictures()
{
    const auto pictures = PictureFile::load(m_folders.programFolder() + QStringLiteral("/toolbar.bmp"));
    const QPixmap strip = pictures ? QPixmap::fromImage(*pictures) : QPixmap();
    m_toolbar.setPictures(strip, pictureSlots);
    m_filePanel->setButtonPictures(strip, pictureSlots);
    m_settings->setButtonPictures(strip, pictureSlots);
}

void MainWindow::layOutPalette()
{
    m_palette->setGeometry(0, 0, 192, 896);

    const int bottomTop = ClientHeight - ButtonStrip::ButtonSize - 8;
    for (int index : {6, 13, 5, 12})
        m_toolbar.moveButton(index, QPoint(m_toolbar.button(index)->rect.left(), bottomTop));

    const int viewportWidth = m_palette->width() + m_paletteBar->width();
    const int paletteTop = m_paletteViewport->y();
    const int viewportHeight = 32 * int(NumberRules::roundHalfEven(
        double(m_toolbar.button(5)->rect.top() - paletteTop) / 32 - 0.5));
    m_paletteViewport->resize(viewportWidth, viewportHeight);
    const int barLeft = m_paletteViewport->x() + viewportWidth - m_paletteBar->width();
    m_pageButton->move(barLeft, paletteTop);
    m_paletteBar->setGeometry(barLeft, paletteTop + m_pageButton->height(),
                              m_paletteBar->width(), viewportHeight - m_pageButton->height());
    m_paletteBar->setMaximum(int(NumberRules::roundHalfEven(
        double(m_palette->height() - viewportHeight) / 32)));
}

void MainWindow::applyMapSize()
{
    const auto cells = SizeRule::cells(m_settings->columnsBox()->text(),
                                       m_settings->rowsBox()->text());
    if (!cells)
        return;
    const QSize outer = SizeRule::outerSize(*cells);
    m_canvas->setOuterSize(outer);
    m_shadow->resize(outer);
    m_settings->sizeLabel()->setText(
        QStringLiteral(" ( %1 x %2 )").arg(outer.width()).arg(outer.height()));
    m_canvas->setCursorTop(0);
    m_canvas->setCursorLeft(0);
    m_scroller->refit();
}

void MainWindow::newMap()
{
    Prompter::Message question;
    question.text = QStringLiteral("現在の編集を破棄しますか？");
    question.title = QStringLiteral("新規作成");
    question.buttons = Prompter::Buttons::YesNo;
    question.icon = Prompter::Icon::Warning;
    question.defaultButton = 1;
    if (m_prompter.message(question) != Prompter::Yes)
        return;
    m_canvas->clearToWhite();
}

void MainWindow::keyDown(int keyCode, int shiftState)
{
    if (m_filePanel->isVisible() || m_settings->isVisible())
        return;
    switch (keyCode) {
    case VirtualKeys::Enter: {
        const QPoint tile = m_palette->selectedTile();
        m_palette->pickTile(32 * tile.x() + 1, 32 * tile.y() + 1);
        break;
    }
    case VirtualKeys::Space:
        if (shiftState == 0)
            m_palette->selectNextTile();
        else
            m_palette->selectPreviousTile();
        break;
    case VirtualKeys::PageUp:
        m_palette->selectPreviousTile();
        break;
    case VirtualKeys::PageDown:
        m_palette->selectNextTile();
        break;
    case VirtualKeys::Left:
    case VirtualKeys::Up:
    case VirtualKeys::Right:
    case VirtualKeys::Down:
        m_canvas->moveCursorByKey(keyCode);
        break;
    case VirtualKeys::Delete:
        m_canvas->clearCursorCell();
        break;
    default:
        break;
    }
}

void MainWindow::command(int index)
{
    hideHighlight();
    switch (index) {
    case 0:
        m_settings->show();
        break;
    case 1:
        m_launcher.openWithDefault(m_folders.programFolder() + QStringLiteral("/map.htm"));
        break;
    case 2:
        m_launcher.openWithDefault(homePageAddress());
        break;
    case 3:
        ClipboardExport::copy(m_canvas->mapImage());
        break;
    case 7:
        m_canvas->undo();
        break;
    case 9:
    case 10:
        m_filePanel->showFilePanel(index);
        break;
    case 11:
        newMap();
        break;
    case 12:
        PaintExport(m_prompter, m_launcher, m_folders.desktopFolder(), caption())
            .exportToPaint(m_canvas->mapImage());
        break;
    case 20:
        m_filePanel->hide();
        m_canvas->setFocus();
        break;
    case 21:
        m_settings->hide();
        m_canvas->setFocus();
        break;
    default:
        break;
    }
}

void MainWindow::reportSheetProblems()
{
    const QString problems = m_palette->takeSheetProblems();
    if (problems.isEmpty())
        return;
    Prompter::Message message;
    message.text = problems;
    message.title = caption();
    message.icon = Prompter::Icon::Warning;
    m_prompter.message(message);
}

void MainWindow::paletteScrolled(int value)
{
    m_palette->move(m_palette->x(), -32 * value);
    m_canvas->setFocus();
}

bool MainWindow::highlightShown(int mask) const
{
    switch (mask) {
    case 0: return m_toolbar.highlightVisible();
    case 1: return m_settings->buttons().highlightVisible();
    case 2: return m_filePanel->buttons().highlightVisible();
    default: return false;
    }
}

void MainWindow::buttonHovered(int index)
{
    m_hoverMask = 0;
    if (index == 21)
        m_hoverMask = 1;
    if (index == 20)
        m_hoverMask = 2;
    switch (m_hoverMask) {
    case 0: update(m_toolbar.showHighlight(index)); break;
    case 1: m_settings->showHighlight(index); break;
    case 2: m_filePanel->showHighlight(index); break;
    }
}

void MainWindow::hideHighlight()
{
    switch (m_hoverMask) {
    case 0: update(m_toolbar.hideHighlight()); break;
    case 1: m_settings->hideHighlight(); break;
    case 2: m_filePanel->hideHighlight(); break;
    }
}

void MainWindow::wheelTurned(int delta, QPoint globalPosition)
{
    const QRect outer = frameGeometry();
    const QPoint relative = globalPosition - outer.topLeft();
    QScrollBar *bar = m_horizontal;
    switch (WheelRule::choose(relative, m_canvasViewport->x(), outer.height())) {
    case WheelRule::Bar::Palette: bar = m_paletteBar; break;
    case WheelRule::Bar::CanvasVertical: bar = m_vertical; break;
    case WheelRule::Bar::CanvasHorizontal: bar = m_horizontal; break;
    }
    if (bar->isEnabled())
        bar->setValue(WheelRule::nextValue(bar->value(), delta, bar->maximum()));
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
    m_toolbar.paintButtons(p, dirty);
    if (m_bannerShown && dirty.intersects(Banner)) {
        p.setFont(UiStyle::font(UiStyle::PGothic, 9, true));
        p.setPen(UiStyle::colour(UiStyle::BannerText));
        p.drawText(Banner, Qt::AlignHCenter | Qt::AlignTop,
                   QStringLiteral("[ ♪ケルノに置く文字画像を作成 ]"));
    }
    m_toolbar.paintHighlight(p);
}

void MainWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressedButton = m_toolbar.indexAt(event->position().toPoint());
    QWidget::mousePressEvent(event);
}

void MainWindow::mouseReleaseEvent(QMouseEvent *event)
{
    const int index = m_toolbar.indexAt(event->position().toPoint());
    const bool click = event->button() == Qt::LeftButton && index >= 0 && index == m_pressedButton;
    m_pressedButton = -1;
    if (click)
        command(index);
    QWidget::mouseReleaseEvent(event);
}

void MainWindow::mouseMoveEvent(QMouseEvent *event)
{
    const int index = m_toolbar.indexAt(event->position().toPoint());
    if (index >= 0)
        buttonHovered(index);
    else
        hideHighlight();
    QWidget::mouseMoveEvent(event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    qApp->removeEventFilter(this);
    if (!m_hook->uninstall()) {
        Prompter::Message failure;
        failure.text = QStringLiteral("エラー：サブクラス化を解除できませんでした");
        failure.title = QStringLiteral("Windows");
        failure.icon = Prompter::Icon::Critical;
        m_prompter.message(failure);
    }
    event->accept();
}

bool MainWindow::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const ButtonStrip::Button *b = m_toolbar.button(m_toolbar.indexAt(help->pos()));
        if (b)
            QToolTip::showText(help->globalPos(), b->tooltip, this, b->rect);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        // Key preview: every key pressed anywhere in the window, once, before
        // the control with the focus sees it; the key is never consumed.
        const QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : this;
        if (widget == target && widget->window() == this) {
            auto *key = static_cast<QKeyEvent *>(event);
            keyDown(VirtualKeys::fromQt(key->key()), VirtualKeys::shiftState(key->modifiers()));
        }
    } else if (event->type() == QEvent::MouseMove && watched == m_canvasViewport) {
        hideHighlight();
    }
    return false;
}
