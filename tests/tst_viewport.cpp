// Centring and scrolling the canvas, and which bar the wheel moves.
#include "app/canvasscroller.h"
#include "app/mainwindow.h"
#include "app/settingspanel.h"
#include "core/wheelrule.h"
#include "map/mapcanvas.h"
#include "scriptedprompter.h"
#include "testfolders.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <cmath>

class TestViewport : public QObject
{
    Q_OBJECT

    TestFolders folders;
    ScriptedPrompter prompter;
    std::unique_ptr<MainWindow> window;

    void setSize(int columns, int rows)
    {
        window->settingsPanel()->columnsBox()->setText(QString::number(columns));
        window->settingsPanel()->rowsBox()->setText(QString::number(rows));
    }

    // A wheel turn with the pointer at a point given from the window's outer corner.
    void turn(QPoint fromOuterCorner, int delta)
    {
        const QPoint global = window->frameGeometry().topLeft() + fromOuterCorner;
        window->wheelTurned(delta, global);
    }

private slots:
    void init()
    {
        window = folders.makeWindow(prompter);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup() { window.reset(); }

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
        QFETCH(QSize, cells);
        QFETCH(QPoint, canvasPos);
        QFETCH(int, verticalMax);
        QFETCH(int, horizontalMax);
        setSize(cells.width(), cells.height());
        MapCanvas *canvas = window->canvas();
        QCOMPARE(canvas->pos(), canvasPos);
        QCOMPARE(window->shadow()->pos(), canvasPos + QPoint(4, 4));
        QCOMPARE(window->verticalBar()->isVisible(), verticalMax >= 0);
        QCOMPARE(window->horizontalBar()->isVisible(), horizontalMax >= 0);
        if (verticalMax >= 0) {
            QCOMPARE(window->verticalBar()->maximum(), verticalMax);
            QCOMPARE(window->verticalBar()->value(), 0);
        }
        if (horizontalMax >= 0) {
            QCOMPARE(window->horizontalBar()->maximum(), horizontalMax);
            QCOMPARE(window->horizontalBar()->value(), 0);
        }
    }

    void scrolledToTheMaximum()
    {
        setSize(32, 24);
        window->verticalBar()->setValue(14);
        window->horizontalBar()->setValue(20);
        MapCanvas *canvas = window->canvas();
        QCOMPARE(canvas->pos(), QPoint(-640, -448));
        QCOMPARE(window->shadow()->pos(), QPoint(-636, -444));
        // The far edges stand inside the viewport at the maximum.
        QCOMPARE(369 - (canvas->y() + canvas->height()), 47);
        QCOMPARE(441 - (canvas->x() + canvas->width()), 55);
    }

    void refitBringsAShownBarBackToZero()
    {
        setSize(32, 24);
        window->verticalBar()->setValue(5);
        // The same size again still resets: through the maximum and back.
        window->settingsPanel()->rowsBox()->clear();
        QCOMPARE(window->verticalBar()->value(), 5);
        window->settingsPanel()->rowsBox()->setText(QStringLiteral("24"));
        QCOMPARE(window->verticalBar()->value(), 0);
        QCOMPARE(window->canvas()->y(), 0);
        QCOMPARE(window->shadow()->y(), 4);
    }

    void wheelChoosesTheBar_data()
    {
        // x from the window's outer left edge; y from its outer top edge, or
        // from the first pixel row of the window's lowest fifth.
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("fromLowestFifth");
        QTest::addColumn<int>("bar"); // 0 palette, 1 vertical, 2 horizontal
        QTest::newRow("left of the viewport, top") << 100 << 100 << false << 0;
        QTest::newRow("left of the viewport, bottom row") << 150 << 50 << true << 0;
        QTest::newRow("viewport edge itself") << 232 << 100 << false << 1;
        QTest::newRow("upper canvas area") << 400 << 300 << false << 1;
        QTest::newRow("just above the lowest fifth") << 400 << -1 << true << 1;
        QTest::newRow("lowest fifth") << 400 << 0 << true << 2;
        QTest::newRow("deep in the lowest fifth") << 500 << 60 << true << 2;
    }
    void wheelChoosesTheBar()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(bool, fromLowestFifth);
        QFETCH(int, bar);
        const int outerHeight = window->frameGeometry().height();
        if (fromLowestFifth)
            y += int(std::ceil(0.8 * outerHeight));
        const QPoint pointer(x, y);
        setSize(32, 24);
        QScrollBar *bars[] = {window->paletteBar(), window->verticalBar(), window->horizontalBar()};
        for (QScrollBar *b : bars)
            b->setValue(7);
        turn(pointer, -120);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(bars[i]->value(), i == bar ? 12 : 7);
        QCOMPARE(WheelRule::choose(pointer, 232, window->frameGeometry().height()),
                 WheelRule::Bar(bar));
    }

    void wheelStepsAndClamps()
    {
        setSize(32, 24);
        QScrollBar *vertical = window->verticalBar();
        turn(QPoint(400, 100), 120);
        QCOMPARE(vertical->value(), 0);
        turn(QPoint(400, 100), -240);
        QCOMPARE(vertical->value(), 5);
        QCOMPARE(window->canvas()->y(), -160);
        turn(QPoint(400, 100), -1);
        turn(QPoint(400, 100), -120);
        QCOMPARE(vertical->value(), 14);
        turn(QPoint(400, 100), 120);
        QCOMPARE(vertical->value(), 9);
        QCOMPARE(WheelRule::nextValue(3, 120, 14), 0);
        QCOMPARE(WheelRule::nextValue(12, -120, 14), 14);
    }

    void hiddenBarStillTakesTheWheelButMovesNothing()
    {
        const QPoint before = window->canvas()->pos();
        turn(QPoint(400, 100), -120);
        QCOMPARE(window->verticalBar()->value(), 0); // maximum 0 while it fits
        QCOMPARE(window->canvas()->pos(), before);
    }

    void paletteBarMovesTheStripAndKeepsTheCanvasFocused()
    {
        window->settingsPanel()->columnsBox()->setFocus();
        turn(QPoint(100, 200), -120);
        QCOMPARE(window->paletteBar()->value(), 5);
        QCOMPARE(window->paletteStrip()->y(), -160);
        QCOMPARE(QApplication::focusWidget(), window->canvas());
        turn(QPoint(100, 200), -120);
        turn(QPoint(100, 200), -120);
        turn(QPoint(100, 200), -120);
        QCOMPARE(window->paletteBar()->value(), 16);
    }

    void realWheelEventsReachTheHandling()
    {
        setSize(32, 24);
        QWidget *target = window->canvas();
        const QPoint local(50, 50);
        const QPoint global = target->mapToGlobal(local);
        QWheelEvent wheel(local, global, QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
        QCOMPARE(window->verticalBar()->value(), 5);
        // Over a scroll bar the bar does not scroll on its own as well.
        QScrollBar *bar = window->horizontalBar();
        const QPoint barLocal(100, 8);
        QWheelEvent overBar(barLocal, bar->mapToGlobal(barLocal), QPoint(), QPoint(0, -120),
                            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &overBar);
        QCOMPARE(bar->value(), 5);
    }
};

QTEST_MAIN(TestViewport)
#include "tst_viewport.moc"
