// The map's part of the main window: the canvas and the tile palette in their viewports, with their scroll bars and the page button.
#include "ui/maparea.h"

#include "core/sheetfiles.h"
#include "core/uistyle.h"
#include "editor/mapeditor.h"
#include "ui/canvasscroller.h"
#include "ui/mainwindowlayout.h"
#include "ui/map/mapcanvas.h"
#include "ui/map/tilepalette.h"
#include "ui/palettescroller.h"
#include "ui/wheelrouter.h"

#include <QPushButton>
#include <QScrollBar>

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

MapArea::MapArea(MapEditor &editor, QWidget *window)
    : QObject(window)
{
    const MapDocument &document = editor.document();
    // Created back to front: later siblings lie in front.
    m_canvasViewport = plainBox(window, Layout::CanvasViewport,
                                UiStyle::colour(UiStyle::FormBackground),
                                QStringLiteral("canvasViewport"));
    QWidget *shadow = plainBox(m_canvasViewport, QRect(), UiStyle::colour(UiStyle::Shadow),
                               QStringLiteral("shadow"));
    m_canvas = new MapCanvas(document, m_canvasViewport);
    m_canvas->setObjectName(QStringLiteral("canvas"));
    m_canvas->setAccessibleName(QStringLiteral("地図"));
    m_canvas->layGrid(Layout::GridExtent - QSize(2 * MapCanvas::Frame, 2 * MapCanvas::Frame));
    connect(m_canvas, &MapCanvas::pressed, &editor, &MapEditor::moveCursorToPoint);
    connect(m_canvas, &MapCanvas::doubleClicked, &editor, &MapEditor::stampSelectedTile);

    QWidget *paletteViewport = plainBox(window, Layout::PaletteViewport,
                                        UiStyle::colour(UiStyle::PaletteBackground),
                                        QStringLiteral("paletteViewport"));
    auto *palette = new TilePalette(editor.selection(), paletteViewport);
    palette->setObjectName(QStringLiteral("palette"));
    palette->setAccessibleName(QStringLiteral("タイル"));
    palette->setTileIndex(editor.folders().programFolder() + u'/' + SheetFiles::manual());
    palette->setGeometry(0, 0, TilePalette::StripWidth, TilePalette::StripHeight);
    connect(palette, &TilePalette::tilePicked, &editor, &MapEditor::pickTile);
    connect(palette, &TilePalette::toolPicked, &editor, &MapEditor::pickTool);

    QScrollBar *vertical = scrollBar(window, Qt::Vertical, Layout::VerticalBar,
                                     QStringLiteral("verticalBar"));
    QScrollBar *horizontal = scrollBar(window, Qt::Horizontal, Layout::HorizontalBar,
                                       QStringLiteral("horizontalBar"));
    vertical->hide();
    horizontal->hide();
    auto *scroller = new CanvasScroller(m_canvasViewport, m_canvas, shadow, vertical, horizontal,
                                        this);
    connect(&document, &MapDocument::resized, scroller, &CanvasScroller::refit);
    connect(&editor, &MapEditor::cursorStepped, scroller, &CanvasScroller::bringIntoView);
    scroller->refit(document.cells());

    auto *pageButton = new QPushButton(QStringLiteral("≫"), window);
    pageButton->setObjectName(QStringLiteral("pageButton"));
    pageButton->setGeometry(Layout::PageButton);
    pageButton->setFont(UiStyle::font(UiStyle::Gothic, 9, true));
    pageButton->setFocusPolicy(Qt::NoFocus);
    connect(pageButton, &QPushButton::clicked, this, [this, &editor] {
        editor.nextPage();
        m_canvas->setFocus();
    });
    QScrollBar *paletteBar = scrollBar(window, Qt::Vertical, Layout::PaletteBar,
                                       QStringLiteral("paletteBar"));
    paletteBar->setFocusPolicy(Qt::NoFocus);
    auto *paletteScroller = new PaletteScroller(paletteViewport, palette, paletteBar, this);
    connect(&editor, &MapEditor::tileStepped, paletteScroller, &PaletteScroller::bringIntoView);
    m_wheel = std::make_unique<WheelRouter>(window, m_canvasViewport, paletteBar, vertical,
                                            horizontal);
    connect(paletteScroller, &PaletteScroller::scrolled, m_canvas,
            qOverload<>(&QWidget::setFocus));
    m_controls = {pageButton, paletteBar, vertical, horizontal};
}

MapArea::~MapArea() = default;
