// The view follows what the keys move: the canvas scrolls by whole cells to show the cursor, the palette to show the marker; clicks and the wheel move nothing more.
#include "editor/mapeditor.h"
#include "model/map/mapdocument.h"
#include "model/map/tileselection.h"
#include "ui/canvasscroller.h"
#include "ui/map/mapcanvas.h"
#include "windowfixture.h"

#include <QScrollBar>
#include <QTest>

namespace {

struct Fixture : WindowFixture
{
    Fixture()
    {
        QVERIFY(show());
        editor().resizeMap(QSize(32, 24));
    }

    template <typename T>
    T *find(const char *name) const
    {
        return window->findChild<T *>(QString::fromLatin1(name));
    }
    QScrollBar *vertical() const { return find<QScrollBar>("verticalBar"); }
    QScrollBar *horizontal() const { return find<QScrollBar>("horizontalBar"); }
    QScrollBar *paletteBar() const { return find<QScrollBar>("paletteBar"); }

    // The cursor cell, in the viewport's pixels, lies wholly inside it.
    bool cursorShows() const
    {
        auto *canvas = find<MapCanvas>("canvas");
        const QRect cell(canvas->pos() + editor().document().cursorPosition() + QPoint(1, 1),
                         QSize(32, 32));
        return QRect(QPoint(0, 0), find<QWidget>("canvasViewport")->size()).contains(cell);
    }
    // The marker, in the palette viewport's pixels, lies wholly inside it.
    bool markerShows() const
    {
        auto *strip = find<QWidget>("palette");
        return QRect(QPoint(0, 0), find<QWidget>("paletteViewport")->size())
            .contains(editor().selection().markerRect().translated(strip->pos()));
    }
};

} // namespace

class TestFollowCursor : public QObject
{
    Q_OBJECT
private slots:
    void valueShowing_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("expected");
        // A viewport of 369 pixels over a canvas of 770 (24 rows), bar 0..14.
        QTest::newRow("shown already") << 0 << 1 << 33 << 0;
        QTest::newRow("just below: one step") << 0 << 353 << 385 << 1;
        QTest::newRow("the last row") << 0 << 737 << 769 << 13;
        QTest::newRow("above: up to it") << 10 << 97 << 129 << 3;
        QTest::newRow("never past the range") << 14 << 737 << 769 << 14;
    }
    void valueShowing()
    {
        QFETCH(int, value);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, expected);
        QCOMPARE(CanvasScroller::valueShowing(value, start, end, 369, 14), expected);
    }

    // The key table, which the companions' command texts enter as well.
    void arrowsKeepTheCursorInSight()
    {
        Fixture f;
        QVERIFY(f.vertical()->isVisible() && f.horizontal()->isVisible());
        for (int i = 0; i < 31; ++i) {
            f.editor().keyDown(39, 0);
            QVERIFY2(f.cursorShows(), qPrintable(QStringLiteral("right %1").arg(i + 1)));
        }
        for (int i = 0; i < 23; ++i) {
            f.editor().keyDown(40, 0);
            QVERIFY2(f.cursorShows(), qPrintable(QStringLiteral("down %1").arg(i + 1)));
        }
        QCOMPARE(f.editor().document().cursorPosition(), QPoint(31 * 32, 23 * 32));
        // Just far enough, not to the ends of the ranges.
        QCOMPARE(f.horizontal()->value(), 19);
        QCOMPARE(f.vertical()->value(), 13);
        // Back one cell stays where it is; back to the start scrolls back.
        f.editor().keyDown(37, 0);
        QCOMPARE(f.horizontal()->value(), 19);
        for (int i = 0; i < 30; ++i)
            f.editor().keyDown(37, 0);
        QCOMPARE(f.horizontal()->value(), 0);
        QVERIFY(f.cursorShows());
    }

    void clicksAndTheWheelLeaveTheView()
    {
        Fixture f;
        // A press on a cell the viewport shows only in part.
        f.editor().moveCursorToPoint(QPoint(13 * 32 + 5, 11 * 32 + 5));
        QVERIFY(!f.cursorShows());
        QCOMPARE(f.horizontal()->value(), 0);
        QCOMPARE(f.vertical()->value(), 0);
        f.vertical()->setValue(14);
        f.editor().moveCursorToPoint(QPoint(0, 0));
        QCOMPARE(f.vertical()->value(), 14);
    }

    void steppingThePaletteShowsTheMarker()
    {
        Fixture f;
        QCOMPARE(f.paletteBar()->value(), 0);
        // Page Up from the first tile wraps to the last of the page.
        f.editor().keyDown(33, 0);
        const QRect sheet = f.editor().selection().tileSheetRect();
        QCOMPARE(f.editor().selection().selectedTile(),
                 QPoint(sheet.width() / 32 - 1, sheet.height() / 32 - 1));
        QVERIFY(f.markerShows());
        QVERIFY(f.paletteBar()->value() > 0);
        f.editor().keyDown(34, 0);
        QCOMPARE(f.editor().selection().selectedTile(), QPoint(0, 0));
        QVERIFY(f.markerShows());
        QCOMPARE(f.paletteBar()->value(), 0);
    }
};

QTEST_MAIN(TestFollowCursor)
#include "tst_followcursor.moc"
