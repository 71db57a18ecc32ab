// The canvas with its map: the size boxes, presses, keys, Undo and New reaching the map document, and what the canvas draws.
#include "core/virtualkeys.h"
#include "editorfixture.h"
#include "expectedmessage.h"
#include "model/map/mapdocument.h"
#include "model/map/sizerule.h"
#include "scaledpointer.h"
#include "testimages.h"
#include "ui/map/mapcanvas.h"
#include "ui/settingspanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

constexpr QSize StartOuter(386, 322);
constexpr QSize StartPixels(384, 320);
constexpr QRgb White = qRgb(255, 255, 255);
constexpr QRgb Blue = qRgb(0, 0, 255);
constexpr Bgr BlueBgr = 0xFF0000;

QString sizeText(QSize outer)
{
    return QStringLiteral(" ( %1 x %2 )").arg(outer.width()).arg(outer.height());
}

// The canvas and the settings panel on one editor's map, as the main window holds them.
struct Fixture : EditorFixture
{
    Fixture()
    {
        QObject::connect(&canvas, &MapCanvas::pressed, &editor, &MapEditor::moveCursorToPoint);
        QObject::connect(&canvas, &MapCanvas::doubleClicked, &editor,
                         &MapEditor::stampSelectedTile);
        // The grid covers the largest map, as on the main window.
        canvas.layGrid(SizeRule::largestCells() * MapCanvas::Cell
                       - QSize(2 * MapCanvas::Frame, 2 * MapCanvas::Frame));
        settings.show();
    }
    MapCanvas canvas{editor.document()};
    SettingsPanel settings{editor};
    QLabel *sizeLabel() const { return settings.findChild<QLabel *>(QStringLiteral("sizeLabel")); }

    // A map file's picture, opened in the unit the editor opens it in.
    void open(const QImage &picture)
    {
        EditUnit unit = editor.document().beginEdit(EditAction::OpenMap);
        unit.open(picture);
    }
};

} // namespace

class TestCanvas : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fixture> fixture;
    MapDocument *document = nullptr;
    MapCanvas *canvas = nullptr;
    QLineEdit *columns = nullptr;
    QLineEdit *rows = nullptr;

private slots:
    void init()
    {
        fixture = std::make_unique<Fixture>();
        document = &fixture->document();
        canvas = &fixture->canvas;
        columns = fixture->settings.findChild<QLineEdit *>(QStringLiteral("columnsBox"));
        rows = fixture->settings.findChild<QLineEdit *>(QStringLiteral("rowsBox"));
        canvas->show();
        QVERIFY(QTest::qWaitForWindowExposed(canvas));
    }
    void cleanup() { fixture.reset(); }

    void sizeRule_data()
    {
        QTest::addColumn<QString>("columnText");
        QTest::addColumn<QString>("rowText");
        QTest::addColumn<QSize>("outer");
        QTest::newRow("smallest") << "3" << "3" << QSize(98, 98);
        QTest::newRow("largest") << "32" << "24" << QSize(1026, 770);
        QTest::newRow("leading blank") << " 5" << "4" << QSize(162, 130);
        QTest::newRow("trailing letters") << "6x" << "7" << QSize(194, 226);
        QTest::newRow("trailing dot") << "9." << "3" << QSize(290, 98);
        QTest::newRow("too few columns") << "2" << "10" << StartOuter;
        QTest::newRow("too many columns") << "33" << "10" << StartOuter;
        QTest::newRow("too many rows") << "12" << "25" << StartOuter;
        QTest::newRow("empty") << "" << "10" << StartOuter;
        QTest::newRow("no number") << "ab" << "10" << StartOuter;
        QTest::newRow("negative") << "-5" << "10" << StartOuter;
    }
    void sizeRule()
    {
        QFETCH(QString, columnText);
        QFETCH(QString, rowText);
        QFETCH(QSize, outer);
        rows->setText(rowText);
        document->moveCursorToPoint(QPoint(70, 40));
        columns->setText(columnText);
        QCOMPARE(canvas->size(), outer);
        QCOMPARE(fixture->sizeLabel()->text(), sizeText(outer));
        // The boxes keep what was typed, accepted or not.
        QCOMPARE(columns->text(), columnText);
        QCOMPARE(rows->text(), rowText);
        const bool accepted = outer != StartOuter;
        QCOMPARE(document->cursorPosition(), accepted ? QPoint(0, 0) : QPoint(64, 32));
    }

    void typingTwoThenZero()
    {
        columns->clear();
        columns->setFocus();
        QTest::keyClick(columns, Qt::Key_2);
        QCOMPARE(canvas->size(), StartOuter);
        QTest::keyClick(columns, Qt::Key_0);
        QCOMPARE(canvas->size(), QSize(32 * 20 + 2, 322));
        QCOMPARE(document->cells(), QSize(20, 10));
        // Pasted at once, so no valid "3" is applied on the way.
        columns->setText(QStringLiteral("33"));
        QCOMPARE(canvas->size(), QSize(32 * 20 + 2, 322));
    }

    void theSameSizeAgainStillBringsTheCursorHome()
    {
        document->moveCursorToPoint(QPoint(100, 100));
        columns->clear();
        QCOMPARE(document->cursorPosition(), QPoint(96, 96));
        columns->setText(QStringLiteral("12"));
        QCOMPARE(document->cursorPosition(), QPoint(0, 0));
    }

    void pressesMoveTheCursor_data()
    {
        QTest::addColumn<QPoint>("inner");
        QTest::addColumn<QPoint>("cell");
        QTest::newRow("origin") << QPoint(0, 0) << QPoint(0, 0);
        QTest::newRow("31 is column 0") << QPoint(31, 31) << QPoint(0, 0);
        QTest::newRow("32 is column 1") << QPoint(32, 32) << QPoint(1, 1);
        QTest::newRow("last pixel") << QPoint(383, 319) << QPoint(11, 9);
    }
    void pressesMoveTheCursor()
    {
        QFETCH(QPoint, inner);
        QFETCH(QPoint, cell);
        // Widget coordinates include the one-pixel frame.
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, inner + QPoint(1, 1));
        QCOMPARE(document->cursorPosition() / MapDocument::Cell, cell);
        QTest::mouseClick(canvas, Qt::RightButton, Qt::NoModifier, QPoint(1, 1));
        QCOMPARE(document->cursorPosition() / MapDocument::Cell, QPoint(0, 0));
    }

    // On a scaled screen a press lands between logical pixels; the cell is
    // the one its whole part lies in, on either side of a cell's edge.
    void scaledPressesPickTheCellUnderThem_data()
    {
        QTest::addColumn<QPointF>("inner");
        QTest::addColumn<QPoint>("cell");
        for (const double scale : ScaledPointer::Scales) {
            const double last = ScaledPointer::lastBefore(32, scale);
            const double first = ScaledPointer::firstAt(32, scale);
            QTest::addRow("%g last of (0,0)", scale) << QPointF(last, last) << QPoint(0, 0);
            QTest::addRow("%g first of (1,1)", scale) << QPointF(first, first) << QPoint(1, 1);
            const double end = ScaledPointer::lastBefore(32 * 10, scale);
            QTest::addRow("%g last of (9,9)", scale) << QPointF(end, end) << QPoint(9, 9);
        }
    }
    void scaledPressesPickTheCellUnderThem()
    {
        QFETCH(QPointF, inner);
        QFETCH(QPoint, cell);
        document->moveCursorToPoint(QPoint(64, 64));
        ScaledPointer::press(canvas, inner + QPointF(1, 1));
        QCOMPARE(document->cursorPosition() / MapDocument::Cell, cell);
    }

    // The frame is no part of the map: presses there leave the cursor, and a
    // double click there stamps nothing and keeps the undo snapshot.
    void pressesOnTheFrameDoNothing_data()
    {
        QTest::addColumn<QPoint>("widget");
        QTest::newRow("bottom-left corner") << QPoint(0, 321);
        QTest::newRow("left side") << QPoint(0, 100);
        QTest::newRow("top side") << QPoint(100, 0);
        QTest::newRow("right side") << QPoint(385, 100);
        QTest::newRow("bottom side") << QPoint(100, 321);
        QTest::newRow("bottom-right corner") << QPoint(385, 321);
    }
    void pressesOnTheFrameDoNothing()
    {
        QFETCH(QPoint, widget);
        QCOMPARE(canvas->size(), QSize(386, 322));
        document->moveCursorToPoint(QPoint(64, 32));
        // A snapshot to keep: the white map, under a map drawn since.
        const QImage white = document->image();
        {
            EditUnit unit = document->beginEdit(EditAction::ClearCell);
            unit.pastePicture(TestImages::filled(QSize(32, 32), BlueBgr), false);
        }
        const QImage map = document->image();
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, widget);
        QTest::mouseDClick(canvas, Qt::LeftButton, Qt::NoModifier, widget);
        QCOMPARE(document->cursorPosition(), QPoint(64, 32));
        QCOMPARE(document->image(), map);
        fixture->editor.command(Command::Undo);
        QCOMPARE(document->image(), white);
    }

    void arrowKeysReachTheDocument()
    {
        fixture->editor.keyDown(VirtualKeys::Left, 0);
        fixture->editor.keyDown(VirtualKeys::Up, 0);
        QCOMPARE(document->cursorPosition(), QPoint(0, 0));
        for (int i = 0; i < 20; ++i) {
            fixture->editor.keyDown(VirtualKeys::Right, 0);
            fixture->editor.keyDown(VirtualKeys::Down, VirtualKeys::ShiftKey);
        }
        QCOMPARE(document->cursorPosition() / MapDocument::Cell, QPoint(11, 9));
        fixture->editor.keyDown(VirtualKeys::Left, VirtualKeys::CtrlKey);
        QCOMPARE(document->cursorPosition() / MapDocument::Cell, QPoint(10, 9));
    }

    void deleteAndToolbarUndo()
    {
        fixture->open(TestImages::filled(StartPixels, BlueBgr));
        const QImage blue = document->image();
        document->moveCursorToPoint(QPoint(64, 32));
        fixture->editor.keyDown(VirtualKeys::Delete, 0);
        QVERIFY(TestImages::allPixels(document->image(), QRect(64, 32, 32, 32), White));
        QVERIFY(TestImages::sameOutside(document->image(), blue, QRect(64, 32, 32, 32)));

        fixture->editor.command(Command::Undo);
        QCOMPARE(document->image(), blue);

        document->moveCursorToPoint(QPoint(0, 0));
        fixture->editor.keyDown(VirtualKeys::Delete, 0);
        QVERIFY(TestImages::allPixels(document->image(), QRect(0, 0, 32, 32), White));
        fixture->editor.command(Command::Undo);
        QCOMPARE(document->image(), blue);
    }

    void newMapAsksFirst()
    {
        const QImage pattern = TestImages::pattern(StartPixels);
        fixture->open(pattern);
        fixture->prompter.answers = {Prompter::No};
        fixture->editor.command(Command::New);
        QCOMPARE(fixture->prompter.messages.size(), 1);
        QCOMPARE(fixture->prompter.messages.first(),
                 ExpectedMessage::confirmed(QStringLiteral("現在の編集を破棄しますか？"),
                                            QStringLiteral("新規作成"), Prompter::No));
        QCOMPARE(document->image(), pattern);

        // Enter takes the default: No.
        fixture->editor.command(Command::New);
        QCOMPARE(fixture->prompter.messages.size(), 2);
        QCOMPARE(document->image(), pattern);
    }

    void newMapClearsAndUndoGoesToTheLastSnapshot()
    {
        const QImage pattern = TestImages::pattern(StartPixels);
        fixture->open(pattern);
        document->moveCursorToPoint(QPoint(40, 40));
        fixture->editor.keyDown(VirtualKeys::Delete, 0); // the snapshot of the pattern
        fixture->prompter.answers = {Prompter::Yes};
        fixture->editor.command(Command::New);
        QVERIFY(TestImages::allPixels(document->image(), QRect(QPoint(0, 0), StartPixels), White));
        QCOMPARE(document->cursorPosition() / MapDocument::Cell, QPoint(1, 1));
        QCOMPARE(canvas->size(), StartOuter);

        // New takes no snapshot: undo returns to the map before the Delete.
        fixture->editor.command(Command::Undo);
        QCOMPARE(document->image(), pattern);
    }

    void undoAfterASizeChangeKeepsTheNewerSizeShown()
    {
        fixture->editor.keyDown(VirtualKeys::Delete, 0);
        columns->setText(QStringLiteral("20"));
        QCOMPARE(canvas->size(), QSize(642, 322));
        fixture->editor.command(Command::Undo);
        // The canvas follows the picture; the rest keeps the size the rule applied.
        QCOMPARE(canvas->size(), StartOuter);
        QCOMPARE(document->image().size(), StartPixels);
        QCOMPARE(columns->text(), QStringLiteral("20"));
        QCOMPARE(rows->text(), QStringLiteral("10"));
        QCOMPARE(fixture->sizeLabel()->text(), QStringLiteral(" ( 642 x 322 )"));
    }

    void openingAMapWritesTheBoxes()
    {
        // A rule run between the two boxes would first make the map 3 x 10
        // and cut the picture's lower part off.
        const QImage opened = TestImages::pattern(QSize(96, 768));
        QSignalSpy resized(document, &MapDocument::resized);
        fixture->open(opened);
        QCOMPARE(resized.count(), 1);
        QCOMPARE(document->cells(), QSize(3, 24));
        QCOMPARE(document->image(), opened);
        QCOMPARE(columns->text(), QStringLiteral("3"));
        QCOMPARE(rows->text(), QStringLiteral("24"));
        QCOMPARE(fixture->sizeLabel()->text(), sizeText(QSize(98, 770)));
        QCOMPARE(canvas->size(), QSize(98, 770));

        // The boxes still drive the rule afterwards.
        columns->setText(QStringLiteral("5"));
        QCOMPARE(document->cells(), QSize(5, 24));
        QCOMPARE(canvas->size(), QSize(162, 770));
    }

    void canvasShowsTheMapTheCursorAndTheGrid()
    {
        columns->setText(QStringLiteral("32"));
        rows->setText(QStringLiteral("24"));
        document->moveCursorToPoint(QPoint(100, 100));
        {
            EditUnit unit = document->beginEdit(EditAction::PictureToCell);
            unit.pastePicture(TestImages::filled(QSize(32, 32), BlueBgr), false);
        }
        document->moveCursorToPoint(QPoint(40, 40));

        // The grid's dots lie over the cursor's red border, the cursor over the map.
        const QImage screen = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb red = qRgb(255, 0, 0), grey = qRgb(0xC0, 0xC0, 0xC0);
        QCOMPARE(screen.size(), QSize(1026, 770));
        QCOMPARE(screen.pixel(1 + 40, 1 + 32), red);
        QCOMPARE(screen.pixel(1 + 64, 1 + 48), grey);
        QCOMPARE(screen.pixel(1 + 64, 1 + 51), White);
        QCOMPARE(screen.pixel(1 + 32, 1 + 36), grey);
        QCOMPARE(screen.pixel(1 + 32, 1 + 33), red);
        // The map, without the red the cursor left behind.
        QCOMPARE(screen.pixel(1 + 110, 1 + 110), Blue);
        QCOMPARE(screen.pixel(1 + 97, 1 + 97), Blue);
        QCOMPARE(screen.pixel(0, 0), qRgb(0, 0, 0));
        QCOMPARE(screen.pixel(1025, 769), qRgb(0, 0, 0));
        QCOMPARE(screen.pixel(1 + 10, 1 + 10), White);
        QCOMPARE(screen.pixel(1 + 350, 1 + 350), White);
    }
};

QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
