// The map document: its size, the cell cursor, the edit verbs, the units of undo as transactions, and what each announces.
#include "model/map/mapdocument.h"
#include "model/map/sizerule.h"
#include "model/map/undorules.h"
#include "testimages.h"

#include <QFont>
#include <QSignalSpy>
#include <QTest>

namespace {

constexpr QSize StartCells(12, 10);
constexpr QSize StartPixels(384, 320);
constexpr Bgr Blue = 0xFF0000;
constexpr Bgr Red = 0x0000FF;
constexpr Bgr Green = 0x00FF00;

enum class Verb {
    Stamp,
    StampKeyed,
    ClearCell,
    PasteAtSize,
    PasteFitted,
    PrintOutlined,
    ClearAll,
    Open,
    Resize,
    ResizeToTheSameSize,
    FlattenToSize,
};

// The drawing verbs are the unit's: the document alone offers none of them.
template <typename Document>
constexpr bool drawsWithoutAUnit =
    requires(Document &d, const QImage &i) { d.stamp(i); }
    || requires(Document &d, const QImage &i) { d.stampKeyed(i); }
    || requires(Document &d) { d.clearCell(); }
    || requires(Document &d, const QImage &i) { d.pastePicture(i, false); }
    || requires(Document &d, const QFont &f) { d.printOutlined(QString(), f, QPoint()); }
    || requires(Document &d) { d.clearAll(); }
    || requires(Document &d, const QImage &i) { d.open(i); }
    || requires(Document &d) { d.flattenToSize(); }
    || requires(Document &d) { d.resize(QSize()); }
    || requires(Document &d) { d.undo(); };
static_assert(!drawsWithoutAUnit<MapDocument>);
static_assert(drawsWithoutAUnit<EditUnit>);

void apply(EditUnit &unit, Verb verb)
{
    switch (verb) {
    case Verb::Stamp: unit.stamp(TestImages::filled(QSize(32, 32), Red)); break;
    case Verb::StampKeyed: {
        QImage cell = TestImages::filled(QSize(32, 32), Green);
        cell.setPixel(0, 0, Colour::toRgb(Colour::White));
        unit.stampKeyed(cell);
        break;
    }
    case Verb::ClearCell: unit.clearCell(); break;
    case Verb::PasteAtSize: unit.pastePicture(TestImages::filled(QSize(40, 20), Red), false); break;
    case Verb::PasteFitted: unit.pastePicture(TestImages::filled(QSize(40, 20), Red), true); break;
    case Verb::PrintOutlined:
        unit.printOutlined(QStringLiteral("12"), QFont(QStringLiteral("DejaVu Sans"), 16),
                           QPoint(70, 40));
        break;
    case Verb::ClearAll: unit.clearAll(); break;
    case Verb::Open: unit.open(TestImages::pattern(QSize(100, 70))); break;
    case Verb::Resize: unit.resize(QSize(20, 10)); break;
    case Verb::ResizeToTheSameSize: unit.resize(StartCells); break;
    case Verb::FlattenToSize: unit.flattenToSize(); break;
    }
}

// A verb run as a user action runs it: inside the action's unit.
void applyAs(MapDocument &document, EditAction action, Verb verb)
{
    EditUnit unit = document.beginEdit(action);
    apply(unit, verb);
}

// The verbs below run in units that take no snapshot, so that only the
// action under test decides what Undo gives.
void resizeMap(MapDocument &document, QSize cells)
{
    EditUnit unit = document.beginEdit(EditAction::ResizeMap);
    unit.resize(cells);
}

void openMap(MapDocument &document, const QImage &picture)
{
    EditUnit unit = document.beginEdit(EditAction::OpenMap);
    unit.open(picture);
}

void undo(MapDocument &document)
{
    EditUnit unit = document.beginEdit(EditAction::Undo);
    unit.undo();
}

QRect unite(const QSignalSpy &spy)
{
    QRect area;
    for (const QList<QVariant> &arguments : spy)
        area |= arguments.at(0).toRect();
    return area;
}

} // namespace

class TestMapDocument : public QObject
{
    Q_OBJECT

    std::unique_ptr<MapDocument> document;

private slots:
    void init()
    {
        document = std::make_unique<MapDocument>();
        resizeMap(*document, StartCells);
    }
    void cleanup() { document.reset(); }

    void resize_data()
    {
        QTest::addColumn<QSize>("cells");
        QTest::addColumn<QSize>("outer");
        QTest::newRow("smallest") << QSize(3, 3) << QSize(98, 98);
        QTest::newRow("largest") << QSize(32, 24) << QSize(1026, 770);
        QTest::newRow("wider than high") << QSize(9, 3) << QSize(290, 98);
        QTest::newRow("higher than wide") << QSize(6, 7) << QSize(194, 226);
        QTest::newRow("the same size") << StartCells << QSize(386, 322);
    }
    void resize()
    {
        QFETCH(QSize, cells);
        QFETCH(QSize, outer);
        document->moveCursorToPoint(QPoint(70, 40));
        QSignalSpy resized(document.get(), &MapDocument::resized);
        QSignalSpy moved(document.get(), &MapDocument::cursorMoved);

        resizeMap(*document, cells);
        QCOMPARE(document->cells(), cells);
        QCOMPARE(document->pixelSize(), cells * 32);
        QCOMPARE(document->image().size(), cells * 32);
        QCOMPARE(SizeRule::outerSize(document->cells()), outer);
        QCOMPARE(resized.count(), 1);
        QCOMPARE(resized.first().at(0).toSize(), cells);
        // Every accepted size brings the cursor home, the same size too.
        QCOMPARE(document->cursorPosition(), QPoint(0, 0));
        QCOMPARE(moved.count(), 1);
        QCOMPARE(moved.first().at(0).toPoint(), QPoint(64, 32));
        QCOMPARE(moved.first().at(1).toPoint(), QPoint(0, 0));
        // No snapshot yet, and the resize took none: Undo changes nothing.
        const QImage atNewSize = document->image();
        undo(*document);
        QCOMPARE(document->image(), atNewSize);
    }

    void sizeRuleReadsTheBoxes_data()
    {
        QTest::addColumn<QString>("columnText");
        QTest::addColumn<QString>("rowText");
        QTest::addColumn<QSize>("cells"); // invalid: refused
        QTest::newRow("smallest") << "3" << "3" << QSize(3, 3);
        QTest::newRow("largest") << "32" << "24" << QSize(32, 24);
        QTest::newRow("leading blank") << " 5" << "4" << QSize(5, 4);
        QTest::newRow("trailing letters") << "6x" << "7" << QSize(6, 7);
        QTest::newRow("trailing dot") << "9." << "3" << QSize(9, 3);
        QTest::newRow("too few columns") << "2" << "10" << QSize();
        QTest::newRow("too few rows") << "10" << "2" << QSize();
        QTest::newRow("too many columns") << "33" << "10" << QSize();
        QTest::newRow("too many rows") << "12" << "25" << QSize();
        QTest::newRow("empty") << "" << "10" << QSize();
        QTest::newRow("no number") << "ab" << "10" << QSize();
        QTest::newRow("negative") << "-5" << "10" << QSize();
    }
    void sizeRuleReadsTheBoxes()
    {
        QFETCH(QString, columnText);
        QFETCH(QString, rowText);
        QFETCH(QSize, cells);
        const std::optional<QSize> accepted = SizeRule::cells(columnText, rowText);
        QCOMPARE(accepted.has_value(), cells.isValid());
        if (accepted)
            QCOMPARE(*accepted, cells);
    }

    void resizeKeepsTheTopLeftAndGainsWhite()
    {
        const QImage white = document->image();
        applyAs(*document, EditAction::StampTile, Verb::Stamp);
        resizeMap(*document, QSize(3, 3));
        resizeMap(*document, QSize(20, 3));
        const QImage &image = document->image();
        QCOMPARE(image.size(), QSize(640, 96));
        QVERIFY(TestImages::allPixels(image, QRect(0, 0, 32, 32), qRgb(255, 0, 0)));
        QVERIFY(TestImages::allPixels(image, QRect(32, 0, 64, 96), qRgb(255, 255, 255)));
        QVERIFY(TestImages::allPixels(image, QRect(0, 32, 32, 64), qRgb(255, 255, 255)));
        // What the smaller size cut off does not come back.
        QVERIFY(TestImages::allPixels(image, QRect(96, 0, 544, 96), qRgb(255, 255, 255)));
        // The resizes left the stamp's snapshot in place.
        undo(*document);
        QCOMPARE(document->image(), white);
    }

    void pressesCountDownToWholeCells_data()
    {
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<QPoint>("cell");
        QTest::newRow("origin") << QPoint(0, 0) << QPoint(0, 0);
        QTest::newRow("31 is column 0") << QPoint(31, 31) << QPoint(0, 0);
        QTest::newRow("32 is column 1") << QPoint(32, 32) << QPoint(1, 1);
        QTest::newRow("each axis alone") << QPoint(31, 32) << QPoint(0, 1);
        QTest::newRow("last pixel") << QPoint(383, 319) << QPoint(11, 9);
    }
    void pressesCountDownToWholeCells()
    {
        QFETCH(QPoint, pixel);
        QFETCH(QPoint, cell);
        document->moveCursorToPoint(pixel);
        QCOMPARE(document->cursorPosition() / MapDocument::Cell, cell);
        QCOMPARE(document->cursorPosition(), cell * 32);
    }

    void pressesOffTheMapMoveNothing_data()
    {
        QTest::addColumn<QPoint>("pixel");
        QTest::newRow("one before the map") << QPoint(-1, -1);
        QTest::newRow("one before, left only") << QPoint(-1, 40);
        QTest::newRow("one before, top only") << QPoint(40, -1);
        QTest::newRow("a whole cell before") << QPoint(-32, -32);
        QTest::newRow("one past the last column") << QPoint(384, 40);
        QTest::newRow("one past the last row") << QPoint(40, 320);
        QTest::newRow("far off") << QPoint(5000, 5000);
    }
    void pressesOffTheMapMoveNothing()
    {
        QFETCH(QPoint, pixel);
        document->moveCursorToPoint(QPoint(64, 32));
        const QSignalSpy moves(document.get(), &MapDocument::cursorMoved);
        document->moveCursorToPoint(pixel);
        QCOMPARE(document->cursorPosition(), QPoint(64, 32));
        QCOMPARE(moves.size(), 0);
    }

    void cursorKeysStopAtTheEdges_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<CursorStep>("step");
        QTest::addColumn<QPoint>("to");
        QTest::newRow("left at the left edge") << QPoint(0, 4) << CursorStep::Left << QPoint(0, 4);
        QTest::newRow("up at the top edge") << QPoint(4, 0) << CursorStep::Up << QPoint(4, 0);
        QTest::newRow("right at the right edge") << QPoint(11, 4) << CursorStep::Right << QPoint(11, 4);
        QTest::newRow("down at the bottom edge") << QPoint(4, 9) << CursorStep::Down << QPoint(4, 9);
        QTest::newRow("left") << QPoint(1, 4) << CursorStep::Left << QPoint(0, 4);
        QTest::newRow("up") << QPoint(4, 1) << CursorStep::Up << QPoint(4, 0);
        QTest::newRow("right") << QPoint(10, 4) << CursorStep::Right << QPoint(11, 4);
        QTest::newRow("down") << QPoint(4, 8) << CursorStep::Down << QPoint(4, 9);
    }
    void cursorKeysStopAtTheEdges()
    {
        QFETCH(QPoint, from);
        QFETCH(CursorStep, step);
        QFETCH(QPoint, to);
        document->moveCursorToPoint(from * 32);
        QSignalSpy moved(document.get(), &MapDocument::cursorMoved);
        document->moveCursor(step);
        QCOMPARE(document->cursorPosition() / MapDocument::Cell, to);
        if (from == to) {
            QCOMPARE(moved.count(), 0);
        } else {
            QCOMPARE(moved.count(), 1);
            QCOMPARE(moved.first().at(0).toPoint(), from * 32);
            QCOMPARE(moved.first().at(1).toPoint(), to * 32);
        }
    }

    void clearCellAndUndo()
    {
        openMap(*document, TestImages::filled(StartPixels, Blue));
        const QImage blue = document->image();
        document->moveCursorToPoint(QPoint(64, 32));
        applyAs(*document, EditAction::ClearCell, Verb::ClearCell);
        const QImage &image = document->image();
        QVERIFY(TestImages::allPixels(image, QRect(64, 32, 32, 32), qRgb(255, 255, 255)));
        QVERIFY(TestImages::sameOutside(image, blue, QRect(64, 32, 32, 32)));
        QCOMPARE(image.pixel(63, 32), qRgb(0, 0, 255));
        QCOMPARE(image.pixel(64, 64), qRgb(0, 0, 255));

        undo(*document);
        QCOMPARE(document->image(), blue);
        // The snapshot stays, so undoing again changes nothing.
        undo(*document);
        QCOMPARE(document->image(), blue);
        // Nor does it wear out: drawn over, the map comes back to it again.
        applyAs(*document, EditAction::OpenMap, Verb::ClearAll);
        undo(*document);
        QCOMPARE(document->image(), blue);
        QCOMPARE(document->cursorPosition(), QPoint(64, 32));
    }

    void undoBeforeAnySnapshotDoesNothing()
    {
        openMap(*document, TestImages::pattern(StartPixels));
        const QImage before = document->image();
        QSignalSpy changed(document.get(), &MapDocument::changed);
        undo(*document);
        QCOMPARE(document->image(), before);
        QCOMPARE(changed.count(), 0);
    }

    void undoAfterNewGivesTheLastSnapshotBeforeIt()
    {
        const QImage pattern = TestImages::pattern(StartPixels);
        openMap(*document, pattern);
        document->moveCursorToPoint(QPoint(40, 40));
        applyAs(*document, EditAction::ClearCell, Verb::ClearCell); // the snapshot of the pattern
        applyAs(*document, EditAction::OpenMap, Verb::PrintOutlined);

        applyAs(*document, EditAction::NewMap, Verb::ClearAll);
        QVERIFY(TestImages::allPixels(document->image(), QRect(QPoint(0, 0), StartPixels),
                                      qRgb(255, 255, 255)));
        QCOMPARE(document->image().size(), StartPixels);
        QCOMPARE(document->cells(), StartCells);
        QCOMPARE(document->cursorPosition() / MapDocument::Cell, QPoint(1, 1));

        undo(*document);
        QCOMPARE(document->image(), pattern);
    }

    void undoAfterAResizeTakesTheSnapshotsSize()
    {
        openMap(*document, TestImages::pattern(StartPixels));
        const QImage snapshot = document->image();
        applyAs(*document, EditAction::ClearCell, Verb::ClearCell);
        resizeMap(*document, QSize(20, 10));
        QSignalSpy resized(document.get(), &MapDocument::resized);

        undo(*document);
        QCOMPARE(document->pixelSize(), StartPixels);
        QCOMPARE(document->image(), snapshot);
        // The map keeps the size the rule gave it last; undo is no resize.
        QCOMPARE(document->cells(), QSize(20, 10));
        QCOMPARE(resized.count(), 0);

        // A second Undo at the size the rule gave gives the same picture.
        undo(*document);
        QCOMPARE(document->image(), snapshot);

        // Saving brings the picture back to the map's size.
        applyAs(*document, EditAction::SaveMap, Verb::FlattenToSize);
        QCOMPARE(document->pixelSize(), QSize(640, 320));
        QCOMPARE(document->image().copy(QRect(QPoint(0, 0), StartPixels)), snapshot);
        QVERIFY(TestImages::allPixels(document->image(), QRect(384, 0, 256, 320), qRgb(255, 255, 255)));
    }

    void imageHasNoGridOrCursor()
    {
        resizeMap(*document, SizeRule::largestCells());
        document->moveCursorToPoint(QPoint(40, 40));
        QVERIFY(TestImages::allPixels(document->image(), QRect(0, 0, 1024, 768), qRgb(255, 255, 255)));
    }

    void openClipsToTheLargestMapAndSizesByCells_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("cells");
        QTest::newRow("tiny") << QSize(10, 10) << QSize(3, 3);
        QTest::newRow("two short of a cell") << QSize(190, 222) << QSize(6, 7);
        QTest::newRow("three short of a cell") << QSize(189, 221) << QSize(5, 6);
        QTest::newRow("larger than the largest") << QSize(1500, 900) << QSize(32, 24);
    }
    void openClipsToTheLargestMapAndSizesByCells()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, cells);
        const QImage opened = TestImages::pattern(picture);
        QSignalSpy resized(document.get(), &MapDocument::resized);
        openMap(*document, opened);
        QCOMPARE(document->cells(), cells);
        QCOMPARE(document->pixelSize(), cells * 32);
        QCOMPARE(resized.count(), 1);
        const QRect kept = QRect(QPoint(0, 0), picture.boundedTo(cells * 32));
        QCOMPARE(document->image().copy(kept), opened.copy(kept));
    }

    void stampKeyedLeavesTheKeyColour()
    {
        openMap(*document, TestImages::filled(StartPixels, Blue));
        document->moveCursorToPoint(QPoint(32, 0));
        QImage cell = TestImages::filled(QSize(32, 32), Green);
        cell.setPixel(0, 0, Colour::toRgb(Colour::White));
        cell.setPixel(10, 20, Colour::toRgb(Colour::White));
        EditUnit unit = document->beginEdit(EditAction::StampToolCell);
        unit.stampKeyed(cell);
        const QImage &image = document->image();
        QCOMPARE(image.pixel(32, 0), qRgb(0, 0, 255));
        QCOMPARE(image.pixel(42, 20), qRgb(0, 0, 255));
        QCOMPARE(image.pixel(33, 0), qRgb(0, 255, 0));
        QCOMPARE(image.pixel(63, 31), qRgb(0, 255, 0));
        QVERIFY(TestImages::sameOutside(image, TestImages::filled(StartPixels, Blue), QRect(32, 0, 32, 32)));
    }

    // The snapshot is the unit's business alone: no verb touches it, so in a
    // unit that takes none, Undo gives what it gave before the verb.
    void verbsLeaveTheSnapshotAlone_data()
    {
        QTest::addColumn<Verb>("verb");
        QTest::addColumn<bool>("earlierSnapshot");
        const struct
        {
            const char *name;
            Verb verb;
        } verbs[] = {
            {"stamp", Verb::Stamp},
            {"stampKeyed", Verb::StampKeyed},
            {"clearCell", Verb::ClearCell},
            {"pastePicture at size", Verb::PasteAtSize},
            {"pastePicture fitted", Verb::PasteFitted},
            {"printOutlined", Verb::PrintOutlined},
            {"clearAll", Verb::ClearAll},
            {"open", Verb::Open},
            {"resize", Verb::Resize},
            {"resize to the same size", Verb::ResizeToTheSameSize},
            {"flattenToSize", Verb::FlattenToSize},
        };
        for (const auto &v : verbs) {
            for (bool earlier : {false, true})
                QTest::addRow("%s, %s", v.name, earlier ? "earlier snapshot" : "no snapshot yet")
                    << v.verb << earlier;
        }
    }
    void verbsLeaveTheSnapshotAlone()
    {
        QFETCH(Verb, verb);
        QFETCH(bool, earlierSnapshot);
        const QImage white = document->image();
        if (earlierSnapshot)
            applyAs(*document, EditAction::ClearCell, Verb::ClearCell);
        openMap(*document, TestImages::pattern(StartPixels));
        document->moveCursorToPoint(QPoint(64, 32));

        applyAs(*document, EditAction::OpenMap, verb);
        const QImage drawn = document->image();
        undo(*document);
        QCOMPARE(document->image(), earlierSnapshot ? white : drawn);
    }

    // Each action's unit takes its snapshot at the moment its rule names. A
    // nested action runs while the unit is open and before it draws, as a
    // command text does while the action's question is open: Undo afterwards
    // goes back to the moment the unit began, to the moment it drew, or, for
    // an action that takes no snapshot, to the moment of the edit before it.
    void unitsTakeTheSnapshotAtTheirMoment_data()
    {
        using Moment = UndoRules::SnapshotMoment;
        QTest::addColumn<EditAction>("action");
        QTest::addColumn<Moment>("moment");
        const struct
        {
            const char *name;
            EditAction action;
            Moment moment;
        } actions[] = {
            {"stamp tile", EditAction::StampTile, Moment::AtStart},
            {"stamp tool cell", EditAction::StampToolCell, Moment::AtStart},
            {"road number", EditAction::RoadNumber, Moment::AtStart},
            {"fill tile", EditAction::FillTile, Moment::AtPaint},
            {"picture to cell", EditAction::PictureToCell, Moment::AtPaint},
            {"decorated text", EditAction::DecoratedText, Moment::AtPaint},
            {"clear cell", EditAction::ClearCell, Moment::AtStart},
            {"new map", EditAction::NewMap, Moment::None},
            {"open map", EditAction::OpenMap, Moment::None},
            {"save map", EditAction::SaveMap, Moment::None},
            {"resize map", EditAction::ResizeMap, Moment::None},
            {"undo", EditAction::Undo, Moment::None},
            {"decorated-text companion", EditAction::DecoratedTextCompanion, Moment::AtStart},
            {"icon companion", EditAction::IconCompanion, Moment::None},
            {"companion print", EditAction::CompanionPrint, Moment::AtStart},
            {"paste handed back", EditAction::PasteHandedBack, Moment::AtStart},
        };
        for (const auto &a : actions)
            QTest::newRow(a.name) << a.action << a.moment;
    }
    void unitsTakeTheSnapshotAtTheirMoment()
    {
        QFETCH(EditAction, action);
        QFETCH(UndoRules::SnapshotMoment, moment);
        QCOMPARE(UndoRules::snapshotMoment(action), moment);
        const QImage white = document->image();
        applyAs(*document, EditAction::ClearCell, Verb::ClearCell); // the white map
        openMap(*document, TestImages::pattern(StartPixels));
        const QImage atStart = document->image();

        {
            EditUnit unit = document->beginEdit(action);
            openMap(*document, TestImages::filled(StartPixels, Blue));
            const QImage atPaint = document->image();
            // Whatever the action then draws.
            unit.stamp(TestImages::filled(QSize(32, 32), Red));
            QVERIFY(document->image() != atPaint);
            undo(*document);
            switch (moment) {
            case UndoRules::SnapshotMoment::None: QCOMPARE(document->image(), white); break;
            case UndoRules::SnapshotMoment::AtStart: QCOMPARE(document->image(), atStart); break;
            case UndoRules::SnapshotMoment::AtPaint: QCOMPARE(document->image(), atPaint); break;
            }
        }
    }

    // An action that ends before it draws, a cancelled question's, takes a
    // snapshot only when its rule takes it at the start.
    void unitsEndingBeforeTheyDraw_data() { unitsTakeTheSnapshotAtTheirMoment_data(); }
    void unitsEndingBeforeTheyDraw()
    {
        QFETCH(EditAction, action);
        QFETCH(UndoRules::SnapshotMoment, moment);
        const QImage white = document->image();
        applyAs(*document, EditAction::ClearCell, Verb::ClearCell); // the white map
        openMap(*document, TestImages::pattern(StartPixels));
        const QImage before = document->image();
        {
            const EditUnit unit = document->beginEdit(action);
        }
        openMap(*document, TestImages::filled(StartPixels, Blue));
        undo(*document);
        QCOMPARE(document->image(), moment == UndoRules::SnapshotMoment::AtStart ? before : white);
    }

    // A refused paste: the snapshot goes back on the map and the unit ends,
    // the snapshot still there for Undo.
    void discardPutsTheSnapshotBackAndEnds()
    {
        openMap(*document, TestImages::pattern(StartPixels));
        const QImage before = document->image();
        document->moveCursorToPoint(QPoint(64, 32));
        EditUnit unit = document->beginEdit(EditAction::PasteHandedBack);
        QVERIFY(unit.isOpen());
        apply(unit, Verb::PasteAtSize);
        QVERIFY(document->image() != before);
        QSignalSpy changed(document.get(), &MapDocument::changed);

        unit.discard();
        QVERIFY(!unit.isOpen());
        QCOMPARE(document->image(), before);
        QVERIFY(unite(changed).contains(QRect(QPoint(0, 0), StartPixels)));
        QCOMPARE(document->cursorPosition(), QPoint(64, 32));
        applyAs(*document, EditAction::OpenMap, Verb::ClearAll);
        undo(*document);
        QCOMPARE(document->image(), before);
    }

    // A command text's action inside an open unit: it takes its own
    // snapshot, may be discarded on its own, and the outer unit draws on.
    void nestedUnits()
    {
        openMap(*document, TestImages::pattern(StartPixels));
        const QImage before = document->image();
        document->moveCursorToPoint(QPoint(64, 32));
        EditUnit outer = document->beginEdit(EditAction::RoadNumber);
        apply(outer, Verb::StampKeyed);
        const QImage withSign = document->image();
        {
            EditUnit inner = document->beginEdit(EditAction::PasteHandedBack);
            apply(inner, Verb::PasteFitted);
            QVERIFY(document->image() != withSign);
            inner.discard();
        }
        QCOMPARE(document->image(), withSign);
        QVERIFY(outer.isOpen());
        apply(outer, Verb::PrintOutlined);
        QVERIFY(document->image() != withSign);
        // The inner unit's snapshot is the last one taken.
        undo(*document);
        QCOMPARE(document->image(), withSign);
        QVERIFY(withSign != before);
    }

    void eachVerbAnnouncesWhatItChanged_data()
    {
        QTest::addColumn<Verb>("verb");
        QTest::addColumn<QRect>("covered"); // null: no change announced
        QTest::addColumn<QSize>("resizedTo"); // invalid: no resize announced
        QTest::addColumn<bool>("cursorHome");
        const QRect cursorCell(64, 32, 32, 32);
        const QRect whole(QPoint(0, 0), StartPixels);
        QTest::newRow("stamp") << Verb::Stamp << cursorCell << QSize() << false;
        QTest::newRow("stampKeyed") << Verb::StampKeyed << cursorCell << QSize() << false;
        QTest::newRow("clearCell") << Verb::ClearCell << cursorCell << QSize() << false;
        QTest::newRow("pastePicture at size") << Verb::PasteAtSize << QRect(64, 32, 40, 20) << QSize() << false;
        QTest::newRow("pastePicture fitted") << Verb::PasteFitted << cursorCell << QSize() << false;
        QTest::newRow("printOutlined") << Verb::PrintOutlined << QRect(70, 45, 10, 10) << QSize() << false;
        QTest::newRow("clearAll") << Verb::ClearAll << whole << QSize() << false;
        QTest::newRow("open") << Verb::Open << QRect(0, 0, 96, 96) << QSize(3, 3) << true;
        QTest::newRow("resize") << Verb::Resize << QRect(0, 0, 640, 320) << QSize(20, 10) << true;
        QTest::newRow("resize to the same size")
            << Verb::ResizeToTheSameSize << QRect() << StartCells << true;
        QTest::newRow("flattenToSize") << Verb::FlattenToSize << whole << QSize() << false;
    }
    void eachVerbAnnouncesWhatItChanged()
    {
        QFETCH(Verb, verb);
        QFETCH(QRect, covered);
        QFETCH(QSize, resizedTo);
        QFETCH(bool, cursorHome);
        openMap(*document, TestImages::pattern(StartPixels));
        document->moveCursorToPoint(QPoint(64, 32));
        QSignalSpy changed(document.get(), &MapDocument::changed);
        QSignalSpy resized(document.get(), &MapDocument::resized);
        QSignalSpy moved(document.get(), &MapDocument::cursorMoved);

        applyAs(*document, EditAction::OpenMap, verb);
        if (covered.isNull()) {
            QCOMPARE(changed.count(), 0);
        } else {
            QVERIFY(changed.count() >= 1);
            QVERIFY(unite(changed).contains(covered));
        }
        if (resizedTo.isValid()) {
            QCOMPARE(resized.count(), 1);
            QCOMPARE(resized.first().at(0).toSize(), resizedTo);
        } else {
            QCOMPARE(resized.count(), 0);
        }
        if (cursorHome) {
            QCOMPARE(moved.count(), 1);
            QCOMPARE(moved.first().at(0).toPoint(), QPoint(64, 32));
            QCOMPARE(moved.first().at(1).toPoint(), QPoint(0, 0));
        } else {
            QCOMPARE(moved.count(), 0);
            QCOMPARE(document->cursorPosition(), QPoint(64, 32));
        }
    }

    void undoAnnouncesTheWholePicture()
    {
        openMap(*document, TestImages::pattern(StartPixels));
        applyAs(*document, EditAction::ClearCell, Verb::ClearCell);
        QSignalSpy changed(document.get(), &MapDocument::changed);
        QSignalSpy resized(document.get(), &MapDocument::resized);
        QSignalSpy moved(document.get(), &MapDocument::cursorMoved);
        undo(*document);
        QVERIFY(unite(changed).contains(QRect(QPoint(0, 0), StartPixels)));
        QCOMPARE(resized.count(), 0);
        QCOMPARE(moved.count(), 0);
    }
};

QTEST_MAIN(TestMapDocument)
#include "tst_mapdocument.moc"
