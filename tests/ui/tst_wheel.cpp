// The main window's palette laid out above the bottom row, and which bar the wheel moves.
#include "core/wheelrule.h"
#include "editor/mapeditor.h"
#include "model/map/mapdocument.h"
#include "ui/map/mapcanvas.h"
#include "ui/map/tilepalette.h"
#include "ui/palettescroller.h"
#include "ui/settingspanel.h"
#include "windowfixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

// Each test gets a new main window from init and drops it in cleanup, so bar values and map sizes
// never carry over from one test to the next.
class TestWheel : public QObject
{
    Q_OBJECT

    std::unique_ptr<WindowFixture> f;

    // Valid only between init and cleanup, while f holds a fixture.
    MainWindow &window() const { return **f; }

    // Resizes through the editor, so the window's own canvas and bars refit as they do in use.
    void setSize(int columns, int rows)
    {
        f->editor().resizeMap(QSize(columns, rows));
    }

    // A wheel turn with the pointer at a point given from the window's outer
    // corner, as the window's message hook receives it.
    void turn(QPoint fromOuterCorner, int delta, Qt::Orientation orientation = Qt::Vertical)
    {
        // Frame coordinates include the frame, so the local position is derived with
        // mapFromGlobal. The event goes to the main window itself, whatever widget lies under the
        // point.
        const QPoint global = window().frameGeometry().topLeft() + fromOuterCorner;
        // A vertical turn carries its delta on y and a sideways turn carries it on x. In these
        // tests a negative delta raises the bar value.
        const QPoint angle = orientation == Qt::Vertical ? QPoint(0, delta) : QPoint(delta, 0);
        QWheelEvent wheel(window().mapFromGlobal(global), global, QPoint(), angle,
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&window(), &wheel);
    }

private slots:
    void init()
    {
        f = std::make_unique<WindowFixture>();
        QVERIFY(f->show());
        // The wheel rows below count on the test platform's two-pixel frame
        // round the 730 x 516 client area.
        QCOMPARE(window().frameGeometry().size(), QSize(734, 520));
    }
    void cleanup() { f.reset(); }

    // The 216-pixel viewport holds the 192-pixel strip, with the page button and bar in its right
    // 24 pixels (x 200 to 223). 896 − 384 leaves 512 pixels, which is 16 cells of 32, hence the
    // maximum of 16.
    void paletteFitsAboveTheBottomRow()
    {
        QCOMPARE(window().findChild<QWidget *>(QStringLiteral("paletteViewport"))->geometry(), QRect(8, 72, 216, 384));
        QCOMPARE(window().findChild<QPushButton *>(QStringLiteral("pageButton"))->geometry(), QRect(200, 72, 24, 49));
        QCOMPARE(window().findChild<QScrollBar *>(QStringLiteral("paletteBar"))->geometry(), QRect(200, 121, 24, 335));
        QCOMPARE(window().findChild<QScrollBar *>(QStringLiteral("paletteBar"))->maximum(), 16);
        QCOMPARE(window().findChild<TilePalette *>(QStringLiteral("palette"))->geometry(), QRect(0, 0, 192, 896));
    }

    void wheelChoosesTheBar_data()
    {
        // From the window's outer top-left corner; the outer height is 520, so
        // the lowest fifth starts at y = 416.
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<WheelRule::Bar>("bar");
        QTest::newRow("left of the viewport, top") << QPoint(100, 100) << WheelRule::Bar::Palette;
        // Left of x = 232 the palette takes the wheel at any height, even at y = 466 inside the
        // lowest fifth.
        QTest::newRow("left of the viewport, bottom row")
            << QPoint(150, 466) << WheelRule::Bar::Palette;
        // The boundary x = 232 itself already belongs to the canvas side.
        QTest::newRow("viewport edge itself") << QPoint(232, 100) << WheelRule::Bar::CanvasVertical;
        QTest::newRow("upper canvas area") << QPoint(400, 300) << WheelRule::Bar::CanvasVertical;
        // y = 415 is the last row above 416 and still goes to the vertical bar.
        QTest::newRow("just above the lowest fifth")
            << QPoint(400, 415) << WheelRule::Bar::CanvasVertical;
        QTest::newRow("lowest fifth") << QPoint(400, 416) << WheelRule::Bar::CanvasHorizontal;
        QTest::newRow("deep in the lowest fifth")
            << QPoint(500, 476) << WheelRule::Bar::CanvasHorizontal;
    }

    // The rule is checked on its own first, then through a real event. At 32 x 24 all three bars
    // have room (maxima 16, 14 and 20). Each starts at 7, and one notch down must move only the
    // chosen bar, by 5 to 12.
    void wheelChoosesTheBar()
    {
        QFETCH(QPoint, pointer);
        QFETCH(WheelRule::Bar, bar);
        QCOMPARE(WheelRule::choose(pointer, 232, 520), bar);

        setSize(32, 24);
        const QList<QPair<WheelRule::Bar, QScrollBar *>> bars = {
            {WheelRule::Bar::Palette, window().findChild<QScrollBar *>(QStringLiteral("paletteBar"))},
            {WheelRule::Bar::CanvasVertical, window().findChild<QScrollBar *>(QStringLiteral("verticalBar"))},
            {WheelRule::Bar::CanvasHorizontal, window().findChild<QScrollBar *>(QStringLiteral("horizontalBar"))}};
        for (const auto &b : bars)
            b.second->setValue(7);
        turn(pointer, -120);
        for (const auto &b : bars)
            QCOMPARE(b.second->value(), b.first == bar ? 12 : 7);
    }

    void sidewaysTurnsLeaveTheBarsAlone_data()
    {
        QTest::addColumn<QPoint>("pointer");
        QTest::newRow("over the palette") << QPoint(100, 200);
        QTest::newRow("over the upper canvas") << QPoint(400, 100);
        QTest::newRow("over the lowest fifth") << QPoint(400, 470);
    }

    // Sideways turns are ignored everywhere. The three turns net one notch down, so a bar that
    // stepped on them would end at 12 instead of 7.
    void sidewaysTurnsLeaveTheBarsAlone()
    {
        QFETCH(QPoint, pointer);
        setSize(32, 24);
        const QList<QScrollBar *> bars = {window().findChild<QScrollBar *>(QStringLiteral("paletteBar")), window().findChild<QScrollBar *>(QStringLiteral("verticalBar")),
                                          window().findChild<QScrollBar *>(QStringLiteral("horizontalBar"))};
        for (QScrollBar *bar : bars)
            bar->setValue(7);
        turn(pointer, -120, Qt::Horizontal);
        turn(pointer, 120, Qt::Horizontal);
        turn(pointer, -120, Qt::Horizontal);
        for (QScrollBar *bar : bars)
            QCOMPARE(bar->value(), 7);
    }

    // Worked steps of nextValue. 3 up one notch is −2, clamped to 0. 12 down one notch is 17,
    // clamped to the maximum 14. A zero delta leaves 7 unchanged, and a maximum of 0 pins the
    // value at 0.
    void wheelStepsAndClamps()
    {
        QCOMPARE(WheelRule::nextValue(3, 120, 14), 0);
        QCOMPARE(WheelRule::nextValue(12, -120, 14), 14);
        QCOMPARE(WheelRule::nextValue(7, 0, 14), 7);
        QCOMPARE(WheelRule::nextValue(0, -120, 0), 0);

        setSize(32, 24);
        QScrollBar *vertical = window().findChild<QScrollBar *>(QStringLiteral("verticalBar"));
        // Up from 0 stays at 0 on the live bar as well.
        turn(QPoint(400, 100), 120);
        QCOMPARE(vertical->value(), 0);
        // A double notch still moves only 5, so each event steps once whatever its size. The
        // canvas then sits 5 × 32 = 160 pixels up.
        turn(QPoint(400, 100), -240);
        QCOMPARE(vertical->value(), 5);
        QCOMPARE(window().findChild<MapCanvas *>(QStringLiteral("canvas"))->y(), -160);
        // Even a delta of −1 steps, taking 5 to 10. The next notch's 15 is then clamped to 14.
        turn(QPoint(400, 100), -1);
        turn(QPoint(400, 100), -120);
        QCOMPARE(vertical->value(), 14);
        turn(QPoint(400, 100), 120);
        QCOMPARE(vertical->value(), 9);
    }

    // No resize here, so the default map fits and the vertical bar is hidden with maximum 0. A
    // notch over the upper canvas must leave both the value and the canvas position unchanged.
    void hiddenBarStillTakesTheWheelButMovesNothing()
    {
        const QPoint before = window().findChild<MapCanvas *>(QStringLiteral("canvas"))->pos();
        turn(QPoint(400, 100), -120);
        QCOMPARE(window().findChild<QScrollBar *>(QStringLiteral("verticalBar"))->value(), 0); // maximum 0 while it fits
        QCOMPARE(window().findChild<MapCanvas *>(QStringLiteral("canvas"))->pos(), before);
    }

    // Settings is opened only so that a line edit can hold focus. A palette notch must move the
    // strip 5 × 32 = 160 pixels up and hand focus back to the canvas. Four notches in all ask for
    // 20, clamped to the maximum 16, which is 512 pixels.
    void paletteBarMovesTheStripAndKeepsTheCanvasFocused()
    {
        f->editor().command(Command::Settings);
        auto *columns = window().findChild<QLineEdit *>(QStringLiteral("columnsBox"));
        columns->setFocus();
        QCOMPARE(QApplication::focusWidget(), columns);
        turn(QPoint(100, 200), -120);
        QCOMPARE(window().findChild<QScrollBar *>(QStringLiteral("paletteBar"))->value(), 5);
        QCOMPARE(window().findChild<TilePalette *>(QStringLiteral("palette"))->y(), -160);
        QCOMPARE(QApplication::focusWidget(), window().findChild<MapCanvas *>(QStringLiteral("canvas")));
        turn(QPoint(100, 200), -120);
        turn(QPoint(100, 200), -120);
        turn(QPoint(100, 200), -120);
        QCOMPARE(window().findChild<QScrollBar *>(QStringLiteral("paletteBar"))->value(), 16);
        QCOMPARE(window().findChild<TilePalette *>(QStringLiteral("palette"))->y(), -512);
    }

    // Here the events go straight to the canvas and to a bar, not to the main window. The handling
    // must still move the bars from there.
    void realWheelEventsReachTheHandling()
    {
        setSize(32, 24);
        QWidget *target = window().findChild<MapCanvas *>(QStringLiteral("canvas"));
        const QPoint local(50, 50);
        const QPoint global = target->mapToGlobal(local);
        QWheelEvent wheel(local, global, QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
        QCOMPARE(window().findChild<QScrollBar *>(QStringLiteral("verticalBar"))->value(), 5);
        // Over a scroll bar the bar does not scroll on its own as well.
        QScrollBar *bar = window().findChild<QScrollBar *>(QStringLiteral("horizontalBar"));
        const QPoint barLocal(100, 8);
        QWheelEvent overBar(barLocal, bar->mapToGlobal(barLocal), QPoint(), QPoint(0, -120),
                            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &overBar);
        // The bar starts at 0 on the fresh window, so 5 is exactly one step.
        QCOMPARE(bar->value(), 5);
    }
};

QTEST_MAIN(TestWheel)
#include "tst_wheel.moc"
