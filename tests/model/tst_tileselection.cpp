// The palette's state without a widget: pick rounding, stepping with wrap-around, the marker, pages, tool cells and sheets that cannot be read.
#include "model/map/tileselection.h"
#include "core/sheetfiles.h"
#include "standinselection.h"
#include "standinsheets.h"
#include "testimages.h"

#include <QSignalSpy>
#include <QTest>

namespace {

QImage page(int index, int column, int row)
{
    return StandInSheets::cell(index, column, row);
}

// One 32 × 32 cell of a single colour: black is what a buffer holds before any pick, white is what
// a missing or unreadable sheet gives.
QImage plainCell(Bgr colour)
{
    return TestImages::filled(QSize(32, 32), colour);
}

// Cells are 32 pixels square, so cell (3, 2) is QRect(96, 64, 32, 32), the marker rectangle
// checked in markSelectedRepaintsOldAndNewMarker.
QRect cellRect(int column, int row)
{
    return QRect(32 * column, 32 * row, 32, 32);
}

} // namespace

class TestTileSelection : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_standIn = std::make_unique<StandInSelection>();
        m_sheets = &m_standIn->sheets;
        m_selection = &m_standIn->selection;
    }
    // After the reset the two raw pointers dangle until the next init sets them again.
    void cleanup() { m_standIn.reset(); }

    // The tile sheet is 6 × 10 cells of 32 pixels (192 × 320); the tool sheet sits right below it
    // at y 320 and is 6 × 8 cells. Offset (64, 96) is cell (2, 3), and the tool copy at (96, 224)
    // is cell (3, 7) in the tool sheet's own coordinates.
    void sheetsLoadedAndPlaced()
    {
        QCOMPARE(m_selection->page(), 0);
        QCOMPARE(m_selection->tileSheetRect(), QRect(0, 0, 192, 320));
        QCOMPARE(m_selection->toolSheetRect(), QRect(0, 320, 192, 256));
        QCOMPARE(m_selection->tileSheet().copy(64, 96, 32, 32), page(0, 2, 3));
        QCOMPARE(m_selection->toolSheet().copy(96, 224, 32, 32),
                 page(StandInSheets::ToolSheet, 3, 7));
        QCOMPARE(m_selection->selectedTile(), QPoint(0, 0));
        QCOMPARE(m_selection->markerRect(), cellRect(0, 0));
        QCOMPARE(m_selection->tileBuffer(), plainCell(Colour::Black));
        QCOMPARE(m_selection->toolBuffer(), plainCell(Colour::Black));
        QCOMPARE(m_selection->takeSheetProblems(), QString());
    }

    // A fresh selection emits changed once on loading, covering the whole strip: 320 rows of tiles
    // plus 256 of tools make 576.
    void loadingSaysWhereTheStripChanged()
    {
        TileSelection fresh;
        QSignalSpy changed(&fresh, &TileSelection::changed);
        fresh.loadSheets(m_sheets->folder());
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed[0][0].toRect(), QRect(0, 0, 192, 576));
    }

    // A pixel lying on the border between two cells goes to the even-numbered one: 32 gives 0, 64
    // gives 2, 96 gives 2, 128 gives 4 and 160 gives 4, while every other pixel gives the cell it
    // lies in.
    void cellAtRoundsHalfToEven_data()
    {
        QTest::addColumn<int>("pixel");
        QTest::addColumn<int>("cell");
        const QList<QPair<int, int>> table = {
            {0, 0}, {1, 0}, {31, 0}, {32, 0}, {33, 1}, {63, 1}, {64, 2}, {95, 2}, {96, 2},
            {97, 3}, {127, 3}, {128, 4}, {159, 4}, {160, 4}, {161, 5}, {191, 5},
        };
        for (const auto &[pixel, cell] : table)
            QTest::addRow("%d", pixel) << pixel << cell;
    }
    void cellAtRoundsHalfToEven()
    {
        QFETCH(int, pixel);
        QFETCH(int, cell);
        QCOMPARE(TileSelection::cellAt(pixel), cell);
    }

    void pickCopiesTheTileAndLeavesTheMarker_data()
    {
        QTest::addColumn<QPoint>("cell");
        QTest::newRow("first") << QPoint(0, 0);
        QTest::newRow("inside") << QPoint(3, 2);
        QTest::newRow("last") << QPoint(5, 9);
    }
    void pickCopiesTheTileAndLeavesTheMarker()
    {
        QFETCH(QPoint, cell);
        QSignalSpy changed(m_selection, &TileSelection::changed);
        // pickTile copies the cell into the tile buffer and records it as selected, but emits
        // nothing.
        m_selection->pickTile(cell);
        QCOMPARE(m_selection->selectedTile(), cell);
        QCOMPARE(m_selection->tileBuffer(), page(0, cell.x(), cell.y()));
        // Nothing shown changes until the tile is stamped and marked.
        QCOMPARE(m_selection->markerRect(), cellRect(0, 0));
        QCOMPARE(changed.size(), 0);
    }

    void markSelectedRepaintsOldAndNewMarker()
    {
        QSignalSpy changed(m_selection, &TileSelection::changed);
        m_selection->pickTile(QPoint(3, 2));
        // markSelected moves the marker to the selected tile and emits changed for the old marker
        // cell first, then the new one.
        m_selection->markSelected();
        QCOMPARE(m_selection->markerRect(), QRect(96, 64, 32, 32));
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed[0][0].toRect(), cellRect(0, 0));
        QCOMPARE(changed[1][0].toRect(), cellRect(3, 2));

        // Marking the same tile again shows nothing new.
        m_selection->pickTile(QPoint(3, 2));
        m_selection->markSelected();
        QCOMPARE(changed.size(), 2);
    }

    // The stand-in pages are 6 x 10 whole cells; the others are cut to sizes
    // that end in part of a cell, where stepping back rounds the last index
    // a half to the even neighbour and stepping forward only reaches whole
    // cells.
    void stepsWrapAroundTheSheet_data()
    {
        QTest::addColumn<QSize>("sheetSize");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QPoint>("to");
        const QSize whole(192, 320);
        QTest::newRow("next on the last cell") << whole << QPoint(5, 9) << true << QPoint(0, 0);
        QTest::newRow("previous on the first cell") << whole << QPoint(0, 0) << false << QPoint(5, 9);
        QTest::newRow("previous at a row's start") << whole << QPoint(0, 3) << false << QPoint(5, 2);
        QTest::newRow("next at a row's end") << whole << QPoint(5, 3) << true << QPoint(0, 4);
        QTest::newRow("next inside a row") << whole << QPoint(2, 7) << true << QPoint(3, 7);
        QTest::newRow("previous inside a row") << whole << QPoint(3, 7) << false << QPoint(2, 7);

        // 208 / 32 = 6.5 and 336 / 32 = 10.5. Each last index is the cell count less one with a
        // half going to the even neighbour, so 6.5 − 1 = 5.5 gives 6 and 10.5 − 1 = 9.5 gives 10,
        // which is where stepping back from (0, 0) lands.
        const QSize halves(208, 336); // 6.5 x 10.5 cells
        QTest::newRow("6.5 x 10.5: next at the last whole cell") << halves << QPoint(5, 9) << true << QPoint(0, 0);
        QTest::newRow("6.5 x 10.5: previous on the first cell") << halves << QPoint(0, 0) << false << QPoint(6, 10);
        QTest::newRow("6.5 x 10.5: previous at a row's start") << halves << QPoint(0, 3) << false << QPoint(6, 2);
        QTest::newRow("6.5 x 10.5: next from the half cell") << halves << QPoint(6, 10) << true << QPoint(0, 0);

        // 7.5 − 1 = 6.5 goes to the even 6, so stepping back lands on (6, 6), which is also the
        // last whole cell that stepping forward reaches.
        const QSize evenHalves(240, 240); // 7.5 x 7.5 cells
        QTest::newRow("7.5 x 7.5: previous on the first cell") << evenHalves << QPoint(0, 0) << false << QPoint(6, 6);
        QTest::newRow("7.5 x 7.5: next at a row's last whole cell") << evenHalves << QPoint(6, 2) << true << QPoint(0, 3);
        QTest::newRow("7.5 x 7.5: next on the last whole cell") << evenHalves << QPoint(6, 6) << true << QPoint(0, 0);

        // 6.25 − 1 = 5.25 rounds to 5, the same last cell as a sheet of 6 × 10 whole cells.
        const QSize quarters(200, 328); // 6.25 x 10.25 cells
        QTest::newRow("6.25 x 10.25: previous on the first cell") << quarters << QPoint(0, 0) << false << QPoint(5, 9);
        QTest::newRow("6.25 x 10.25: next on the last whole cell") << quarters << QPoint(5, 9) << true << QPoint(0, 0);

        // Half a cell has no whole cell, so both directions stay on (0, 0).
        const QSize half(16, 16); // half a cell
        QTest::newRow("half a cell: next") << half << QPoint(0, 0) << true << QPoint(0, 0);
        QTest::newRow("half a cell: previous") << half << QPoint(0, 0) << false << QPoint(0, 0);
    }
    void stepsWrapAroundTheSheet()
    {
        QFETCH(QSize, sheetSize);
        QFETCH(QPoint, from);
        QFETCH(bool, forward);
        QFETCH(QPoint, to);
        // Page 0's file is overwritten with the cut sheet and reloaded, so the selection takes the
        // new size from the file.
        const QImage sheet = StandInSheets::sheet(0, StandInSheets::TileRows)
                                 .copy(QRect(QPoint(0, 0), sheetSize));
        QVERIFY(sheet.save(m_sheets->path(SheetFiles::tilePage(0)), "BMP"));
        m_selection->loadSheets(m_sheets->folder());
        QCOMPARE(m_selection->tileSheetRect(), QRect(QPoint(0, 0), sheetSize));

        m_selection->pickTile(from);
        QCOMPARE(forward ? m_selection->nextTile() : m_selection->previousTile(), to);
        // nextTile and previousTile only report the neighbour; the selection stays where it was.
        QCOMPARE(m_selection->selectedTile(), from);
    }

    void pageCyclesAndKeepsTheSelection()
    {
        m_selection->pickTile(QPoint(2, 3));
        m_selection->markSelected();
        QSignalSpy changed(m_selection, &TileSelection::changed);

        // One changed covers the tile sheet's area; the selected cell and the marker carry over to
        // the new page.
        m_selection->nextPage();
        QCOMPARE(m_selection->page(), 1);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed[0][0].toRect(), QRect(0, 0, 192, 320));
        QCOMPARE(m_selection->tileSheet().copy(64, 96, 32, 32), page(1, 2, 3));
        QCOMPARE(m_selection->selectedTile(), QPoint(2, 3));
        QCOMPARE(m_selection->markerRect(), cellRect(2, 3));
        // The buffer keeps the tile of page 0 until the next pick.
        QCOMPARE(m_selection->tileBuffer(), page(0, 2, 3));
        m_selection->pickTile(m_selection->selectedTile());
        QCOMPARE(m_selection->tileBuffer(), page(1, 2, 3));

        // Three more presses bring page 0 back, so the cycle has four pages.
        for (int press = 2; press <= 4; ++press)
            m_selection->nextPage();
        QCOMPARE(m_selection->page(), 0);
        QCOMPARE(m_selection->tileSheet().copy(64, 96, 32, 32), page(0, 2, 3));
        // The tool sheet stays where page 0 put it.
        QCOMPARE(m_selection->toolSheetRect(), QRect(0, 320, 192, 256));
        QCOMPARE(m_selection->takeSheetProblems(), QString());
    }

    void pageChangeRepaintsWhatEitherPageCovered()
    {
        // Page 1 is replaced by a 14-row sheet, 14 × 32 = 448 pixels tall.
        QVERIFY(StandInSheets::sheet(1, 14).save(m_sheets->path(SheetFiles::tilePage(1)), "BMP"));
        QSignalSpy changed(m_selection, &TileSelection::changed);
        m_selection->nextPage();
        m_selection->nextPage();
        QCOMPARE(changed.size(), 2);
        // Both page changes, 0 to 1 and 1 to 2, repaint 448 pixels, the taller of the two pages
        // involved.
        QCOMPARE(changed[0][0].toRect(), QRect(0, 0, 192, 448));
        QCOMPARE(changed[1][0].toRect(), QRect(0, 0, 192, 448));
        // A taller page reaches under the tool sheet, which stays put.
        QCOMPARE(m_selection->toolSheetRect(), QRect(0, 320, 192, 256));
    }

    void toolPickCopiesAndGivesTheIndex_data()
    {
        QTest::addColumn<QPoint>("cell");
        QTest::addColumn<int>("index");
        // The index is row × 6 + column: (5, 1) gives 11, (3, 7) gives 45, and (5, 7) is the last
        // of the 48 tool cells.
        QTest::newRow("first") << QPoint(0, 0) << 0;
        QTest::newRow("row 1, column 5") << QPoint(5, 1) << 11;
        QTest::newRow("row 7, column 3") << QPoint(3, 7) << 45;
        QTest::newRow("last") << QPoint(5, 7) << 47;
    }
    void toolPickCopiesAndGivesTheIndex()
    {
        QFETCH(QPoint, cell);
        QFETCH(int, index);
        // A tile is picked and marked first so the test can show that pickTool leaves all of it
        // alone.
        m_selection->pickTile(QPoint(2, 2));
        m_selection->markSelected();
        QSignalSpy changed(m_selection, &TileSelection::changed);
        QCOMPARE(m_selection->pickTool(cell), index);
        QCOMPARE(m_selection->toolBuffer(), page(StandInSheets::ToolSheet, cell.x(), cell.y()));
        // No mark on the sheet and no change of the tile selection.
        QCOMPARE(changed.size(), 0);
        QCOMPARE(m_selection->selectedTile(), QPoint(2, 2));
        QCOMPARE(m_selection->markerRect(), cellRect(2, 2));
        QCOMPARE(m_selection->tileBuffer(), page(0, 2, 2));
    }

    void problemsNamedOnceInOneMessage()
    {
        StandInSheets sheets;
        sheets.remove(SheetFiles::tilePage(2));
        sheets.spoil(SheetFiles::toolSheet());
        TileSelection selection;
        selection.loadSheets(sheets.folder());
        // The same missing picture is noted twice but named only once in the message.
        selection.notePictureProblem(SheetFiles::toolbar(), TileSelection::Problem::Missing);
        selection.notePictureProblem(SheetFiles::toolbar(), TileSelection::Problem::Missing);
        // Missing files are listed on one line and unreadable ones on a second, each name once;
        // the removed page and the noted toolbar share the first line, and the spoiled tool sheet
        // is on the second.
        QCOMPARE(selection.takeSheetProblems(),
                 QStringLiteral("画像ファイルが見つかりません: amapiconA2.bmp, toolbar.bmp\n"
                                "画像ファイルを読み込めません: amapiconB0.bmp"));
        // Taking the problems empties them, so a second take gives an empty string.
        QCOMPARE(selection.takeSheetProblems(), QString());

        // The tool sheet is blank but still there to pick from.
        QCOMPARE(selection.toolSheetRect(), QRect(0, 320, 192, 256));
        // The unreadable tool sheet keeps its usual place and size but is all white.
        QVERIFY(TestImages::allPixels(selection.toolSheet(), selection.toolSheet().rect(), qRgb(255, 255, 255)));
        selection.pickTool(QPoint(0, 0));
        QCOMPARE(selection.toolBuffer(), plainCell(Colour::White));

        // Twice round the pages: the missing page shows blank cells, page 0's
        // size; nothing more is said.
        for (int press = 1; press <= 8; ++press) {
            selection.nextPage();
            // Page 2 is reached twice in the eight presses, and is checked each time.
            if (selection.page() == 2) {
                QCOMPARE(selection.tileSheetRect(), QRect(0, 0, 192, 320));
                selection.pickTile(selection.selectedTile());
                QCOMPARE(selection.tileBuffer(), plainCell(Colour::White));
            }
        }
        // Visiting the missing page again adds no new problem after the first take.
        QCOMPARE(selection.takeSheetProblems(), QString());
    }

    void allMissingGivesBlankSheets()
    {
        QTemporaryDir empty;
        TileSelection selection;
        selection.loadSheets(empty.path());
        const QString text = selection.takeSheetProblems();
        // With every file missing there is only the missing-file line, naming every tile page and
        // the tool sheet, and no newline.
        QVERIFY(text.startsWith(QStringLiteral("画像ファイルが見つかりません: ")));
        for (int page = 0; page < TileSelection::Pages; ++page)
            QVERIFY(text.contains(SheetFiles::tilePage(page)));
        QVERIFY(text.contains(SheetFiles::toolSheet()));
        QVERIFY(!text.contains(u'\n'));

        // Blank sheets of the fixed empty sizes replace the missing ones, and the tool sheet still
        // starts at y 320.
        QCOMPARE(selection.tileSheetRect(), QRect(QPoint(0, 0), TileSelection::EmptyTileSheet));
        QCOMPARE(selection.toolSheetRect(), QRect(QPoint(0, 320), TileSelection::EmptyToolSheet));
        // Stepping back from (0, 0) lands on (5, 9), so the blank tile sheet steps like a page of
        // 6 × 10 whole cells.
        QCOMPARE(selection.previousTile(), QPoint(5, 9));
        selection.pickTile(selection.previousTile());
        QCOMPARE(selection.tileBuffer(), plainCell(Colour::White));
    }

    // A sheet's rows are read from its file when first shown or picked: a
    // file changed after the start gives blank cells where no row had been
    // read, and the rows already read stay as they were.
    void rowsReadWhenFirstShownOrPicked()
    {
        // Showing this rectangle reads tile row 2, and picking tool (1, 6) reads tool row 6, both
        // before the files are spoiled.
        QCOMPARE(m_selection->tileSheet(cellRect(0, 2)).copy(cellRect(4, 2)), page(0, 4, 2));
        m_selection->pickTool(QPoint(1, 6));
        QCOMPARE(m_selection->toolBuffer(), page(StandInSheets::ToolSheet, 1, 6));
        m_sheets->spoil(SheetFiles::tilePage(0));
        m_sheets->spoil(SheetFiles::toolSheet());

        QCOMPARE(m_selection->tileSheet(cellRect(0, 2)).copy(cellRect(4, 2)), page(0, 4, 2));
        m_selection->pickTile(QPoint(1, 5));
        // Tile row 5 had not been read before the file was spoiled, so the pick gives a white
        // cell.
        QCOMPARE(m_selection->tileBuffer(), plainCell(Colour::White));
        // toolSheet takes a rectangle in strip coordinates, so tool row 6 is moved down by the 320
        // pixels of the tile sheet.
        const QImage &tools = m_selection->toolSheet(cellRect(0, 6).translated(0, 320));
        QCOMPARE(tools.copy(cellRect(5, 6)), page(StandInSheets::ToolSheet, 5, 6));
        m_selection->pickTool(QPoint(2, 0));
        QCOMPARE(m_selection->toolBuffer(), plainCell(Colour::White));
        // No problem is reported for the files spoiled after loading.
        QCOMPARE(m_selection->takeSheetProblems(), QString());
    }

    void fileLostWhileRunningIsToldOnce()
    {
        // The file of page 1 is removed after loading and is reported only when that page is first
        // shown.
        m_sheets->remove(SheetFiles::tilePage(1));
        m_selection->nextPage();
        QCOMPARE(m_selection->takeSheetProblems(),
                 QStringLiteral("画像ファイルが見つかりません: amapiconA1.bmp"));
        // Four presses go once round the four pages back to page 1, and the loss is not told
        // again.
        for (int press = 0; press < 4; ++press)
            m_selection->nextPage();
        QCOMPARE(m_selection->page(), 1);
        QCOMPARE(m_selection->takeSheetProblems(), QString());
    }

private:
    std::unique_ptr<StandInSelection> m_standIn;
    StandInSheets *m_sheets = nullptr;
    TileSelection *m_selection = nullptr;
};

QTEST_MAIN(TestTileSelection)
#include "tst_tileselection.moc"
