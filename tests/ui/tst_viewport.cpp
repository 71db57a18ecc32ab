// The palette strip's and the canvas's viewports: whole cells of the palette, the canvas centred or scrolled by whole cells, the shadow following.
#include "model/map/mapdocument.h"
#include "ui/canvasscroller.h"
#include "ui/mainwindowlayout.h"
#include "ui/map/mapcanvas.h"
#include "ui/palettescroller.h"

#include <QScrollBar>
#include <QTest>

namespace {

// The canvas in its viewport with the shadow behind it and the two bars,
// laid out as on the main window, on a map of its own.
struct Viewport
{
    // The map is set to 12 x 10 before its resized signal is wired to refit. The explicit refit
    // call below is therefore what first places the canvas, and every later setSize reaches refit
    // through the connection.
    Viewport()
    {
        window.resize(MainWindowLayout::Client);
        viewport->setGeometry(MainWindowLayout::CanvasViewport);
        setSize(12, 10);
        QObject::connect(&document, &MapDocument::resized, &scroller, &CanvasScroller::refit);
        scroller.refit(document.cells());
        window.show();
    }
    // Resizes through an edit unit opened for the ResizeMap action, as any other map edit is made.
    // The refit tests rely on this reaching refit through the resized connection.
    void setSize(int columns, int rows)
    {
        EditUnit unit = document.beginEdit(EditAction::ResizeMap);
        unit.resize(QSize(columns, rows));
    }

    MapDocument document;
    QWidget window;
    // Members are built in declaration order, so the document exists before the canvas that takes
    // it, and the viewport exists before its children.
    QWidget *viewport = new QWidget(&window);
    // Created before the canvas as its sibling under the viewport, so Qt stacks it beneath the
    // canvas. Only its offset edge shows behind the canvas.
    QWidget *shadow = new QWidget(viewport);
    MapCanvas *canvas = new MapCanvas(document, viewport);
    QScrollBar *vertical = new QScrollBar(Qt::Vertical, &window);
    QScrollBar *horizontal = new QScrollBar(Qt::Horizontal, &window);
    // Declared last, so every widget pointer handed to the scroller is already built.
    CanvasScroller scroller{viewport, canvas, shadow, vertical, horizontal};
};

} // namespace

class TestViewport : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives the palette viewport's top and the top of the bottom row, and expects a
    // height in whole multiples of 32. For example, 460 − 72 leaves 388 pixels and 384 is
    // expected. No room must give 0 rather than a negative height.
    void paletteViewportHeight_data()
    {
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("bottomRowTop");
        QTest::addColumn<int>("height");
        QTest::newRow("the window's own") << 72 << 460 << 384;
        QTest::newRow("a part cell is dropped") << 0 << 383 << 352;
        QTest::newRow("whole cells, odd count: one lost") << 0 << 352 << 320;
        QTest::newRow("whole cells, even count: all kept") << 0 << 384 << 384;
        QTest::newRow("no room") << 100 << 100 << 0;
    }

    void paletteViewportHeight()
    {
        QFETCH(int, top);
        QFETCH(int, bottomRowTop);
        QFETCH(int, height);
        QCOMPARE(PaletteScroller::viewportHeight(top, bottomRowTop), height);
    }

    // The expected maxima are (strip − viewport) / 32, with a half cell going to the even
    // neighbour. 896 − 384 = 512 gives 16. 896 − 368 = 528 is 16.5 and gives 16. 896 − 336 = 560
    // is 17.5 and gives 18.
    void paletteBarMaximum_data()
    {
        QTest::addColumn<int>("stripHeight");
        QTest::addColumn<int>("viewportHeight");
        QTest::addColumn<int>("maximum");
        QTest::newRow("the window's own") << 896 << 384 << 16;
        QTest::newRow("one cell less room") << 896 << 352 << 17;
        QTest::newRow("half a cell to the even below") << 896 << 368 << 16;
        QTest::newRow("half a cell to the even above") << 896 << 336 << 18;
        QTest::newRow("the whole strip shows") << 896 << 896 << 0;
    }

    void paletteBarMaximum()
    {
        QFETCH(int, stripHeight);
        QFETCH(int, viewportHeight);
        QFETCH(int, maximum);
        QCOMPARE(PaletteScroller::barMaximum(stripHeight, viewportHeight), maximum);
    }

    // Ties the layout constants to the rule in four ways. The viewport's height is what
    // viewportHeight yields from its top down to the top of CompanionPrint's row. The 24-pixel
    // page button sits flush in the viewport's top right corner. The bar fills that column from
    // just below the button to the viewport's bottom.
    void theWindowsPaletteIsWholeCells()
    {
        using namespace MainWindowLayout;
        QCOMPARE(PaletteViewport.height(),
                 PaletteScroller::viewportHeight(PaletteViewport.top(),
                                                 CommandTable::row(Command::CompanionPrint)->at.y()));
        QCOMPARE(PageButton.topLeft(), QPoint(PaletteViewport.right() + 1 - 24, PaletteViewport.top()));
        QCOMPARE(PaletteBar.top(), PageButton.bottom() + 1);
        QCOMPARE(PaletteBar.bottom(), PaletteViewport.bottom());
    }

    // Canvases are 32 pixels per cell plus 2, set in a 441 x 369 viewport. A canvas that fits is
    // centred with the half pixel dropped: 12 x 10 gives 386 x 322, (441 − 386) / 2 = 27.5 → 27
    // and (369 − 322) / 2 = 23.5 → 23. A scrolling axis sits at 0, and its maximum is columns − 12
    // or rows − 10 in these rows.
    void refit_data()
    {
        QTest::addColumn<QSize>("cells");
        QTest::addColumn<QPoint>("canvasPos");
        QTest::addColumn<int>("verticalMax");   // -1: bar hidden
        QTest::addColumn<int>("horizontalMax"); // -1: bar hidden
        QTest::newRow("12 x 10 centred") << QSize(12, 10) << QPoint(27, 23) << -1 << -1;
        QTest::newRow("13 columns fit") << QSize(13, 10) << QPoint(11, 23) << -1 << -1;
        QTest::newRow("14 columns scroll") << QSize(14, 10) << QPoint(0, 23) << -1 << 2;
        QTest::newRow("11 rows fit") << QSize(12, 11) << QPoint(27, 7) << -1 << -1;
        QTest::newRow("12 rows scroll") << QSize(12, 12) << QPoint(27, 0) << 2 << -1;
        QTest::newRow("32 x 24") << QSize(32, 24) << QPoint(0, 0) << 14 << 20;
    }

    void refit()
    {
        // A fresh Viewport for each row, so each size starts from the 12 x 10 map with its bars at
        // zero.
        Viewport v;
        QFETCH(QSize, cells);
        QFETCH(QPoint, canvasPos);
        QFETCH(int, verticalMax);
        QFETCH(int, horizontalMax);
        v.setSize(cells.width(), cells.height());
        QCOMPARE(v.document.cells(), cells);
        MapCanvas *canvas = v.canvas;
        QCOMPARE(canvas->size(), QSize(32 * cells.width() + 2, 32 * cells.height() + 2));
        QCOMPARE(canvas->pos(), canvasPos);
        // The shadow keeps the canvas's size and sits 4 pixels right of it and 4 below.
        QCOMPARE(v.shadow->geometry(), QRect(canvasPos + QPoint(4, 4), canvas->size()));
        QCOMPARE(v.vertical->isVisible(), verticalMax >= 0);
        QCOMPARE(v.horizontal->isVisible(), horizontalMax >= 0);
        if (verticalMax >= 0) {
            QCOMPARE(v.vertical->maximum(), verticalMax);
            QCOMPARE(v.vertical->value(), 0);
        }
        if (horizontalMax >= 0) {
            QCOMPARE(v.horizontal->maximum(), horizontalMax);
            QCOMPARE(v.horizontal->value(), 0);
        }
    }

    void scrolledToTheMaximum()
    {
        Viewport v;
        v.setSize(32, 24);
        v.vertical->setValue(14);
        v.horizontal->setValue(20);
        MapCanvas *canvas = v.canvas;
        // At the maxima the canvas has moved by whole cells: 20 × 32 = 640 and 14 × 32 = 448.
        QCOMPARE(canvas->pos(), QPoint(-640, -448));
        // The shadow keeps its 4-pixel offset while the canvas scrolls.
        QCOMPARE(v.shadow->pos(), QPoint(-636, -444));
        // The far edges stand 55 and 47 pixels inside the 441 x 369 viewport at the maximum.
        QCOMPARE(canvas->geometry().bottomRight(), QPoint(385, 321));
    }

    void refitBringsAShownBarBackToZero()
    {
        Viewport v;
        v.setSize(32, 24);
        v.vertical->setValue(5);
        // The same size again still resets: through the maximum and back.
        v.setSize(32, 24);
        QCOMPARE(v.vertical->value(), 0);
        // With the bar back at 0 the canvas is at the top again, and the shadow sits 4 below it.
        QCOMPARE(v.canvas->y(), 0);
        QCOMPARE(v.shadow->y(), 4);
    }
};

QTEST_MAIN(TestViewport)
#include "tst_viewport.moc"
