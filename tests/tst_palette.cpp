// Picking, stepping and stamping tiles, the page button, tool cell picks and unreadable sheets.
#include "app/mainwindow.h"
#include "map/mapcanvas.h"
#include "map/tilepalette.h"
#include "scriptedprompter.h"
#include "standinsheets.h"
#include "testfolders.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

const QRgb White = qRgb(255, 255, 255);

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

} // namespace

class TestPalette : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_sheets = std::make_unique<StandInSheets>();
        m_folders = std::make_unique<TestFolders>();
        m_prompter = std::make_unique<ScriptedPrompter>();
        m_window = m_sheets->makeWindow(*m_folders, *m_prompter);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_palette = m_window->tilePalette();
        m_canvas = m_window->canvas();
    }
    void cleanup()
    {
        m_window.reset();
        m_prompter.reset();
        m_folders.reset();
        m_sheets.reset();
    }

    void sheetsLoadedAndPlaced()
    {
        QCOMPARE(m_palette->page(), 0);
        QCOMPARE(m_palette->tileSheetRect(), QRect(0, 0, 192, 320));
        QCOMPARE(m_palette->toolSheetRect(), QRect(0, 320, 192, 256));
        QCOMPARE(m_palette->tileSheet().copy(64, 96, 32, 32), page(0, 2, 3));
        QCOMPARE(m_palette->tileBuffer(), plainCell(qRgb(0, 0, 0)));
        QVERIFY(m_prompter->messages.isEmpty());
    }

    void clickPicksByHalfToEvenRounding_data()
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
    void clickPicksByHalfToEvenRounding()
    {
        QFETCH(int, pixel);
        QFETCH(int, cell);
        QCOMPARE(TilePalette::pickIndex(pixel), cell);

        // Column and row alike, through a real click on the sheet (a click
        // at the widget's corner cannot be sent: a null point means its centre).
        m_canvas->setCursorLeft(64);
        m_canvas->setCursorTop(32);
        if (pixel == 0)
            m_palette->pickTile(0, 0);
        else
            QTest::mouseClick(m_palette, Qt::LeftButton, {}, QPoint(pixel, pixel));
        QCOMPARE(m_palette->selectedTile(), QPoint(cell, cell));
        QCOMPARE(m_palette->markerPosition(), QPoint(32 * cell, 32 * cell));
        QCOMPARE(m_palette->tileBuffer(), page(0, cell, cell));
        QCOMPARE(mapCell(m_canvas->mapImage(), 2, 1), page(0, cell, cell));
        QVERIFY(m_canvas->hasUndoSnapshot());
        QCOMPARE(mapCell(*m_canvas->undoSnapshot(), 2, 1), plainCell(White));
    }

    void anyButtonPicks()
    {
        QTest::mouseClick(m_palette, Qt::RightButton, {}, QPoint(40, 70));
        QCOMPARE(m_palette->selectedTile(), QPoint(1, 2));
        QCOMPARE(mapCell(m_canvas->mapImage(), 0, 0), page(0, 1, 2));
    }

    void stepsWrapAroundTheSheet_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<int>("keyCode");
        QTest::addColumn<QPoint>("to");
        QTest::newRow("Page Down on the last cell") << QPoint(5, 9) << 34 << QPoint(0, 0);
        QTest::newRow("Page Up on the first cell") << QPoint(0, 0) << 33 << QPoint(5, 9);
        QTest::newRow("Page Up at a row's start") << QPoint(0, 3) << 33 << QPoint(5, 2);
        QTest::newRow("Page Down at a row's end") << QPoint(5, 3) << 34 << QPoint(0, 4);
        QTest::newRow("Page Down inside a row") << QPoint(2, 7) << 34 << QPoint(3, 7);
        QTest::newRow("Space on the last cell") << QPoint(5, 9) << 32 << QPoint(0, 0);
    }
    void stepsWrapAroundTheSheet()
    {
        QFETCH(QPoint, from);
        QFETCH(int, keyCode);
        QFETCH(QPoint, to);
        m_palette->pickTile(32 * from.x() + 1, 32 * from.y() + 1);
        m_canvas->setCursorLeft(96);
        m_window->keyDown(keyCode, 0);
        QCOMPARE(m_palette->selectedTile(), to);
        QCOMPARE(m_palette->markerPosition(), to * 32);
        QCOMPARE(mapCell(m_canvas->mapImage(), 3, 0), page(0, to.x(), to.y()));
        // The snapshot was taken just before this stamp.
        QCOMPARE(mapCell(*m_canvas->undoSnapshot(), 3, 0), plainCell(White));
    }

    void enterRightAfterStartupStampsTheFirstTile()
    {
        m_canvas->setCursorLeft(32);
        m_window->keyDown(13, 0);
        QCOMPARE(mapCell(m_canvas->mapImage(), 1, 0), page(0, 0, 0));
        QCOMPARE(m_palette->selectedTile(), QPoint(0, 0));
        m_window->command(7);
        QCOMPARE(mapCell(m_canvas->mapImage(), 1, 0), plainCell(White));
    }

    void doubleClickBeforeAnyPickStampsBlack()
    {
        // The first press moves the cursor to the cell under the pointer.
        doubleClick(m_canvas, QPoint(1 + 32 * 2 + 5, 1 + 32 * 1 + 5));
        QCOMPARE(m_canvas->cursorPosition(), QPoint(64, 32));
        const QImage map = m_canvas->mapImage();
        QCOMPARE(mapCell(map, 2, 1), plainCell(qRgb(0, 0, 0)));
        QCOMPARE(mapCell(map, 1, 1), plainCell(White));
        QVERIFY(m_canvas->hasUndoSnapshot());
    }

    void doubleClickOnTheSheetStampsOnce()
    {
        doubleClick(m_palette, QPoint(70, 40));
        QCOMPARE(mapCell(m_canvas->mapImage(), 0, 0), page(0, 2, 1));
        m_window->command(7);
        QCOMPARE(mapCell(m_canvas->mapImage(), 0, 0), plainCell(White));
    }

    void pageButtonCyclesAndKeepsTheBuffer()
    {
        QTest::mouseClick(m_palette, Qt::LeftButton, {}, QPoint(70, 100)); // (2, 3) of page 0
        QCOMPARE(m_palette->selectedTile(), QPoint(2, 3));

        QTest::mouseClick(m_window->pageButton(), Qt::LeftButton);
        QCOMPARE(m_palette->page(), 1);
        QCOMPARE(QApplication::focusWidget(), m_canvas);
        QCOMPARE(m_palette->tileSheet().copy(64, 96, 32, 32), page(1, 2, 3));
        QCOMPARE(m_palette->selectedTile(), QPoint(2, 3));
        QCOMPARE(m_palette->markerPosition(), QPoint(64, 96));

        // A double click still stamps the tile picked on page 0 ...
        doubleClick(m_canvas, QPoint(1 + 32 * 4 + 3, 1 + 3));
        QCOMPARE(mapCell(m_canvas->mapImage(), 4, 0), page(0, 2, 3));
        // ... while Enter copies the tile at the marker of page 1.
        m_canvas->setCursorLeft(32 * 5);
        m_window->keyDown(13, 0);
        QCOMPARE(mapCell(m_canvas->mapImage(), 5, 0), page(1, 2, 3));

        for (int press = 2; press <= 4; ++press)
            QTest::mouseClick(m_window->pageButton(), Qt::LeftButton);
        QCOMPARE(m_palette->page(), 0);
        QCOMPARE(m_palette->tileSheet().copy(64, 96, 32, 32), page(0, 2, 3));
        // The tool sheet stays where page 0 put it.
        QCOMPARE(m_palette->toolSheetRect(), QRect(0, 320, 192, 256));
        QVERIFY(m_prompter->messages.isEmpty());
    }

    void undoRemovesOnlyTheLastStamp()
    {
        m_palette->pickTile(33, 1); // (1, 0) at cell (0, 0)
        m_canvas->moveCursorByKey(39);
        m_window->keyDown(32, 0); // (2, 0) at cell (1, 0)
        m_canvas->moveCursorByKey(39);
        m_window->keyDown(32, 1); // back to (1, 0) at cell (2, 0)
        QCOMPARE(mapCell(m_canvas->mapImage(), 2, 0), page(0, 1, 0));

        m_window->command(7);
        const QImage map = m_canvas->mapImage();
        QCOMPARE(mapCell(map, 0, 0), page(0, 1, 0));
        QCOMPARE(mapCell(map, 1, 0), page(0, 2, 0));
        QCOMPARE(mapCell(map, 2, 0), plainCell(White));
    }

    void markerIsDrawnWithTheMaskPen()
    {
        m_palette->pickTile(100, 70); // (3, 2)
        QCOMPARE(m_palette->markerPosition(), QPoint(96, 64));
        const QImage shown = m_palette->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage tile = page(0, 3, 2);
        const QRgb tileColour = tile.pixel(10, 10);
        // The frame keeps only red, the inside loses the low six bits of blue.
        QCOMPARE(shown.pixel(96 + 1, 64 + 10), tileColour & qRgb(255, 0, 0));
        QCOMPARE(shown.pixel(96 + 30, 64 + 20), tileColour & qRgb(255, 0, 0));
        QCOMPARE(shown.pixel(96 + 10, 64 + 10), tileColour & qRgb(255, 255, 0xC0));
        // Cells beside the marker show as they are.
        QCOMPARE(shown.pixel(64 + 10, 64 + 10), page(0, 2, 2).pixel(10, 10));
        QCOMPARE(shown.pixel(10, 320 + 10), StandInSheets::cell(StandInSheets::ToolSheet, 0, 0).pixel(10, 10));
    }

    void toolCellPickCopiesAndHandsOver_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QPoint>("cell");
        QTest::newRow("first") << QPoint(5, 5) << QPoint(0, 0);
        QTest::newRow("odd edge counts to the cell before") << QPoint(32, 32) << QPoint(0, 0);
        QTest::newRow("row 1, column 5") << QPoint(170, 40) << QPoint(5, 1);
        QTest::newRow("last") << QPoint(191, 255) << QPoint(5, 7);
    }
    void toolCellPickCopiesAndHandsOver()
    {
        QFETCH(QPoint, at);
        QFETCH(QPoint, cell);
        m_palette->pickTile(65, 65);
        QSignalSpy picked(m_palette, &TilePalette::toolPicked);
        QTest::mouseClick(m_palette, Qt::LeftButton, {}, at + QPoint(0, 320));
        QCOMPARE(picked.size(), 1);
        const QImage expected = StandInSheets::cell(StandInSheets::ToolSheet, cell.x(), cell.y());
        QCOMPARE(picked[0][0].toInt(), cell.y() * 6 + cell.x());
        QCOMPARE(picked[0][1].value<QImage>(), expected);
        QCOMPARE(m_palette->toolBuffer(), expected);
        QCOMPARE(m_palette->selectedTool(), cell);
        // No mark on the sheet and no change of the tile selection.
        QCOMPARE(m_palette->selectedTile(), QPoint(2, 2));
        QCOMPARE(m_palette->markerPosition(), QPoint(64, 64));
    }

    void clicksBelowTheSheetsPickNothing()
    {
        QSignalSpy picked(m_palette, &TilePalette::toolPicked);
        QTest::mouseClick(m_palette, Qt::LeftButton, {}, QPoint(50, 600));
        QCOMPARE(picked.size(), 0);
        QVERIFY(!m_canvas->hasUndoSnapshot());
    }

private:
    std::unique_ptr<StandInSheets> m_sheets;
    std::unique_ptr<TestFolders> m_folders;
    std::unique_ptr<ScriptedPrompter> m_prompter;
    std::unique_ptr<MainWindow> m_window;
    TilePalette *m_palette = nullptr;
    MapCanvas *m_canvas = nullptr;
};

class TestUnreadableSheets : public QObject
{
    Q_OBJECT
private slots:
    void toldOnceWhichFiles()
    {
        StandInSheets sheets;
        sheets.remove(TilePalette::pageFileName(2));
        sheets.spoil(TilePalette::toolSheetFileName());
        TestFolders folders;
        ScriptedPrompter prompter;
        auto window = sheets.makeWindow(folders, prompter);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_COMPARE(prompter.messages.size(), 1);
        const QString text = prompter.messages[0].text;
        QVERIFY2(text.contains(QStringLiteral("見つかりません: amapiconA2.bmp")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("読み込めません: amapiconB0.bmp")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("amapiconA1.bmp")));

        TilePalette *palette = window->tilePalette();
        MapCanvas *canvas = window->canvas();
        // The tool sheet is blank but still there to pick from.
        QCOMPARE(palette->toolSheetRect(), QRect(0, 320, 192, 256));
        QSignalSpy picked(palette, &TilePalette::toolPicked);
        QTest::mouseClick(palette, Qt::LeftButton, {}, QPoint(10, 330));
        QCOMPARE(picked.size(), 1);

        // Twice round the pages: the missing page shows blank, nothing more is said.
        for (int press = 1; press <= 8; ++press) {
            QTest::mouseClick(window->pageButton(), Qt::LeftButton);
            if (palette->page() == 2) {
                QCOMPARE(palette->tileSheetRect(), QRect(0, 0, 192, 320));
                canvas->setCursorLeft(64);
                window->keyDown(13, 0);
                QCOMPARE(mapCell(canvas->mapImage(), 2, 0), plainCell(White));
                window->keyDown(34, 0);
                window->keyDown(33, 0);
            }
        }
        QCoreApplication::processEvents();
        QCOMPARE(prompter.messages.size(), 1);
    }

    void allMissingStillStarts()
    {
        QTemporaryDir empty;
        TestFolders folders;
        ScriptedPrompter prompter;
        auto window = std::make_unique<MainWindow>(
            MainWindow::Services{prompter, folders.launcher, folders, WindowHook::create()},
            empty.path(), QString());
        QTRY_COMPARE(prompter.messages.size(), 1);
        for (int page = 0; page < TilePalette::Pages; ++page)
            QVERIFY(prompter.messages[0].text.contains(TilePalette::pageFileName(page)));
        QVERIFY(prompter.messages[0].text.contains(TilePalette::toolSheetFileName()));

        window->keyDown(13, 0);
        window->keyDown(32, 4);
        QCOMPARE(mapCell(window->canvas()->mapImage(), 0, 0), plainCell(White));
        QCOMPARE(window->tilePalette()->selectedTile(), QPoint(5, 9));
    }

    void fileLostWhileRunningIsToldOnce()
    {
        StandInSheets sheets;
        TestFolders folders;
        ScriptedPrompter prompter;
        auto window = sheets.makeWindow(folders, prompter);
        QCoreApplication::processEvents();
        QVERIFY(prompter.messages.isEmpty());

        sheets.remove(TilePalette::pageFileName(1));
        window->pageButton()->click();
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages[0].text,
                 QStringLiteral("タイル画像ファイルが見つかりません: amapiconA1.bmp"));
        for (int press = 0; press < 4; ++press)
            window->pageButton()->click();
        QCOMPARE(window->tilePalette()->page(), 1);
        QCOMPARE(prompter.messages.size(), 1);
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int status = 0;
    {
        TestPalette palette;
        status |= QTest::qExec(&palette, argc, argv);
    }
    {
        TestUnreadableSheets unreadable;
        status |= QTest::qExec(&unreadable, argc, argv);
    }
    return status;
}

#include "tst_palette.moc"
