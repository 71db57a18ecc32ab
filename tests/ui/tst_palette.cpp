// The palette strip on its own, and picking, stepping and stamping tiles, tool cell picks and unreadable sheets on the editor it is wired to.
#include "core/sheetfiles.h"
#include "core/virtualkeys.h"
#include "editor/mapeditor.h"
#include "editorfixture.h"
#include "model/map/mapdocument.h"
#include "model/map/sizerule.h"
#include "model/map/tileselection.h"
#include "model/map/toolactions.h"
#include "scaledpointer.h"
#include "standinselection.h"
#include "standinsheets.h"
#include "testimages.h"
#include "ui/map/mapcanvas.h"
#include "ui/map/tilepalette.h"

#include <QApplication>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The area painted since it was last emptied.
class PaintSpy : public QObject
{
public:
    // Grows with each paint event's region until a test assigns an empty region.
    QRegion region;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent *>(event)->region();
        // Only reads the event; the base class returns false, so the widget still paints as usual.
        return QObject::eventFilter(watched, event);
    }
};

// Press, release, then the second press that the system reports as a double click.
void doubleClick(QWidget *widget, QPoint at)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    // The closing release leaves no button down for the next event sent.
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

QImage page(int index, int column, int row)
{
    return StandInSheets::cell(index, column, row);
}

QImage plainCell(Bgr colour)
{
    // A 32-pixel cell of one colour, the form a blank white or a black cell takes on the map.
    return TestImages::filled(QSize(32, 32), colour);
}

QImage mapCell(const MapDocument &document, int column, int row)
{
    return TestImages::cell(document.image(), column, row);
}

// The map with the text printed by the outlined-text tool in the given family.
QImage outlinedTextIn(const QString &family, const QImage &map, QPoint cursor,
                      const QString &text)
{
    // A separate document repeats the tool's steps on the given map with the tool's own point
    // size, origin and extra offset, so between the two calls in the test only the family differs.
    MapDocument reference;
    EditUnit unit = reference.beginEdit(EditAction::DecoratedText);
    unit.open(map);
    reference.moveCursorToPoint(cursor);
    const QFont font = ToolActions::textFont(family, ToolActions::DecoratedTextPointSize);
    unit.printOutlined(text, font,
                       ToolActions::textOrigin(cursor, ToolActions::measure(text, font),
                                               ToolActions::DecoratedTextExtraX));
    return reference.image();
}

// An editor with its own strip and canvas, wired as the main window wires
// them, with the sheet problems reported once the start-up's events have run.
struct WiredStrip
{
    explicit WiredStrip(const QString &programFolder)
        : f(programFolder)
    {
        MapEditor &editor = f.editor;
        // Picks go to the editor, which changes the selection and stamps; the palette itself only
        // emits.
        QObject::connect(&palette, &TilePalette::tilePicked, &editor, &MapEditor::pickTile);
        QObject::connect(&palette, &TilePalette::toolPicked, &editor, &MapEditor::pickTool);
        QObject::connect(&canvas, &MapCanvas::pressed, &editor, &MapEditor::moveCursorToPoint);
        QObject::connect(&canvas, &MapCanvas::doubleClicked, &editor,
                         &MapEditor::stampSelectedTile);
        palette.setGeometry(0, 0, TilePalette::StripWidth, TilePalette::StripHeight);
        // The grid covers the largest map, as on the main window.
        canvas.layGrid(SizeRule::largestCells() * MapCanvas::Cell
                       - QSize(2 * MapCanvas::Frame, 2 * MapCanvas::Frame));
        // Queued rather than called, so it runs at show()'s processEvents, after any problem noted
        // between construction and show(), and all of them go in one message.
        QTimer::singleShot(0, &editor, &MapEditor::reportSheetProblems);
    }

    // Shows both and waits until they are on screen, the start-up report given.
    bool show()
    {
        palette.show();
        canvas.show();
        const bool exposed = QTest::qWaitForWindowExposed(&palette)
                             && QTest::qWaitForWindowExposed(&canvas);
        // Runs the queued report before show() returns, so tests can count messages straight away.
        QCoreApplication::processEvents();
        return exposed;
    }

    EditorFixture f;
    // Declared after f, from whose editor the strip and canvas take their selection and document;
    // members are destroyed in reverse order, so these two go before f.
    TilePalette palette{f.editor.selection()};
    MapCanvas canvas{f.editor.document()};
};

} // namespace

// The strip alone on a selection of its own: what it draws, where presses land, what it repaints.
class TestPaletteView : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // A fresh selection for each test, so no pick or page step carries over.
        m_standIn = std::make_unique<StandInSelection>();
        m_selection = &m_standIn->selection;
        m_palette = std::make_unique<TilePalette>(*m_selection);
        m_palette->setGeometry(0, 0, TilePalette::StripWidth, TilePalette::StripHeight);
        m_palette->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_palette.get()));
    }
    void cleanup()
    {
        m_palette.reset();
        m_standIn.reset();
    }

    void markerIsDrawnWithTheMaskPen()
    {
        m_selection->pickTile(QPoint(3, 2));
        m_selection->markSelected();
        const QImage shown = m_palette->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Tile (3, 2) covers pixels 96 to 127 across and 64 to 95 down; the offsets below fall on
        // its frame and inside it, and the expected colours come from (10, 10) of the same sheet
        // cell.
        const QImage tile = page(0, 3, 2);
        const QRgb tileColour = tile.pixel(10, 10);
        // The frame keeps only red, the inside loses the low six bits of blue.
        QCOMPARE(shown.pixel(96 + 1, 64 + 10), tileColour & qRgb(255, 0, 0));
        QCOMPARE(shown.pixel(96 + 30, 64 + 20), tileColour & qRgb(255, 0, 0));
        QCOMPARE(shown.pixel(96 + 10, 64 + 10), tileColour & qRgb(255, 255, 0xC0));
        // Cells beside the marker show as they are.
        QCOMPARE(shown.pixel(64 + 10, 64 + 10), page(0, 2, 2).pixel(10, 10));
        // The tool sheet starts at y 320, below the ten 32-pixel rows of the tile sheet, so (10,
        // 330) lies in its first cell; y 600 is past 576, where the tool sheet ends.
        QCOMPARE(shown.pixel(10, 320 + 10),
                 StandInSheets::cell(StandInSheets::ToolSheet, 0, 0).pixel(10, 10));
        // Below the sheets the strip shows its own background.
        QCOMPARE(shown.pixel(10, 600), m_palette->palette().color(QPalette::Base).rgb());
    }

    void pressPicksByHalfToEvenRounding_data()
    {
        QTest::addColumn<int>("pixel");
        QTest::addColumn<int>("cell");
        // A pixel on an odd multiple of 32 counts to the cell before: 32 gives 0, 96 gives 2 and
        // 160 gives 4, while 33, 97 and 161 give 1, 3 and 5.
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
        QSignalSpy tiles(m_palette.get(), &TilePalette::tilePicked);
        QSignalSpy tools(m_palette.get(), &TilePalette::toolPicked);
        // Column and row alike (a press at the corner cannot be sent: a null
        // point means the widget's centre).
        QTest::mouseClick(m_palette.get(), Qt::LeftButton, {}, QPoint(pixel, 40));
        QTest::mouseClick(m_palette.get(), Qt::LeftButton, {}, QPoint(40, pixel));
        // 40 lies in column and row 1 (pixels 32 to 63), so the first press yields (cell, 1) and
        // the second (1, cell).
        QCOMPARE(tiles.size(), 2);
        QCOMPARE(tiles[0][0].toPoint(), QPoint(cell, 1));
        QCOMPARE(tiles[1][0].toPoint(), QPoint(1, cell));
        // Both presses fall within the tile sheet's 320 rows of pixels, so no tool is picked.
        QCOMPARE(tools.size(), 0);
        // The press only asks: the selection is the window's to change.
        QCOMPARE(m_selection->selectedTile(), QPoint(0, 0));
    }

    // On a scaled screen a press lands between logical pixels: the pick
    // rule reads the whole part of its position, on either side of the
    // pixel where the picked column changes.
    void scaledPressesPickByTheirWholePixel_data()
    {
        QTest::addColumn<double>("at");
        QTest::addColumn<int>("cell");
        // For each scale, the last position before whole pixel 33 and the first one on it; reading
        // anything but the whole part moves one of the pair into the other cell.
        for (const double scale : ScaledPointer::Scales) {
            QTest::addRow("%g last of 32", scale) << ScaledPointer::lastBefore(33, scale) << 0;
            QTest::addRow("%g first of 33", scale) << ScaledPointer::firstAt(33, scale) << 1;
        }
    }
    void scaledPressesPickByTheirWholePixel()
    {
        QFETCH(double, at);
        QFETCH(int, cell);
        QSignalSpy tiles(m_palette.get(), &TilePalette::tilePicked);
        // Same x and y, so the expected pick is (cell, cell).
        ScaledPointer::press(m_palette.get(), QPointF(at, at));
        QCOMPARE(tiles.size(), 1);
        QCOMPARE(tiles[0][0].toPoint(), QPoint(cell, cell));
    }

    void anyButtonPicks()
    {
        QSignalSpy tiles(m_palette.get(), &TilePalette::tilePicked);
        // (40, 70) is column 1, row 2, picked with the right button as with the left.
        QTest::mouseClick(m_palette.get(), Qt::RightButton, {}, QPoint(40, 70));
        QCOMPARE(tiles.size(), 1);
        QCOMPARE(tiles[0][0].toPoint(), QPoint(1, 2));
    }

    void toolSheetPressesPickToolCells_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QPoint>("cell");
        QTest::newRow("first") << QPoint(5, 5) << QPoint(0, 0);
        // 32 is the odd edge under the tile rule, so it stays in column and row 0.
        QTest::newRow("odd edge counts to the cell before") << QPoint(32, 32) << QPoint(0, 0);
        QTest::newRow("row 1, column 5") << QPoint(170, 40) << QPoint(5, 1);
        // The last of six columns and eight rows; 255 is the tool sheet's last pixel row, as the
        // sheet is 256 high.
        QTest::newRow("last") << QPoint(191, 255) << QPoint(5, 7);
    }
    void toolSheetPressesPickToolCells()
    {
        QFETCH(QPoint, at);
        QFETCH(QPoint, cell);
        QSignalSpy tiles(m_palette.get(), &TilePalette::tilePicked);
        QSignalSpy tools(m_palette.get(), &TilePalette::toolPicked);
        // The data points are relative to the tool sheet, which is placed at y 320.
        QTest::mouseClick(m_palette.get(), Qt::LeftButton, {}, at + QPoint(0, 320));
        QCOMPARE(tools.size(), 1);
        QCOMPARE(tools[0][0].toPoint(), cell);
        QCOMPARE(tiles.size(), 0);
    }

    void toolSheetLiesInFrontOfATallerPage()
    {
        const QString page1 = m_standIn->sheets.path(SheetFiles::tilePage(1));
        // Page 1 is written taller before the step, so nextPage() loads it and its rect reaches y
        // 448, across the top of the tool sheet.
        QVERIFY(StandInSheets::sheet(1, 14).save(page1, "BMP"));
        m_selection->nextPage();
        QCOMPARE(m_selection->tileSheetRect(), QRect(0, 0, 192, 448));
        QSignalSpy tiles(m_palette.get(), &TilePalette::tilePicked);
        QSignalSpy tools(m_palette.get(), &TilePalette::toolPicked);
        // y 330 lies on both sheets: the tool sheet takes the press and is drawn over the page.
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
        // Neither sheet reaches down past 576, so neither signal fires.
        QTest::mouseClick(m_palette.get(), Qt::LeftButton, {}, QPoint(50, 600));
        QCOMPARE(tiles.size() + tools.size(), 0);
    }

    void doubleClickPicksOnce()
    {
        QSignalSpy tiles(m_palette.get(), &TilePalette::tilePicked);
        doubleClick(m_palette.get(), QPoint(70, 40));
        // The double click's second press emits no second pick; (70, 40) is column 2, row 1.
        QCOMPARE(tiles.size(), 1);
        QCOMPARE(tiles[0][0].toPoint(), QPoint(2, 1));
    }

    void repaintsOnlyWhatChanged()
    {
        PaintSpy painted;
        m_palette->installEventFilter(&painted);
        // Paints still queued from showing are flushed before the spy is emptied, so only the
        // paints this change causes are counted.
        QCoreApplication::processEvents();
        painted.region = QRegion();

        m_selection->pickTile(QPoint(3, 2));
        m_selection->markSelected();
        QTRY_VERIFY(!painted.region.isEmpty());
        // The marker's old cell at (0, 0) and its new one at (96, 64); nothing else is repainted.
        QCOMPARE(painted.region, QRegion(0, 0, 32, 32) + QRegion(96, 64, 32, 32));

        painted.region = QRegion();
        m_selection->nextPage();
        QTRY_VERIFY(!painted.region.isEmpty());
        // A page step repaints the tile sheet's 192 by 320 area, not the tool sheet below it.
        QCOMPARE(painted.region, QRegion(0, 0, 192, 320));
    }

private:
    std::unique_ptr<StandInSelection> m_standIn;
    TileSelection *m_selection = nullptr;
    std::unique_ptr<TilePalette> m_palette;
};

// Picking, stepping and stamping on the editor, its strip and canvas wired as the main window wires them.
class TestPaletteOnTheEditor : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_sheets = std::make_unique<StandInSheets>();
        m_strip = std::make_unique<WiredStrip>(m_sheets->folder());
        QVERIFY(m_strip->show());
    }
    void cleanup() { m_strip.reset(); m_sheets.reset(); }

    void startsOnPageZeroWithoutComplaint()
    {
        QCOMPARE(selection().page(), 0);
        QCOMPARE(selection().tileSheetRect(), QRect(0, 0, 192, 320));
        QCOMPARE(selection().toolSheetRect(), QRect(0, 320, 192, 256));
        // Before any pick the tile buffer is plain black, and with all sheets present nothing is
        // reported.
        QCOMPARE(selection().tileBuffer(), plainCell(Colour::Black));
        QVERIFY(prompter().messages.isEmpty());
    }

    void pickStampsAtTheCursorAndMarks()
    {
        // Pixel (64, 32) is map cell column 2, row 1, where the picked tile (1, 2) lands.
        document().moveCursorToPoint(QPoint(64, 32));
        QTest::mouseClick(palette(), Qt::RightButton, {}, QPoint(40, 70));
        QCOMPARE(selection().selectedTile(), QPoint(1, 2));
        QCOMPARE(selection().markerRect().topLeft() / TileSelection::Cell, QPoint(1, 2));
        QCOMPARE(selection().tileBuffer(), page(0, 1, 2));
        QCOMPARE(mapCell(document(), 2, 1), page(0, 1, 2));
        editor().command(Command::Undo);
        // Undo brings back white, so the stamp took a snapshot first.
        QCOMPARE(mapCell(document(), 2, 1), plainCell(Colour::White));
    }

    void stepsWrapAroundTheSheet_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<int>("keyCode");
        QTest::addColumn<QPoint>("to");
        // The sheet has six columns and ten rows: forward steps wrap from a row's end to the next
        // row's start and from (5, 9) to (0, 0), and backward steps go the other way.
        QTest::newRow("Page Down on the last cell") << QPoint(5, 9) << int(VirtualKeys::PageDown) << QPoint(0, 0);
        QTest::newRow("Page Up on the first cell") << QPoint(0, 0) << int(VirtualKeys::PageUp) << QPoint(5, 9);
        QTest::newRow("Page Up at a row's start") << QPoint(0, 3) << int(VirtualKeys::PageUp) << QPoint(5, 2);
        QTest::newRow("Page Down at a row's end") << QPoint(5, 3) << int(VirtualKeys::PageDown) << QPoint(0, 4);
        QTest::newRow("Space on the last cell") << QPoint(5, 9) << int(VirtualKeys::Space) << QPoint(0, 0);
    }
    void stepsWrapAroundTheSheet()
    {
        QFETCH(QPoint, from);
        QFETCH(int, keyCode);
        QFETCH(QPoint, to);
        // One pixel in from the cell's corner, clear of the odd-edge rule: from (5, 3) gives (161,
        // 97), which is column 5, row 3.
        QTest::mouseClick(palette(), Qt::LeftButton, {}, 32 * from + QPoint(1, 1));
        QCOMPARE(selection().selectedTile(), from);
        // Map cell (3, 0), where each step stamps the newly selected tile.
        document().moveCursorToPoint(QPoint(96, 0));
        editor().keyDown(keyCode, 0);
        QCOMPARE(selection().selectedTile(), to);
        QCOMPARE(selection().markerRect().topLeft() / TileSelection::Cell, to);
        QCOMPARE(mapCell(document(), 3, 0), page(0, to.x(), to.y()));
        // The snapshot was taken just before this stamp.
        editor().command(Command::Undo);
        QCOMPARE(mapCell(document(), 3, 0), plainCell(Colour::White));
    }

    void enterRightAfterStartupStampsTheFirstTile()
    {
        document().moveCursorToPoint(QPoint(32, 0));
        // Enter stamps sheet cell (0, 0) even though the tile buffer is still black, unlike the
        // double click below.
        editor().keyDown(VirtualKeys::Enter, 0);
        QCOMPARE(mapCell(document(), 1, 0), page(0, 0, 0));
        QCOMPARE(selection().selectedTile(), QPoint(0, 0));
        editor().command(Command::Undo);
        QCOMPARE(mapCell(document(), 1, 0), plainCell(Colour::White));
    }

    void doubleClickBeforeAnyPickStampsBlack()
    {
        // The first press moves the cursor to the cell under the pointer.
        doubleClick(&m_strip->canvas, QPoint(1 + 32 * 2 + 5, 1 + 32 * 1 + 5));
        // The press lands at (70, 38) on the canvas, inside cell (2, 1), whose corner is (64, 32);
        // the stamp is the black buffer, and cell (1, 1) stays white.
        QCOMPARE(document().cursorPosition(), QPoint(64, 32));
        QCOMPARE(mapCell(document(), 2, 1), plainCell(Colour::Black));
        QCOMPARE(mapCell(document(), 1, 1), plainCell(Colour::White));
        editor().command(Command::Undo);
        QCOMPARE(mapCell(document(), 2, 1), plainCell(Colour::White));
    }

    void doubleClickOnTheSheetStampsOnce()
    {
        doubleClick(palette(), QPoint(70, 40));
        QCOMPARE(mapCell(document(), 0, 0), page(0, 2, 1));
        // One undo restores white, so the double click on the sheet stamped once behind one
        // snapshot.
        editor().command(Command::Undo);
        QCOMPARE(mapCell(document(), 0, 0), plainCell(Colour::White));
    }

    void undoRemovesOnlyTheLastStamp()
    {
        QTest::mouseClick(palette(), Qt::LeftButton, {}, QPoint(33, 1)); // (1, 0) at cell (0, 0)
        document().moveCursor(CursorStep::Right);
        editor().keyDown(VirtualKeys::Space, 0); // (2, 0) at cell (1, 0)
        document().moveCursor(CursorStep::Right);
        editor().keyDown(VirtualKeys::Space, VirtualKeys::ShiftKey); // back to (1, 0) at cell (2, 0)
        QCOMPARE(mapCell(document(), 2, 0), page(0, 1, 0));

        // Only the third stamp is undone; the first two keep their tiles.
        editor().command(Command::Undo);
        QCOMPARE(mapCell(document(), 0, 0), page(0, 1, 0));
        QCOMPARE(mapCell(document(), 1, 0), page(0, 2, 0));
        QCOMPARE(mapCell(document(), 2, 0), plainCell(Colour::White));
    }

    void toolSheetPicksReachTheActions()
    {
        // As the settings panel's font list hands on its choice.
        editor().setTextFamily(QStringLiteral("IPAGothic"));

        // Cell 47 is row 7, column 5 of the tool sheet: the text in the font
        // chosen.
        QTest::mouseClick(palette(), Qt::LeftButton, {}, QPoint(65, 65));
        // The press at (65, 65) picked tile (2, 2), which must still be selected after the tool
        // runs.
        document().moveCursorToPoint(QPoint(64, 32));
        const QImage before = document().image();
        prompter().inputAnswers = {QStringLiteral("A")};
        // Cells are numbered along rows of six: row 7, column 5 is 7 × 6 + 5 = 47, and row 1,
        // column 5 is 11.
        QTest::mouseClick(palette(), Qt::LeftButton, {}, QPoint(5 * 32 + 1, 320 + 7 * 32 + 1));
        QCOMPARE(prompter().inputs.size(), 1);
        QCOMPARE(prompter().inputs[0].prompt, QStringLiteral("文字入力"));
        const QImage printed = document().image();
        const QString text = QStringLiteral("A");
        // Matching the IPAGothic reference and differing from the IPAMincho one shows that the
        // chosen family reaches the tool.
        QCOMPARE(printed, outlinedTextIn(QStringLiteral("IPAGothic"), before, QPoint(64, 32), text));
        QVERIFY(printed != outlinedTextIn(QStringLiteral("IPAMincho"), before, QPoint(64, 32), text));
        // The tool buffer holds the picture of the picked tool cell.
        QCOMPARE(selection().toolBuffer(), StandInSheets::cell(StandInSheets::ToolSheet, 5, 7));
        // No change of the tile selection.
        QCOMPARE(selection().selectedTile(), QPoint(2, 2));
        QCOMPARE(selection().markerRect().topLeft() / TileSelection::Cell, QPoint(2, 2));

        // Cell 11, a road-number sign, asks under the program's caption.
        QTest::mouseClick(palette(), Qt::LeftButton, {}, QPoint(5 * 32 + 1, 320 + 1 * 32 + 1));
        QCOMPARE(prompter().inputs.size(), 2);
        QCOMPARE(prompter().inputs[1].prompt, QStringLiteral("道路番号"));
        // The road-number prompt is titled with the program's caption.
        QCOMPARE(prompter().inputs[1].title, MapEditor::caption());
    }

    void clicksBelowTheSheetsStampNothing()
    {
        QTest::mouseClick(palette(), Qt::LeftButton, {}, QPoint(50, 600));
        // No snapshot yet: Undo after a size change keeps the new size.
        editor().resizeMap(QSize(5, 4));
        editor().command(Command::Undo);
        // 5 × 32 by 4 × 32 pixels: the size change was not undone.
        QCOMPARE(document().image().size(), QSize(160, 128));
    }

private:
    MapEditor &editor() const { return m_strip->f.editor; }
    MapDocument &document() const { return editor().document(); }
    TileSelection &selection() const { return editor().selection(); }
    ScriptedPrompter &prompter() const { return m_strip->f.prompter; }
    TilePalette *palette() const { return &m_strip->palette; }

    // cleanup() resets the strip before the folder it reads.
    std::unique_ptr<StandInSheets> m_sheets;
    std::unique_ptr<WiredStrip> m_strip;
};

// Picture files that cannot be read: named once in one message, shown blank.
class TestUnreadableSheets : public QObject
{
    Q_OBJECT
private slots:
    void toldOnceWhichFiles()
    {
        StandInSheets sheets;
        // One page is missing and the tool sheet is spoiled before the strip loads.
        sheets.remove(SheetFiles::tilePage(2));
        sheets.spoil(SheetFiles::toolSheet());
        WiredStrip strip(sheets.folder());
        QVERIFY(strip.show());
        ScriptedPrompter &prompter = strip.f.prompter;
        // Both problems are in one message; the page that is present is not named.
        QCOMPARE(prompter.messages.size(), 1);
        const QString text = prompter.messages[0].text;
        QVERIFY2(text.contains(QStringLiteral("見つかりません: amapiconA2.bmp")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("読み込めません: amapiconB0.bmp")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("amapiconA1.bmp")));

        MapEditor &editor = strip.f.editor;
        TileSelection &selection = editor.selection();
        MapDocument &document = editor.document();
        // The tool sheet is blank but still there to pick from.
        QCOMPARE(selection.toolSheetRect(), QRect(0, 320, 192, 256));
        QSignalSpy picked(&strip.palette, &TilePalette::toolPicked);
        // (10, 330) is tool cell (0, 0); the blank sheet hands on plain white.
        QTest::mouseClick(&strip.palette, Qt::LeftButton, {}, QPoint(10, 330));
        QCOMPARE(picked.size(), 1);
        QCOMPARE(selection.toolBuffer(), plainCell(Colour::White));

        // Twice round the pages: the missing page shows blank, nothing more is said.
        for (int press = 1; press <= 2 * TileSelection::Pages; ++press) {
            // 2 × Pages steps visit page 2 twice; each visit stamps white and steps off the page
            // and back, and no message is added.
            editor.nextPage();
            if (selection.page() == 2) {
                QCOMPARE(selection.tileSheetRect(), QRect(0, 0, 192, 320));
                document.moveCursorToPoint(QPoint(64, 0));
                editor.keyDown(VirtualKeys::Enter, 0);
                QCOMPARE(mapCell(document, 2, 0), plainCell(Colour::White));
                editor.keyDown(VirtualKeys::PageDown, 0);
                editor.keyDown(VirtualKeys::PageUp, 0);
            }
        }
        // Anything still queued would be reported here, before the count.
        QCoreApplication::processEvents();
        QCOMPARE(prompter.messages.size(), 1);
    }

    void allMissingStillStarts()
    {
        // An empty folder, so every sheet is missing.
        QTemporaryDir empty;
        WiredStrip strip(empty.path());
        // Noted before the start-up's report, as the main window notes its
        // toolbar picture: the one message names it too.
        strip.f.editor.selection().notePictureProblem(SheetFiles::toolbar(),
                                                      TileSelection::Problem::Missing);
        QVERIFY(strip.show());
        ScriptedPrompter &prompter = strip.f.prompter;
        QCOMPARE(prompter.messages.size(), 1);
        // Every tile page, the tool sheet and the toolbar are named in the single message.
        for (int page = 0; page < TileSelection::Pages; ++page)
            QVERIFY(prompter.messages[0].text.contains(SheetFiles::tilePage(page)));
        QVERIFY(prompter.messages[0].text.contains(SheetFiles::toolSheet()));
        QVERIFY(prompter.messages[0].text.contains(SheetFiles::toolbar()));

        MapEditor &editor = strip.f.editor;
        editor.keyDown(VirtualKeys::Enter, 0);
        // On blank sheets Enter stamps white at (0, 0); Space with Alt moves the selection from
        // (0, 0) to (5, 9), the same wrap as Page Up from the first cell.
        editor.keyDown(VirtualKeys::Space, VirtualKeys::AltKey);
        QCOMPARE(mapCell(editor.document(), 0, 0), plainCell(Colour::White));
        QCOMPARE(editor.selection().selectedTile(), QPoint(5, 9));
    }

    void fileLostWhileRunningIsToldOnce()
    {
        StandInSheets sheets;
        WiredStrip strip(sheets.folder());
        QVERIFY(strip.show());
        ScriptedPrompter &prompter = strip.f.prompter;
        QVERIFY(prompter.messages.isEmpty());

        // Removed after start-up, so the next load of page 1 reports it.
        sheets.remove(SheetFiles::tilePage(1));
        strip.f.editor.nextPage();
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages[0].text,
                 QStringLiteral("画像ファイルが見つかりません: amapiconA1.bmp"));
        // Pages more steps wrap round to page 1 again, and loading it again says nothing new.
        for (int press = 0; press < TileSelection::Pages; ++press)
            strip.f.editor.nextPage();
        QCOMPARE(strip.f.editor.selection().page(), 1);
        QCOMPARE(prompter.messages.size(), 1);
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The results are OR'd, so the status is nonzero if any class fails; each object is destroyed
    // before the next runs, all under one QApplication.
    int status = 0;
    {
        TestPaletteView view;
        status |= QTest::qExec(&view, argc, argv);
    }
    {
        TestPaletteOnTheEditor onTheEditor;
        status |= QTest::qExec(&onTheEditor, argc, argv);
    }
    {
        TestUnreadableSheets unreadable;
        status |= QTest::qExec(&unreadable, argc, argv);
    }
    return status;
}

#include "tst_palette.moc"
