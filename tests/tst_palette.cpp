// The palette strip on its own, and picking, stepping and stamping tiles, the page button, tool cell picks and unreadable sheets in the main window.
#include "app/mapeditor.h"
#include "app/settingspanel.h"
#include "map/mapcanvas.h"
#include "map/mapdocument.h"
#include "map/tilepalette.h"
#include "map/tileselection.h"
#include "map/toolactions.h"
#include "standinsheets.h"
#include "testimages.h"
#include "windowfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QPaintEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// The area painted since it was last emptied.
class PaintSpy : public QObject
{
public:
    QRegion region;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent *>(event)->region();
        return QObject::eventFilter(watched, event);
    }
};

// Press, release, then the second press that the system reports as a double click.
void doubleClick(QWidget *widget, QPoint at)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

QImage page(int index, int column, int row)
{
    return StandInSheets::cell(index, column, row);
}

// A 32 by 32 cell filled with one colour, the size of every tile and map cell in these tests.
QImage plainCell(Bgr colour)
{
    return TestImages::filled(QSize(32, 32), colour);
}

// The cell at (column, row) of the document's current map image, for comparing with sheet cells.
QImage mapCell(const MapDocument &document, int column, int row)
{
    return TestImages::cell(document.image(), column, row);
}

// The map with the text printed by the outlined-text tool in the given family.
QImage outlinedTextIn(const QString &family, const QImage &map, QPoint cursor,
                      const QString &text)
{
    // A separate document opened on the given map, so the window's own document and its undo
    // snapshot are left alone.
    MapDocument reference;
    reference.open(map);
    reference.moveCursorToPoint(cursor);
    // Font, origin and print go through the ToolActions helpers, so two calls differ only in the
    // family and the result can be compared pixel for pixel with what the window's tool printed.
    const QFont font = ToolActions::textFont(family, ToolActions::DecoratedTextPointSize);
    reference.printOutlined(text, font,
                            ToolActions::textOrigin(cursor, ToolActions::measure(text, font),
                                                    ToolActions::DecoratedTextExtraX));
    return reference.image();
}

} // namespace

// The strip alone on a selection of its own: what it draws, where presses land, what it repaints.
class TestPaletteView : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Each test gets fresh sheets, selection and strip, so no pick or page from one test
        // carries into the next.
        m_sheets = std::make_unique<StandInSheets>();
        m_selection = std::make_unique<TileSelection>();
        m_selection->loadSheets(m_sheets->folder());
        m_palette = std::make_unique<TilePalette>(*m_selection);
        // The strip is sized exactly to its fixed width and height, so grabbed pixels map straight
        // onto sheet coordinates: tile page rows from 0 to 319, tool sheet from 320.
        m_palette->setGeometry(0, 0, TilePalette::StripWidth, TilePalette::StripHeight);
        m_palette->show();
        // Grabs and presses below need a mapped window; without this wait they could reach a
        // widget that is not yet exposed.
        QVERIFY(QTest::qWaitForWindowExposed(m_palette.get()));
    }
    void cleanup()
    {
        // Torn down in reverse of creation: the strip was built on the selection, and the
        // selection was loaded from the sheets' folder.
        m_palette.reset();
        m_selection.reset();
        m_sheets.reset();
    }

    void markerIsDrawnWithTheMaskPen()
    {
        // Tile (3, 2) covers pixels 96 to 127 across and 64 to 95 down; below, x offsets 1 and 30
        // land on the frame and (10, 10) lands inside.
        m_selection->pickTile(QPoint(3, 2));
        m_selection->markSelected();
        const QImage shown = m_palette->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage tile = page(0, 3, 2);
        const QRgb tileColour = tile.pixel(10, 10);
        // The frame keeps only red, the inside loses the low six bits of blue.
        QCOMPARE(shown.pixel(96 + 1, 64 + 10), tileColour & qRgb(255, 0, 0));
        QCOMPARE(shown.pixel(96 + 30, 64 + 20), tileColour & qRgb(255, 0, 0));
        QCOMPARE(shown.pixel(96 + 10, 64 + 10), tileColour & qRgb(255, 255, 0xC0));
        // Cells beside the marker show as they are.
        QCOMPARE(shown.pixel(64 + 10, 64 + 10), page(0, 2, 2).pixel(10, 10));
        // Pixel (10, 330) lies in the tool sheet, whose top edge is at 320, directly under the ten
        // 32-pixel rows of the tile page.
        QCOMPARE(shown.pixel(10, 320 + 10),
                 StandInSheets::cell(StandInSheets::ToolSheet, 0, 0).pixel(10, 10));
        // Below the sheets the strip shows its own background.
        QCOMPARE(shown.pixel(10, 600), m_palette->palette().color(QPalette::Base).rgb());
    }

    void pressPicksByHalfToEvenRounding_data()
    {
        // Each row gives a press coordinate and the cell it must pick; the same value is tried
        // across and then down.
        QTest::addColumn<int>("pixel");
        QTest::addColumn<int>("cell");
        // The table matches (pixel − 16) / 32 with exact halves rounded to the even cell: 32 gives
        // 0.5 and lands on 0, 96 gives 2.5 and lands on 2, 160 gives 4.5 and lands on 4, while 33,
        // 97 and 161 each go one cell further.
        const QList<QPair<int, int>> table = {
            {0, 0}, {31, 0}, {32, 0}, {33, 1}, {96, 2}, {97, 3}, {160, 4}, {161, 5}, {191, 5},
        };
        for (const auto &[pixel, cell] : table)
            QTest::addRow("%d", pixel) << pixel << cell;
    }
    void pressPicksByHalfToEvenRounding()
    {
        QFETCH(int, pixel);
        QFETCH(int, cell);
        // Both signals are watched, so a press on the tile page can be shown to raise tilePicked
        // only.
        QSignalSpy tiles(m_palette.get(), &TilePalette::tilePicked);
        QSignalSpy tools(m_palette.get(), &TilePalette::toolPicked);
        // Column and row alike (a press at the corner cannot be sent: a null
        // point means the widget's centre).
        QTest::mouseClick(m_palette.get(), Qt::LeftButton, {}, QPoint(pixel, 40));
        // The fixed coordinate 40 gives (40 − 16) / 32 = 0.75, which rounds to 1, hence the 1 in
        // each expected point.
        QTest::mouseClick(m_palette.get(), Qt::LeftButton, {}, QPoint(40, pixel));
        QCOMPARE(tiles.size(), 2);
        QCOMPARE(tiles[0][0].toPoint(), QPoint(cell, 1));
        QCOMPARE(tiles[1][0].toPoint(), QPoint(1, cell));
        QCOMPARE(tools.size(), 0);
        // The press only asks: the selection is the window's to change.
        QCOMPARE(m_selection->selectedTile(), QPoint(0, 0));
    }

    void anyButtonPicks()
    {
        // A right press picks like a left one: x 40 gives column 1, and y 70 gives (70 − 16) / 32
        // = 1.69, row 2.
        QSignalSpy tiles(m_palette.get(), &TilePalette::tilePicked);
        QTest::mouseClick(m_palette.get(), Qt::RightButton, {}, QPoint(40, 70));
        QCOMPARE(tiles.size(), 1);
        QCOMPARE(tiles[0][0].toPoint(), QPoint(1, 2));
    }

    void toolSheetPressesPickToolCells_data()
    {
        // Points are measured from the tool sheet's top edge; the test adds 320 to reach it on the
        // strip.
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QPoint>("cell");
        QTest::newRow("first") << QPoint(5, 5) << QPoint(0, 0);
        QTest::newRow("odd edge counts to the cell before") << QPoint(32, 32) << QPoint(0, 0);
        QTest::newRow("row 1, column 5") << QPoint(170, 40) << QPoint(5, 1);
        // (191, 255) is the bottom-right pixel of the 192 by 256 tool sheet, in the sixth column
        // and the eighth row.
        QTest::newRow("last") << QPoint(191, 255) << QPoint(5, 7);
    }
    void toolSheetPressesPickToolCells()
    {
        QFETCH(QPoint, at);
        QFETCH(QPoint, cell);
        QSignalSpy tiles(m_palette.get(), &TilePalette::tilePicked);
        QSignalSpy tools(m_palette.get(), &TilePalette::toolPicked);
        // Tool cells use the same rounding as tiles once the 320 is taken off y.
        QTest::mouseClick(m_palette.get(), Qt::LeftButton, {}, at + QPoint(0, 320));
        QCOMPARE(tools.size(), 1);
        QCOMPARE(tools[0][0].toPoint(), cell);
        QCOMPARE(tiles.size(), 0);
    }

    void toolSheetLiesInFrontOfATallerPage()
    {
        // Page 1 is rewritten 14 rows tall, so once it is shown the tile sheet reaches y 448 and
        // covers the tool sheet's area from 320 down.
        QVERIFY(StandInSheets::sheet(1, 14).save(m_sheets->path(SheetFiles::tilePage(1)), "BMP"));
        m_selection->nextPage();
        QCOMPARE(m_selection->tileSheetRect(), QRect(0, 0, 192, 448));
        QSignalSpy tiles(m_palette.get(), &TilePalette::tilePicked);
        QSignalSpy tools(m_palette.get(), &TilePalette::toolPicked);
        // (40, 330) lies in both areas; it must pick tool cell (1, 0), since y 10 gives (10 − 16)
        // / 32, rounding to 0, and the pixel must show the tool cell, so the tool sheet is both
        // hit and drawn first.
        QTest::mouseClick(m_palette.get(), Qt::LeftButton, {}, QPoint(40, 330));
        QCOMPARE(tools.size(), 1);
        QCOMPARE(tools[0][0].toPoint(), QPoint(1, 0));
        QCOMPARE(tiles.size(), 0);
        const QImage shown = m_palette->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.pixel(10, 330),
                 StandInSheets::cell(StandInSheets::ToolSheet, 0, 0).pixel(10, 10));
    }

    void pressesBelowTheSheetsPickNothing()
    {
        QSignalSpy tiles(m_palette.get(), &TilePalette::tilePicked);
        QSignalSpy tools(m_palette.get(), &TilePalette::toolPicked);
        // y 600 is past 576, the bottom of the tool sheet (320 + 256), so neither signal may fire.
        QTest::mouseClick(m_palette.get(), Qt::LeftButton, {}, QPoint(50, 600));
        QCOMPARE(tiles.size() + tools.size(), 0);
    }

    void doubleClickPicksOnce()
    {
        QSignalSpy tiles(m_palette.get(), &TilePalette::tilePicked);
        // The helper sends a click and then a double click at (70, 40); the two presses together
        // may give only one pick, cell (2, 1).
        doubleClick(m_palette.get(), QPoint(70, 40));
        QCOMPARE(tiles.size(), 1);
        QCOMPARE(tiles[0][0].toPoint(), QPoint(2, 1));
    }

    void repaintsOnlyWhatChanged()
    {
        PaintSpy painted;
        m_palette->installEventFilter(&painted);
        // Flushes the paints left from showing the strip, so the region then collects only what
        // the selection change causes.
        QCoreApplication::processEvents();
        painted.region = QRegion();

        // The old marker on (0, 0) and the new one on (3, 2) are the only cells whose look
        // changes, so exactly those two 32 by 32 squares must be repainted.
        m_selection->pickTile(QPoint(3, 2));
        m_selection->markSelected();
        QTRY_VERIFY(!painted.region.isEmpty());
        QCOMPARE(painted.region, QRegion(0, 0, 32, 32) + QRegion(96, 64, 32, 32));

        painted.region = QRegion();
        m_selection->nextPage();
        QTRY_VERIFY(!painted.region.isEmpty());
        // A new page repaints only the tile page's 192 by 320 area; the tool sheet below is not
        // redrawn.
        QCOMPARE(painted.region, QRegion(0, 0, 192, 320));
    }

private:
    // Members are destroyed in reverse order of declaration, strip first, the same order as
    // cleanup.
    std::unique_ptr<StandInSheets> m_sheets;
    std::unique_ptr<TileSelection> m_selection;
    std::unique_ptr<TilePalette> m_palette;
};

// Picking, stepping and stamping as the main window wires them.
class TestPaletteInWindow : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_sheets = std::make_unique<StandInSheets>();
        m_fixture = std::make_unique<WindowFixture>(m_sheets->folder());
        // Shown by hand: what the start-up says is part of what is tested.
        window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        // Strip and canvas are found by object name; the window owns both, and the pointers go
        // stale once the fixture is reset.
        m_palette = window()->findChild<TilePalette *>(QStringLiteral("palette"));
        m_canvas = window()->findChild<MapCanvas *>(QStringLiteral("canvas"));
    }
    // The window goes before the sheets whose folder it loaded from.
    void cleanup() { m_fixture.reset(); m_sheets.reset(); }

    void startsOnPageZeroWithoutComplaint()
    {
        // Page 0's 6 by 10 tiles fill 192 by 320, and the tool sheet's 6 by 8 cells follow
        // directly beneath at y 320.
        QCOMPARE(selection().page(), 0);
        QCOMPARE(selection().tileSheetRect(), QRect(0, 0, 192, 320));
        QCOMPARE(selection().toolSheetRect(), QRect(0, 320, 192, 256));
        // Before any pick the buffer holds a black cell, not tile (0, 0).
        QCOMPARE(selection().tileBuffer(), plainCell(Colour::Black));
        // Lets any start-up message waiting in the event queue arrive before the check that there
        // is none.
        QCoreApplication::processEvents();
        QVERIFY(prompter().messages.isEmpty());
    }

    void pickStampsAtTheCursorAndMarks()
    {
        // Cursor (64, 32) is map cell (2, 1), where the stamp should land.
        document().moveCursorToPoint(QPoint(64, 32));
        // A single press moves the selection and the marker to (1, 2), copies that tile into the
        // buffer and stamps it at the cursor.
        QTest::mouseClick(m_palette, Qt::RightButton, {}, QPoint(40, 70));
        QCOMPARE(selection().selectedTile(), QPoint(1, 2));
        QCOMPARE(selection().markerCell(), QPoint(1, 2));
        QCOMPARE(selection().tileBuffer(), page(0, 1, 2));
        QCOMPARE(mapCell(document(), 2, 1), page(0, 1, 2));
        // The snapshot is the map from before the stamp, so that cell is still white in it.
        QVERIFY(document().undoSnapshot());
        QCOMPARE(TestImages::cell(*document().undoSnapshot(), 2, 1), plainCell(Colour::White));
    }

    void stepsWrapAroundTheSheet_data()
    {
        // Key codes are raw numbers named in each row's title; keyDown's second argument is 0 in
        // every row.
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<int>("keyCode");
        QTest::addColumn<QPoint>("to");
        // The sheet has 6 columns and 10 rows and steps run along each row and then down, so (5,
        // 9) is last and a step forward from it wraps to (0, 0).
        QTest::newRow("Page Down on the last cell") << QPoint(5, 9) << 34 << QPoint(0, 0);
        QTest::newRow("Page Up on the first cell") << QPoint(0, 0) << 33 << QPoint(5, 9);
        QTest::newRow("Page Up at a row's start") << QPoint(0, 3) << 33 << QPoint(5, 2);
        QTest::newRow("Page Down at a row's end") << QPoint(5, 3) << 34 << QPoint(0, 4);
        QTest::newRow("Space on the last cell") << QPoint(5, 9) << 32 << QPoint(0, 0);
    }
    void stepsWrapAroundTheSheet()
    {
        QFETCH(QPoint, from);
        QFETCH(int, keyCode);
        QFETCH(QPoint, to);
        // The added (1, 1) keeps the press off a cell edge: for column 5 the x is 161, and (161 −
        // 16) / 32 = 4.53 rounds to 5.
        QTest::mouseClick(m_palette, Qt::LeftButton, {}, 32 * from + QPoint(1, 1));
        QCOMPARE(selection().selectedTile(), from);
        // Cursor (96, 0) is map cell (3, 0), which is checked below.
        document().moveCursorToPoint(QPoint(96, 0));
        window()->editor().keyDown(keyCode, 0);
        QCOMPARE(selection().selectedTile(), to);
        QCOMPARE(selection().markerCell(), to);
        QCOMPARE(mapCell(document(), 3, 0), page(0, to.x(), to.y()));
        // The snapshot was taken just before this stamp.
        QCOMPARE(TestImages::cell(*document().undoSnapshot(), 3, 0), plainCell(Colour::White));
    }

    void enterRightAfterStartupStampsTheFirstTile()
    {
        // Cursor at map cell (1, 0), while the buffer still holds the black start-up cell.
        document().moveCursorToPoint(QPoint(32, 0));
        // Enter, code 13, stamps tile (0, 0) of page 0 rather than the black buffer, and leaves
        // the selection where it was.
        window()->editor().keyDown(13, 0);
        QCOMPARE(mapCell(document(), 1, 0), page(0, 0, 0));
        QCOMPARE(selection().selectedTile(), QPoint(0, 0));
        // One undo brings back white, so Enter made exactly one stamp.
        window()->editor().command(Command::Undo);
        QCOMPARE(mapCell(document(), 1, 0), plainCell(Colour::White));
    }

    void doubleClickBeforeAnyPickStampsBlack()
    {
        // The first press moves the cursor to the cell under the pointer.
        doubleClick(m_canvas, QPoint(1 + 32 * 2 + 5, 1 + 32 * 1 + 5));
        // Cell (2, 1) of the map starts at (64, 32); the press 5 pixels into it moved the cursor
        // there.
        QCOMPARE(document().cursorPosition(), QPoint(64, 32));
        // The stamp takes the buffer, still black, rather than the tile at the marker as Enter
        // does; the cell beside it stays white.
        QCOMPARE(mapCell(document(), 2, 1), plainCell(Colour::Black));
        QCOMPARE(mapCell(document(), 1, 1), plainCell(Colour::White));
        QVERIFY(document().undoSnapshot());
    }

    void doubleClickOnTheSheetStampsOnce()
    {
        // (70, 40) picks (2, 1), and the pick stamps at the cursor, which is still on map cell (0,
        // 0).
        doubleClick(m_palette, QPoint(70, 40));
        QCOMPARE(mapCell(document(), 0, 0), page(0, 2, 1));
        // If the double click had stamped twice, the snapshot would hold the first stamp and undo
        // would not bring back white.
        window()->editor().command(Command::Undo);
        QCOMPARE(mapCell(document(), 0, 0), plainCell(Colour::White));
    }

    void pageButtonKeepsTheBufferAndGivesBackTheFocus()
    {
        QTest::mouseClick(m_palette, Qt::LeftButton, {}, QPoint(70, 100)); // (2, 3) of page 0
        QCOMPARE(selection().selectedTile(), QPoint(2, 3));

        // After this press the page is 1 and focus must be back on the canvas, not left on the
        // button.
        QTest::mouseClick(window()->findChild<QPushButton *>(QStringLiteral("pageButton")), Qt::LeftButton);
        QCOMPARE(selection().page(), 1);
        QCOMPARE(QApplication::focusWidget(), m_canvas);
        const QImage shown = m_palette->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Pixel (74, 74) lies in cell (2, 2), which is now drawn from page 1.
        QCOMPARE(shown.pixel(64 + 10, 64 + 10), page(1, 2, 2).pixel(10, 10));

        // A double click still stamps the tile picked on page 0 ...
        doubleClick(m_canvas, QPoint(1 + 32 * 4 + 3, 1 + 3));
        // The buffer filled by the page 0 pick survives the page change, so map cell (4, 0) gets
        // page 0's tile (2, 3).
        QCOMPARE(mapCell(document(), 4, 0), page(0, 2, 3));
        // ... while Enter copies the tile at the marker of page 1.
        document().moveCursorToPoint(QPoint(32 * 5, 0));
        window()->editor().keyDown(13, 0);
        // Enter takes the tile at the marker, still (2, 3), from the page now shown.
        QCOMPARE(mapCell(document(), 5, 0), page(1, 2, 3));

        // Three more presses after the first bring the page back to 0, so the button cycles
        // through four pages without any message.
        for (int press = 2; press <= 4; ++press)
            QTest::mouseClick(window()->findChild<QPushButton *>(QStringLiteral("pageButton")), Qt::LeftButton);
        QCOMPARE(selection().page(), 0);
        QVERIFY(prompter().messages.isEmpty());
    }

    void undoRemovesOnlyTheLastStamp()
    {
        QTest::mouseClick(m_palette, Qt::LeftButton, {}, QPoint(33, 1)); // (1, 0) at cell (0, 0)
        document().moveCursor(CursorStep::Right);
        window()->editor().keyDown(32, 0); // (2, 0) at cell (1, 0)
        document().moveCursor(CursorStep::Right);
        // With 1 as keyDown's second argument Space steps back, from (2, 0) to (1, 0), as the note
        // and the check below show.
        window()->editor().keyDown(32, 1); // back to (1, 0) at cell (2, 0)
        QCOMPARE(mapCell(document(), 2, 0), page(0, 1, 0));

        // Each stamp takes its own snapshot, so one undo clears only cell (2, 0) and leaves the
        // first two stamps.
        window()->editor().command(Command::Undo);
        QCOMPARE(mapCell(document(), 0, 0), page(0, 1, 0));
        QCOMPARE(mapCell(document(), 1, 0), page(0, 2, 0));
        QCOMPARE(mapCell(document(), 2, 0), plainCell(Colour::White));
    }

    void toolSheetPicksReachTheActions()
    {
        QComboBox *fonts = window()->findChild<SettingsPanel *>(QStringLiteral("settingsPanel"))->fontList();
        // The family must be installed: findText gives −1 otherwise, and the test stops here.
        const int gothic = fonts->findText(QStringLiteral("IPAGothic"));
        QVERIFY(gothic >= 0);
        fonts->setCurrentIndex(gothic);
        // QComboBox raises activated only for a user's choice, not for setCurrentIndex, so it is
        // emitted here as a user pick would.
        emit fonts->activated(gothic);

        // Cell 47 is row 7, column 5 of the tool sheet: the text in the font
        // chosen on the settings panel.
        QTest::mouseClick(m_palette, Qt::LeftButton, {}, QPoint(65, 65));
        document().moveCursorToPoint(QPoint(64, 32));
        const QImage before = document().image();
        // The prompter answers the next text request with "A".
        prompter().inputAnswers = {QStringLiteral("A")};
        // (161, 545) is tool cell (5, 7): 161 − 16 = 145 gives 4.53, and 545 − 320 − 16 = 209
        // gives 6.53, each rounding up.
        QTest::mouseClick(m_palette, Qt::LeftButton, {}, QPoint(5 * 32 + 1, 320 + 7 * 32 + 1));
        QCOMPARE(prompter().inputs.size(), 1);
        QCOMPARE(prompter().inputs[0].prompt, QStringLiteral("文字入力"));
        const QImage printed = document().image();
        const QString text = QStringLiteral("A");
        // The same text printed with the same helpers on the map from before the tool must match
        // exactly, and a Mincho print must not, which shows the combo box choice reached the tool.
        QCOMPARE(printed, outlinedTextIn(QStringLiteral("IPAGothic"), before, QPoint(64, 32), text));
        QVERIFY(printed != outlinedTextIn(QStringLiteral("IPAMincho"), before, QPoint(64, 32), text));
        // The tool buffer holds the picked tool cell apart from the tile buffer.
        QCOMPARE(selection().toolBuffer(), StandInSheets::cell(StandInSheets::ToolSheet, 5, 7));
        // No change of the tile selection.
        QCOMPARE(selection().selectedTile(), QPoint(2, 2));
        QCOMPARE(selection().markerCell(), QPoint(2, 2));

        // Cell 11, a road-number sign, asks under the main window's caption.
        QTest::mouseClick(m_palette, Qt::LeftButton, {}, QPoint(5 * 32 + 1, 320 + 1 * 32 + 1));
        // (161, 353) is tool cell (5, 1), and 1 × 6 + 5 = 11.
        QCOMPARE(prompter().inputs.size(), 2);
        QCOMPARE(prompter().inputs[1].prompt, QStringLiteral("道路番号"));
        QCOMPARE(prompter().inputs[1].title, window()->windowTitle());
    }

    void clicksBelowTheSheetsStampNothing()
    {
        QTest::mouseClick(m_palette, Qt::LeftButton, {}, QPoint(50, 600));
        // No stamp was made, so no snapshot exists.
        QVERIFY(!document().undoSnapshot());
    }

private:
    // These accessors go through the fixture on every call, so they work only between init and
    // cleanup.
    MainWindow *window() const { return m_fixture->window.get(); }
    MapDocument &document() const { return window()->editor().document(); }
    TileSelection &selection() const { return window()->editor().selection(); }
    ScriptedPrompter &prompter() const { return m_fixture->prompter; }

    std::unique_ptr<StandInSheets> m_sheets;
    std::unique_ptr<WindowFixture> m_fixture;
    // Not owned; set in init from the window's children.
    TilePalette *m_palette = nullptr;
    MapCanvas *m_canvas = nullptr;
};

// Start-up and paging with missing or damaged sheet files, checked through the messages the
// prompter records.
class TestUnreadableSheets : public QObject
{
    Q_OBJECT
private slots:
    void toldOnceWhichFiles()
    {
        // Sheets for this test alone; page 2 is deleted and the tool sheet damaged before the
        // window loads them.
        StandInSheets sheets;
        sheets.remove(SheetFiles::tilePage(2));
        sheets.spoil(SheetFiles::toolSheet());
        WindowFixture fixture(sheets.folder());
        fixture->show();
        QVERIFY(QTest::qWaitForWindowExposed(fixture.window.get()));
        ScriptedPrompter &prompter = fixture.prompter;
        // Waits for the single start-up message, which names each failed file after a prefix for
        // its kind of failure.
        QTRY_COMPARE(prompter.messages.size(), 1);
        const QString text = prompter.messages[0].text;
        QVERIFY2(text.contains(QStringLiteral("見つかりません: amapiconA2.bmp")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("読み込めません: amapiconB0.bmp")), qPrintable(text));
        // Page 1 loaded, so it must not be named.
        QVERIFY(!text.contains(QStringLiteral("amapiconA1.bmp")));

        TileSelection &selection = fixture->editor().selection();
        MapDocument &document = fixture->editor().document();
        // The tool sheet is blank but still there to pick from.
        QCOMPARE(selection.toolSheetRect(), QRect(0, 320, 192, 256));
        QSignalSpy picked(fixture->findChild<TilePalette *>(QStringLiteral("palette")), &TilePalette::toolPicked);
        QTest::mouseClick(fixture->findChild<TilePalette *>(QStringLiteral("palette")), Qt::LeftButton, {}, QPoint(10, 330));
        QCOMPARE(picked.size(), 1);
        // Its cells read as white.
        QCOMPARE(selection.toolBuffer(), plainCell(Colour::White));

        // Twice round the pages: the missing page shows blank, nothing more is said.
        for (int press = 1; press <= 8; ++press) {
            QTest::mouseClick(fixture->findChild<QPushButton *>(QStringLiteral("pageButton")), Qt::LeftButton);
            // Page 2 comes up on presses 2 and 6; each time the blank page still spans 192 by 320,
            // and stamping from it gives white.
            if (selection.page() == 2) {
                QCOMPARE(selection.tileSheetRect(), QRect(0, 0, 192, 320));
                document.moveCursorToPoint(QPoint(64, 0));
                fixture->editor().keyDown(13, 0);
                QCOMPARE(mapCell(document, 2, 0), plainCell(Colour::White));
                // Stepping forward and back on the blank page must not report the missing file
                // again.
                fixture->editor().keyDown(34, 0);
                fixture->editor().keyDown(33, 0);
            }
        }
        // Lets any queued message arrive before the count is checked.
        QCoreApplication::processEvents();
        QCOMPARE(prompter.messages.size(), 1);
    }

    void allMissingStillStarts()
    {
        // An empty folder, so every tile page and the tool sheet are missing.
        QTemporaryDir empty;
        WindowFixture fixture(empty.path());
        ScriptedPrompter &prompter = fixture.prompter;
        // All missing files are listed in one message, not one message each.
        QTRY_COMPARE(prompter.messages.size(), 1);
        for (int page = 0; page < TileSelection::Pages; ++page)
            QVERIFY(prompter.messages[0].text.contains(SheetFiles::tilePage(page)));
        QVERIFY(prompter.messages[0].text.contains(SheetFiles::toolSheet()));

        // Neither key may fail on blank sheets; Enter stamps the blank page's cell, leaving map
        // cell (0, 0) white.
        fixture->editor().keyDown(13, 0);
        // With 4 as the second argument Space steps back, wrapping from the first cell (0, 0) to
        // the last, (5, 9).
        fixture->editor().keyDown(32, 4);
        QCOMPARE(mapCell(fixture->editor().document(), 0, 0), plainCell(Colour::White));
        QCOMPARE(fixture->editor().selection().selectedTile(), QPoint(5, 9));
    }

    void fileLostWhileRunningIsToldOnce()
    {
        StandInSheets sheets;
        WindowFixture fixture(sheets.folder());
        ScriptedPrompter &prompter = fixture.prompter;
        // A full set of sheets must give no message at start, once queued events have run.
        QCoreApplication::processEvents();
        QVERIFY(prompter.messages.isEmpty());

        // Page 1 is removed after start, so the failure can show only when the button loads that
        // page.
        sheets.remove(SheetFiles::tilePage(1));
        // click() emits the button's signals straight away, and the message is checked without
        // waiting.
        fixture->findChild<QPushButton *>(QStringLiteral("pageButton"))->click();
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages[0].text,
                 QStringLiteral("画像ファイルが見つかりません: amapiconA1.bmp"));
        // Four more presses go round to page 1 again; the file is still gone, yet no second
        // message may come.
        for (int press = 0; press < 4; ++press)
            fixture->findChild<QPushButton *>(QStringLiteral("pageButton"))->click();
        QCOMPARE(fixture->editor().selection().page(), 1);
        QCOMPARE(prompter.messages.size(), 1);
    }
};

int main(int argc, char *argv[])
{
    // One application object serves all three test classes, run one after another.
    QApplication app(argc, argv);
    int status = 0;
    {
        // Each class lives in its own block, so it is destroyed before the next one runs.
        TestPaletteView view;
        // qExec returns the number of failures; OR-ing keeps the exit status non-zero once any
        // class fails.
        status |= QTest::qExec(&view, argc, argv);
    }
    {
        TestPaletteInWindow inWindow;
        status |= QTest::qExec(&inWindow, argc, argv);
    }
    {
        TestUnreadableSheets unreadable;
        status |= QTest::qExec(&unreadable, argc, argv);
    }
    return status;
}

#include "tst_palette.moc"
