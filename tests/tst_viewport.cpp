// Fitting the palette viewport, centring and scrolling the canvas, and which bar the wheel moves.
#include "app/palettescroller.h"
#include "app/settingspanel.h"
#include "core/wheelrule.h"
#include "map/mapcanvas.h"
#include "map/mapdocument.h"
#include "map/tilepalette.h"
#include "windowfixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

class TestViewport : public QObject
{
    Q_OBJECT

    std::unique_ptr<WindowFixture> f;

    // Dereferences the fixture twice to reach the window, so it is only valid between init and
    // cleanup.
    MainWindow &window() const { return **f; }

    // Types the size into the settings panel's two boxes. The refit test checks the document and
    // canvas right after this, so a text change alone must be enough to refit.
    void setSize(int columns, int rows)
    {
        window().settingsPanel()->columnsBox()->setText(QString::number(columns));
        window().settingsPanel()->rowsBox()->setText(QString::number(rows));
    }

    // A wheel turn with the pointer at a point given from the window's outer
    // corner, as the window's message hook receives it.
    void turn(QPoint fromOuterCorner, int delta, Qt::Orientation orientation = Qt::Vertical)
    {
        // By the frame check in init, the frame is 2 pixels on each side, so the client area
        // starts at (2, 2) from the outer corner.
        const QPoint global = window().frameGeometry().topLeft() + fromOuterCorner;
        // A negative delta is the turn that raises bar values in these tests: one -120 notch moves
        // a bar by 5.
        const QPoint angle = orientation == Qt::Vertical ? QPoint(0, delta) : QPoint(delta, 0);
        QWheelEvent wheel(window().mapFromGlobal(global), global, QPoint(), angle,
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // Sent straight to the window rather than through the platform, so the chosen bar depends
        // only on the positions worked out here.
        QApplication::sendEvent(&window(), &wheel);
    }

private slots:
    void init()
    {
        // Each test gets a fresh window, and cleanup destroys it, so sizes and scroll values never
        // carry over between tests.
        f = std::make_unique<WindowFixture>();
        QVERIFY(f->show());
        // The wheel rows below count on the test platform's two-pixel frame
        // round the 730 x 516 client area.
        QCOMPARE(window().frameGeometry().size(), QSize(734, 520));
    }
    void cleanup() { f.reset(); }

    void paletteViewportHeight_data()
    {
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("bottomRowTop");
        QTest::addColumn<int>("height");
        // Every expected height is a whole multiple of 32: 384, 352 and 320 are 12, 11 and 10
        // cells.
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

    void paletteBarMaximum_data()
    {
        QTest::addColumn<int>("stripHeight");
        QTest::addColumn<int>("viewportHeight");
        QTest::addColumn<int>("maximum");
        // The rows match the strip's hidden part counted in 32-pixel cells: (896 - 384) / 32 = 16
        // and (896 - 352) / 32 = 17. A half cell rounds to the even count, so 528 / 32 = 16.5
        // gives 16 and 560 / 32 = 17.5 gives 18.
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

    void paletteFitsAboveTheBottomRow()
    {
        // The page button and the bar share the viewport's right 24 pixels. The button spans y 72
        // to 121 and the bar runs from 121 to 456, the viewport's bottom edge, while the 192-pixel
        // strip sits to their left.
        QCOMPARE(window().paletteViewport()->geometry(), QRect(8, 72, 216, 384));
        QCOMPARE(window().pageButton()->geometry(), QRect(200, 72, 24, 49));
        QCOMPARE(window().paletteBar()->geometry(), QRect(200, 121, 24, 335));
        // Matches the first barMaximum row: the 896-pixel strip in the 384-pixel viewport.
        QCOMPARE(window().paletteBar()->maximum(), 16);
        QCOMPARE(window().tilePalette()->geometry(), QRect(0, 0, 192, 896));
    }

    void refit_data()
    {
        QTest::addColumn<QSize>("cells");
        QTest::addColumn<QPoint>("canvasPos");
        QTest::addColumn<int>("verticalMax");   // -1: bar hidden
        QTest::addColumn<int>("horizontalMax"); // -1: bar hidden
        // The canvas is 32 pixels per cell plus 2. Centring halves the free room and drops the
        // half pixel: (441 - 386) / 2 = 27.5 gives 27, and (369 - 322) / 2 = 23.5 gives 23. At 13
        // columns (418 pixels) the canvas still fits in 441, but at 14 (450) it does not. In every
        // scrolling row the maximum is the column count less 12 or the row count less 10.
        QTest::newRow("12 x 10 centred") << QSize(12, 10) << QPoint(27, 23) << -1 << -1;
        QTest::newRow("13 columns fit") << QSize(13, 10) << QPoint(11, 23) << -1 << -1;
        QTest::newRow("14 columns scroll") << QSize(14, 10) << QPoint(0, 23) << -1 << 2;
        QTest::newRow("11 rows fit") << QSize(12, 11) << QPoint(27, 7) << -1 << -1;
        QTest::newRow("12 rows scroll") << QSize(12, 12) << QPoint(27, 0) << 2 << -1;
        QTest::newRow("32 x 24") << QSize(32, 24) << QPoint(0, 0) << 14 << 20;
    }
    void refit()
    {
        QFETCH(QSize, cells);
        QFETCH(QPoint, canvasPos);
        QFETCH(int, verticalMax);
        QFETCH(int, horizontalMax);
        setSize(cells.width(), cells.height());
        QCOMPARE(window().document().cells(), cells);
        MapCanvas *canvas = window().canvas();
        QCOMPARE(canvas->size(), QSize(32 * cells.width() + 2, 32 * cells.height() + 2));
        QCOMPARE(canvas->pos(), canvasPos);
        // The shadow has the canvas size and is offset by 4 in both directions.
        QCOMPARE(window().shadow()->geometry(), QRect(canvasPos + QPoint(4, 4), canvas->size()));
        QCOMPARE(window().verticalBar()->isVisible(), verticalMax >= 0);
        QCOMPARE(window().horizontalBar()->isVisible(), horizontalMax >= 0);
        if (verticalMax >= 0) {
            QCOMPARE(window().verticalBar()->maximum(), verticalMax);
            QCOMPARE(window().verticalBar()->value(), 0);
        }
        if (horizontalMax >= 0) {
            QCOMPARE(window().horizontalBar()->maximum(), horizontalMax);
            QCOMPARE(window().horizontalBar()->value(), 0);
        }
    }

    void scrolledToTheMaximum()
    {
        setSize(32, 24);
        window().verticalBar()->setValue(14);
        window().horizontalBar()->setValue(20);
        MapCanvas *canvas = window().canvas();
        // One bar step is one 32-pixel cell: 20 * 32 = 640 and 14 * 32 = 448.
        QCOMPARE(canvas->pos(), QPoint(-640, -448));
        QCOMPARE(window().shadow()->pos(), QPoint(-636, -444));
        // The far edges stand 55 and 47 pixels inside the 441 x 369 viewport at the maximum.
        QCOMPARE(canvas->geometry().bottomRight(), QPoint(385, 321));
    }

    void refitBringsAShownBarBackToZero()
    {
        setSize(32, 24);
        window().verticalBar()->setValue(5);
        // The same size again still resets: through the maximum and back.
        window().settingsPanel()->rowsBox()->clear();
        // Clearing the rows box leaves the bar where it was, so an empty box does not refit.
        QCOMPARE(window().verticalBar()->value(), 5);
        // Entering 24 again refits, which puts the canvas back at the top with the shadow 4 below
        // it.
        window().settingsPanel()->rowsBox()->setText(QStringLiteral("24"));
        QCOMPARE(window().verticalBar()->value(), 0);
        QCOMPARE(window().canvas()->y(), 0);
        QCOMPARE(window().shadow()->y(), 4);
    }

    void wheelChoosesTheBar_data()
    {
        // From the window's outer top-left corner; the outer height is 520, so
        // the lowest fifth starts at y = 416.
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<WheelRule::Bar>("bar");
        // A pointer left of x 232 goes to the palette even in the lowest fifth, as the bottom-row
        // case at y 466 shows. The point x 232 itself already belongs to the canvas.
        QTest::newRow("left of the viewport, top") << QPoint(100, 100) << WheelRule::Bar::Palette;
        QTest::newRow("left of the viewport, bottom row")
            << QPoint(150, 466) << WheelRule::Bar::Palette;
        QTest::newRow("viewport edge itself") << QPoint(232, 100) << WheelRule::Bar::CanvasVertical;
        QTest::newRow("upper canvas area") << QPoint(400, 300) << WheelRule::Bar::CanvasVertical;
        QTest::newRow("just above the lowest fifth")
            << QPoint(400, 415) << WheelRule::Bar::CanvasVertical;
        // The boundary is inclusive: y 415 still scrolls vertically, and y 416 scrolls
        // horizontally.
        QTest::newRow("lowest fifth") << QPoint(400, 416) << WheelRule::Bar::CanvasHorizontal;
        QTest::newRow("deep in the lowest fifth")
            << QPoint(500, 476) << WheelRule::Bar::CanvasHorizontal;
    }
    void wheelChoosesTheBar()
    {
        QFETCH(QPoint, pointer);
        QFETCH(WheelRule::Bar, bar);
        // The pure rule is checked first with the window's edge and outer height. The same pointer
        // then drives the live window.
        QCOMPARE(WheelRule::choose(pointer, 232, 520), bar);

        setSize(32, 24);
        const QList<QPair<WheelRule::Bar, QScrollBar *>> bars = {
            {WheelRule::Bar::Palette, window().paletteBar()},
            {WheelRule::Bar::CanvasVertical, window().verticalBar()},
            {WheelRule::Bar::CanvasHorizontal, window().horizontalBar()}};
        // All bars start at 7, so one notch (7 to 12) stays below every maximum: 16 for the
        // palette, and 14 and 20 for the canvas at 32 x 24. Any stray move would then show.
        for (const auto &b : bars)
            b.second->setValue(7);
        turn(pointer, -120);
        for (const auto &b : bars)
            QCOMPARE(b.second->value(), b.first == bar ? 12 : 7);
    }

    void wheelStepsAndClamps()
    {
        // One notch is 5 steps, clamped into the range from 0 to the maximum: 3 - 5 gives 0 and 12
        // + 5 gives 14. A zero delta or a zero maximum changes nothing.
        QCOMPARE(WheelRule::nextValue(3, 120, 14), 0);
        QCOMPARE(WheelRule::nextValue(12, -120, 14), 14);
        QCOMPARE(WheelRule::nextValue(7, 0, 14), 7);
        QCOMPARE(WheelRule::nextValue(0, -120, 0), 0);

        setSize(32, 24);
        QScrollBar *vertical = window().verticalBar();
        turn(QPoint(400, 100), 120);
        QCOMPARE(vertical->value(), 0);
        // Two notches in one event still move only 5, so the step does not grow with the size of
        // the delta.
        turn(QPoint(400, 100), -240);
        QCOMPARE(vertical->value(), 5);
        QCOMPARE(window().canvas()->y(), -160);
        // Even a delta of -1 must move the bar at least 4, for the next notch to reach the 14
        // clamp from 5.
        turn(QPoint(400, 100), -1);
        turn(QPoint(400, 100), -120);
        QCOMPARE(vertical->value(), 14);
        turn(QPoint(400, 100), 120);
        // From the clamp, one notch back moves a full 5, to 9.
        QCOMPARE(vertical->value(), 9);
    }

    void sidewaysTurnsLeaveTheBarsAlone_data()
    {
        QTest::addColumn<QPoint>("pointer");
        QTest::newRow("over the palette") << QPoint(100, 200);
        QTest::newRow("over the upper canvas") << QPoint(400, 100);
        QTest::newRow("over the lowest fifth") << QPoint(400, 470);
    }
    void sidewaysTurnsLeaveTheBarsAlone()
    {
        QFETCH(QPoint, pointer);
        setSize(32, 24);
        const QList<QScrollBar *> bars = {window().paletteBar(), window().verticalBar(),
                                          window().horizontalBar()};
        for (QScrollBar *bar : bars)
            bar->setValue(7);
        // The three turns add up to -120, so a bar that reacted to sideways turns would end away
        // from 7. The lowest fifth is included because vertical turns there move the horizontal
        // bar.
        turn(pointer, -120, Qt::Horizontal);
        turn(pointer, 120, Qt::Horizontal);
        turn(pointer, -120, Qt::Horizontal);
        for (QScrollBar *bar : bars)
            QCOMPARE(bar->value(), 7);
    }

    void hiddenBarStillTakesTheWheelButMovesNothing()
    {
        // At the default size the canvas fits, so its vertical bar is hidden with maximum 0.
        const QPoint before = window().canvas()->pos();
        // The turn still goes through the canvas rule, and clamping against maximum 0 leaves both
        // the value and the position unchanged.
        turn(QPoint(400, 100), -120);
        QCOMPARE(window().verticalBar()->value(), 0); // maximum 0 while it fits
        QCOMPARE(window().canvas()->pos(), before);
    }

    void paletteBarMovesTheStripAndKeepsTheCanvasFocused()
    {
        // Opening settings and focusing a box sets up a focus that the wheel must take away.
        window().command(Command::Settings);
        window().settingsPanel()->columnsBox()->setFocus();
        QCOMPARE(QApplication::focusWidget(), window().settingsPanel()->columnsBox());
        turn(QPoint(100, 200), -120);
        QCOMPARE(window().paletteBar()->value(), 5);
        QCOMPARE(window().tilePalette()->y(), -160);
        // A palette turn hands focus to the canvas.
        QCOMPARE(QApplication::focusWidget(), window().canvas());
        // Three more notches would reach 20 but stop at the maximum of 16, which puts the strip at
        // -16 * 32 = -512.
        turn(QPoint(100, 200), -120);
        turn(QPoint(100, 200), -120);
        turn(QPoint(100, 200), -120);
        QCOMPARE(window().paletteBar()->value(), 16);
        QCOMPARE(window().tilePalette()->y(), -512);
    }

    void realWheelEventsReachTheHandling()
    {
        setSize(32, 24);
        // This time the event goes to the canvas child rather than the window, with the pointer
        // given relative to the canvas.
        QWidget *target = window().canvas();
        const QPoint local(50, 50);
        const QPoint global = target->mapToGlobal(local);
        QWheelEvent wheel(local, global, QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
        QCOMPARE(window().verticalBar()->value(), 5);
        // Over a scroll bar the bar does not scroll on its own as well.
        QScrollBar *bar = window().horizontalBar();
        const QPoint barLocal(100, 8);
        QWheelEvent overBar(barLocal, bar->mapToGlobal(barLocal), QPoint(), QPoint(0, -120),
                            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &overBar);
        // One notch gives exactly 5, so the bar did not add a scroll of its own on top of the
        // window's.
        QCOMPARE(bar->value(), 5);
    }
};

// Builds the test program's main, which runs each slot between init and cleanup.
QTEST_MAIN(TestViewport)
#include "tst_viewport.moc"
