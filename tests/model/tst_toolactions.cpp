// What the tool cells do to the cursor cell of the map, and how bad picture files are turned away.
#include "badpictures.h"
#include "core/uistyle.h"
#include "expectedmessage.h"
#include "model/map/filltilesource.h"
#include "model/map/mapdocument.h"
#include "model/map/picturefile.h"
#include "model/map/textfont.h"
#include "model/map/toolactions.h"
#include "scriptedprompter.h"
#include "testimages.h"

#include <QTemporaryDir>
#include <QTest>
#include <cstring>

namespace {

// Magenta is the key colour: cell pixels in it leave the map beneath showing. Green is the colour
// the rig paints over the whole map.
constexpr Bgr Green = 0x00C000;
constexpr Bgr Blue = 0xFF0000;
constexpr Bgr Magenta = 0xFF00FF;
// Red sets the low byte of the value. picturesAreKnownByTheirContent reads that byte back from a
// decoded JPEG.
constexpr Bgr Red = 0x0000FF;
constexpr Bgr Yellow = 0x00FFFF;
// The tool actions use this title for the road-number prompt. dispatchByIndex expects the
// outlined-text tool to use its own title instead.
const QString Caption = QStringLiteral("♪ソモラ[Tovaki♪ラピコ]");

// The tools draw only through the unit the editor opened for them.
template <typename Tools>
constexpr bool drawsWithoutAUnit = requires(Tools &t, const QImage &cell) { t.applyTool(0, cell); }
                                   || requires(Tools &t) { t.drawRoadNumber(); }
                                   || requires(Tools &t) { t.drawDecoratedText(); }
                                   || requires(Tools &t) { t.importPictureToCell(); }
                                   || requires(Tools &t) { t.pasteFillTile(); };
// Each requires clause is one call that skips the EditUnit. If ToolActions gains any such way to
// apply a tool or draw a number, text, picture or fill tile, the build fails here.
static_assert(!drawsWithoutAUnit<ToolActions>);

// Stands in for the fill-tile dialog: hands out the tile it is given and
// counts how often it was asked.
class ScriptedFillTiles final : public FillTileSource
{
public:
    // Empty stands for a dialog that was cancelled or closed. The fill-tile tests then expect no
    // change and no snapshot.
    std::optional<QImage> tile;
    int calls = 0;
    // Runs while the dialog is up.
    std::function<void()> whileChoosing;

    // Counts each request, runs the scripted nested action as if it ran during the dialog, then
    // returns the scripted tile as it stands.
    std::optional<QImage> chooseFillTile() override
    {
        ++calls;
        if (whileChoosing)
            whileChoosing();
        return tile;
    }
};

// The tool actions on a 12 x 10 map painted green, cursor on cell (2, 1).
struct Rig
{
    // Members are initialised in declaration order, so prompter, document, fillTiles and font all
    // exist before actions is built from them.
    ScriptedPrompter prompter;
    MapDocument document;
    ScriptedFillTiles fillTiles;
    TextFont font;
    ToolActions actions{prompter, fillTiles, font, Caption};
    // The snapshot the tests check stays untouched: a distinct earlier
    // state, all green, under a map with a yellow first pixel.
    const QImage green = TestImages::filled(QSize(12 * 32, 10 * 32), Green);

    // The default point (64, 32) is cell (2, 1) at 32 pixels a cell. The inner block closes the
    // OpenMap unit before the stamp gets its own unit. So Undo after a tool that took a snapshot
    // returns to the yellow-stamped map, and after one that took none returns to green.
    explicit Rig(QPoint cursor = QPoint(64, 32))
    {
        {
            EditUnit unit = document.beginEdit(EditAction::OpenMap);
            unit.open(green);
            unit.resize(QSize(12, 10));
        }
        EditUnit unit = document.beginEdit(EditAction::StampTile);
        unit.stamp(TestImages::filled(QSize(1, 1), Yellow));
        // The point is in map pixels; tests read the cell's corner back through cursorPosition().
        document.moveCursorToPoint(cursor);
    }

    QImage image() const { return document.image(); }

    // The tool picked as the editor picks it: in the unit of its action.
    void applyTool(int index, const QImage &cell)
    {
        // Each index picks its own EditAction. The unit ends when this method returns, after the
        // tool is done with it.
        EditUnit unit = document.beginEdit(ToolActions::editAction(index));
        actions.applyTool(index, cell, unit);
    }

    // The map after Undo: what the last snapshot holds.
    QImage undone()
    {
        // Undo runs in its own unit and leaves the map as the latest snapshot held it. This is how
        // the tests tell whether a tool took a snapshot.
        EditUnit unit = document.beginEdit(EditAction::Undo);
        unit.undo();
        return image();
    }

    // A plain keyed stamp of the cell. It builds the reference map that a text tool should then
    // print onto.
    void stampKeyed(const QImage &cell)
    {
        EditUnit unit = document.beginEdit(EditAction::StampToolCell);
        unit.stampKeyed(cell);
    }
};

// Converts a pixel to Bgr so it compares directly with the colour constants and with Colour::Black
// and Colour::White.
Bgr at(const QImage &image, int x, int y)
{
    return Colour::toBgr(image.pixel(x, y));
}

// A photo at a camera's size, in grey: the left half dark, the right half
// light, and a white square at (256, 256) within the part a map can show.
QByteArray cameraPhoto()
{
    // Grayscale8 stores one byte per pixel, so each 6000-byte scan line is set directly. Columns 0
    // to 2999 get 40 and 3000 to 5999 get 215. Columns 256 to 511 of rows 256 to 511 get 255.
    QImage photo(6000, 4000, QImage::Format_Grayscale8);
    for (int y = 0; y < photo.height(); ++y) {
        uchar *line = photo.scanLine(y);
        std::memset(line, 40, 3000);
        std::memset(line + 3000, 215, 3000);
        if (y >= 256 && y < 512)
            std::memset(line + 256, 255, 256);
    }
    // JPEG encoding shifts these levels a little, which is why the checks go through greyNear.
    return TestImages::encoded(photo, "jpg");
}

// True when each channel lies within 11 of the grey level, which leaves room for JPEG loss and for
// scaling.
bool greyNear(QRgb pixel, int grey)
{
    return qAbs(qRed(pixel) - grey) < 12 && qAbs(qGreen(pixel) - grey) < 12
           && qAbs(qBlue(pixel) - grey) < 12;
}

// A blue sign whose top-left pixel is the key colour, so that corner of the stamped cell keeps the
// map's green.
QImage signCell()
{
    QImage sign = TestImages::filled(QSize(32, 32), Blue);
    sign.setPixel(0, 0, Colour::toRgb(Magenta));
    return sign;
}

// The reference map with the text printed as the text tools must print it:
// bold, in the family and pixel size given, centred in the cursor cell by the
// placement rule.
QImage printedAs(Rig &reference, const QString &text, const QString &family, int pixelSize,
                 int extraX)
{
    // Bold at the given pixel size, as the text tools print: 13 pixels for 10 points, 11 for 8.
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    // The same placement rule textPosition checks, applied to the measured size of this text in
    // this font.
    const QPoint origin = ToolActions::textOrigin(reference.document.cursorPosition(),
                                                  ToolActions::measure(text, font), extraX);
    // A fresh DecoratedText unit on the reference yields the map a tool should produce; the tests
    // compare it pixel for pixel.
    EditUnit unit = reference.document.beginEdit(EditAction::DecoratedText);
    unit.printOutlined(text, font, origin);
    return reference.image();
}

} // namespace

class TestToolActions : public QObject
{
    Q_OBJECT
private slots:
    // Font substitutions go in before any test measures or prints text. The decoder limit is set
    // before any picture is decoded. writePicture needs m_dir to exist.
    void initTestCase()
    {
        UiStyle::installFontSubstitutions();
        PictureFile::setDecoderLimit();
        QVERIFY(m_dir.isValid());
    }

    void keyColourIsTransparentWhereverItLies()
    {
        Rig rig;
        const QImage before = rig.image();
        QImage cell = TestImages::filled(QSize(32, 32), Blue);
        // The key colour in the corner, inside the cell and on its far edge.
        const QList<QPoint> keyed = {{0, 0}, {10, 10}, {11, 10}, {31, 31}, {0, 31}, {31, 0}};
        for (QPoint p : keyed)
            cell.setPixel(p, Colour::toRgb(Magenta));
        // Index 0 is a plain stamp: no prompt, no dialog.
        rig.applyTool(0, cell);

        const QImage after = rig.image();
        const QPoint origin = rig.document.cursorPosition();
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // The cursor cell lies on the green map. So each keyed pixel shows green and every
                // other pixel shows the cell's blue, edge pixels included.
                const Bgr expected = keyed.contains(QPoint(x, y)) ? Green : Blue;
                QCOMPARE(at(after, origin.x() + x, origin.y() + y), expected);
            }
        }
        QVERIFY(TestImages::sameOutside(after, before, QRect(origin, QSize(32, 32))));
        QVERIFY(rig.prompter.inputs.isEmpty());
        // One Undo takes the map back to before, so the stamp's snapshot came before its paint.
        QCOMPARE(rig.undone(), before);
    }

    void cellOfOneColourChangesNothing()
    {
        Rig rig;
        const QImage before = rig.image();
        // A cell wholly in the key colour leaves every map pixel as it was.
        rig.applyTool(3, TestImages::filled(QSize(32, 32), Magenta));
        QCOMPARE(rig.image(), before);
        // Undo lands on before rather than on the green map. So the stamp took its snapshot even
        // though nothing changed.
        QCOMPARE(rig.undone(), before);
    }

    void dispatchByIndex_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<bool>("stamps");
        QTest::addColumn<int>("fileDialogs");
        QTest::addColumn<int>("fillTileRequests");
        // Each row gives the prompt expected (empty for none), whether the sign is stamped, and
        // the counts of file dialogs and fill-tile requests. No answers are scripted in this test.
        QTest::newRow("47 outlined text") << 47 << "文字入力" << false << 0 << 0;
        QTest::newRow("46 picture") << 46 << "" << false << 1 << 0;
        QTest::newRow("45 fill tile") << 45 << "" << false << 0 << 1;
        QTest::newRow("11 road number") << 11 << "道路番号" << true << 0 << 0;
        QTest::newRow("17 road number") << 17 << "道路番号" << true << 0 << 0;
        // These indices lie around the special ones, 44 and 48 among them beside the picture, text
        // and fill-tile tools. All of them stamp plainly.
        for (int index : {0, 5, 10, 12, 16, 18, 23, 44, 48, 60})
            QTest::addRow("%d stamp", index) << index << "" << true << 0 << 0;
    }
    void dispatchByIndex()
    {
        QFETCH(int, index);
        QFETCH(QString, prompt);
        QFETCH(bool, stamps);
        QFETCH(int, fileDialogs);
        QFETCH(int, fillTileRequests);
        Rig rig;
        rig.applyTool(index, signCell());

        const QPoint origin = rig.document.cursorPosition();
        // Pixel (16, 30) of the sign is blue, while the map under it is green. So it reads blue
        // exactly when the tool stamped.
        QCOMPARE(at(rig.image(), origin.x() + 16, origin.y() + 30) == Blue, stamps);
        QCOMPARE(rig.prompter.inputs.size(), prompt.isEmpty() ? 0 : 1);
        if (!prompt.isEmpty()) {
            QCOMPARE(rig.prompter.inputs[0].prompt, prompt);
            // Only the outlined-text tool titles its prompt with its own string. The road-number
            // tools use the caption given to ToolActions.
            QCOMPARE(rig.prompter.inputs[0].title,
                     index == 47 ? QStringLiteral("文字") : Caption);
        }
        QCOMPARE(rig.prompter.fileDialogs.size(), fileDialogs);
        QCOMPARE(rig.fillTiles.calls, fillTileRequests);
    }

    void roadNumberSize_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("points");
        // Up to two characters print at 10 points, three or more at 8. Full-width digits count one
        // each, like narrow ones.
        QTest::newRow("1 character") << "7" << 10;
        QTest::newRow("2 characters") << "42" << 10;
        QTest::newRow("2 wide characters") << "４２" << 10;
        QTest::newRow("3 characters") << "246" << 8;
        QTest::newRow("4 characters") << "1234" << 8;
    }
    void roadNumberSize()
    {
        QFETCH(QString, text);
        QFETCH(int, points);
        QCOMPARE(ToolActions::roadNumberPointSize(text), points);
    }

    void pointSizesAsPixels()
    {
        // Both match the point size times 4/3, rounded: 13.33 gives 13 and 10.67 gives 11.
        QCOMPARE(ToolActions::textFont(QStringLiteral("IPAGothic"), 10).pixelSize(), 13);
        QCOMPARE(ToolActions::textFont(QStringLiteral("IPAGothic"), 8).pixelSize(), 11);
        // Bold as well, which printedAs copies.
        QVERIFY(ToolActions::textFont(QStringLiteral("IPAGothic"), 8).bold());
    }

    void textPosition_data()
    {
        QTest::addColumn<QPoint>("cell");
        QTest::addColumn<QSize>("textSize");
        QTest::addColumn<int>("extraX");
        QTest::addColumn<QPoint>("origin");
        // 69.5 and 71.5 both go to the even neighbour; 7.5 up to 8, 6.5 down to 6.
        QTest::newRow("sign, 21 wide") << QPoint(64, 0) << QSize(21, 13)
                                       << ToolActions::RoadNumberExtraX << QPoint(70, 8);
        QTest::newRow("outlined, 21 wide") << QPoint(64, 0) << QSize(21, 13)
                                           << ToolActions::DecoratedTextExtraX << QPoint(72, 8);
        QTest::newRow("sign, 15 high") << QPoint(64, 32) << QSize(20, 15)
                                       << ToolActions::RoadNumberExtraX << QPoint(70, 38);
        QTest::newRow("wider than a cell") << QPoint(0, 0) << QSize(41, 11)
                                           << ToolActions::RoadNumberExtraX << QPoint(-4, 8);
    }
    void textPosition()
    {
        QFETCH(QPoint, cell);
        QFETCH(QSize, textSize);
        QFETCH(int, extraX);
        QFETCH(QPoint, origin);
        // The rows fit centring in the 32-pixel cell, lifted 2 pixels, with halves rounded to
        // even. For the sign, x = 64 + (32 − 21) / 2 = 69.5 gives 70. The outlined text lands 2
        // further right at 71.5, hence 72. y = (32 − 13) / 2 − 2 = 7.5 gives 8. A 41-wide text
        // gives 0 + (32 − 41) / 2 = −4.5, hence −4, left of the cell.
        QCOMPARE(ToolActions::textOrigin(cell, textSize, extraX), origin);
    }

    void roadNumberIsOutlinedWhiteOnTheSign()
    {
        Rig rig;
        const QImage before = rig.image();
        // The scripted answer is the number to print; index 11 is a road-number tool.
        rig.prompter.inputAnswers = {QStringLiteral("12")};
        rig.applyTool(11, signCell());

        const QImage after = rig.image();
        const QRect cell(rig.document.cursorPosition(), QSize(32, 32));
        int white = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const Bgr c = at(after, x, y);
                // Inside the cell only the sign's blue and the outline's black and white may
                // appear. The keyed top-left pixel is the exception, since it shows the map.
                QVERIFY(c == Blue || c == Colour::Black || c == Colour::White
                        || (x == cell.left() && y == cell.top()));
                if (c != Colour::White)
                    continue;
                ++white;
                // The black passes surround every glyph pixel.
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const Bgr n = at(after, x + dx, y + dy);
                        QVERIFY(n == Colour::White || n == Colour::Black);
                    }
            }
        }
        // More than 10 white pixels shows that the number was printed at all, not only that
        // nothing stray appeared.
        QVERIFY(white > 10);
        QVERIFY(TestImages::sameOutside(after, before, cell));

        // Bold, in the starting family, 10 points.
        Rig reference;
        reference.stampKeyed(signCell());
        // 13 pixels is the 10-point size for a two-character number, printed on a reference
        // stamped the same way.
        QCOMPARE(after, printedAs(reference, QStringLiteral("12"), TextFont::startFamily(), 13,
                                  ToolActions::RoadNumberExtraX));

        // The stamp's snapshot covers the number too.
        QCOMPARE(rig.undone(), before);
    }

    void threeDigitRoadNumberPrintsSmaller()
    {
        Rig rig;
        rig.prompter.inputAnswers = {QStringLiteral("246")};
        rig.applyTool(17, signCell());

        Rig reference;
        reference.stampKeyed(signCell());
        // Three digits drop to 8 points, which is 11 pixels.
        QCOMPARE(rig.image(), printedAs(reference, QStringLiteral("246"), TextFont::startFamily(),
                                        11, ToolActions::RoadNumberExtraX));
    }

    void chosenFontReachesBothTextTools()
    {
        Rig rig;
        // The family is read from the shared TextFont at print time, not fixed when ToolActions
        // was built.
        rig.font.setFamily(QStringLiteral("IPAGothic"));
        rig.prompter.inputAnswers = {QStringLiteral("道")};
        rig.applyTool(47, QImage());
        const QImage gothic = rig.image();
        {
            Rig reference;
            QCOMPARE(gothic, printedAs(reference, QStringLiteral("道"), QStringLiteral("IPAGothic"),
                                       13, ToolActions::DecoratedTextExtraX));
        }

        // The family as it is at the moment of printing counts.
        rig.font.setFamily(QStringLiteral("IPAMincho"));
        // Undo removes the Gothic print so the Mincho one lands on the same map; the returned
        // image is not needed.
        rig.undone();
        rig.prompter.inputAnswers = {QStringLiteral("道")};
        rig.applyTool(47, QImage());
        // The two families must render differently, or the reference comparison below could not
        // tell them apart.
        QVERIFY(rig.image() != gothic);
        {
            Rig reference;
            QCOMPARE(rig.image(), printedAs(reference, QStringLiteral("道"),
                                            QStringLiteral("IPAMincho"), 13,
                                            ToolActions::DecoratedTextExtraX));
        }

        rig.undone();
        rig.prompter.inputAnswers = {QStringLiteral("9")};
        // The road-number tool reads the same TextFont, so its number is now in Mincho too.
        rig.applyTool(11, signCell());
        Rig reference;
        reference.stampKeyed(signCell());
        QCOMPARE(rig.image(), printedAs(reference, QStringLiteral("9"), QStringLiteral("IPAMincho"),
                                        13, ToolActions::RoadNumberExtraX));
    }

    void cancelledRoadNumberLeavesTheSign()
    {
        QImage sign = signCell();
        // An extra red pixel makes this sign distinct. Stamping it with index 0 on a second rig
        // gives the expected result.
        sign.setPixel(5, 5, Colour::toRgb(Red));
        Rig plain;
        plain.applyTool(0, sign);

        Rig rig;
        const QImage before = rig.image();
        // No answer is scripted, so the number prompt is asked once and the sign stays as a plain
        // stamp would leave it.
        rig.applyTool(11, sign);
        QCOMPARE(rig.prompter.inputs.size(), 1);
        QCOMPARE(rig.image(), plain.image());
        QCOMPARE(rig.undone(), before);
    }

    void cancelledTextDrawsNothingButTakesItsSnapshot()
    {
        Rig rig;
        const QImage before = rig.image();
        // Nothing is scripted for the prompt, so no text is printed.
        rig.applyTool(47, QImage());
        QCOMPARE(rig.image(), before);
        QCOMPARE(rig.undone(), before);
        // Before holds the yellow stamp and so differs from green. Undo landing on before
        // therefore shows the text tool took its own snapshot.
        QVERIFY(before != rig.green);
    }

    void outlinedTextIsBoldAt10PointsAfterItsSnapshot()
    {
        // The cursor is on cell (2, 2) here.
        Rig rig(QPoint(64, 64));
        const QImage before = rig.image();
        rig.prompter.inputAnswers = {QStringLiteral("駅")};
        rig.applyTool(47, QImage());
        QVERIFY(rig.image() != before);

        Rig reference(QPoint(64, 64));
        QCOMPARE(rig.image(), printedAs(reference, QStringLiteral("駅"), TextFont::startFamily(),
                                        13, ToolActions::DecoratedTextExtraX));

        QCOMPARE(rig.undone(), before);
    }

    void pictureIntoTheCell_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QRect>("covered");
        // Pictures within 32 by 32 go in at their own size without a question. A picture larger on
        // either side brings a yes/no/cancel question. Yes fits it to the cell, no keeps its size
        // from the cell's corner, and cancel draws nothing.
        QTest::newRow("32 x 32") << QSize(32, 32) << false << 0 << QRect(64, 32, 32, 32);
        QTest::newRow("16 x 16") << QSize(16, 16) << false << 0 << QRect(64, 32, 16, 16);
        QTest::newRow("33 x 20, yes") << QSize(33, 20) << true << int(Prompter::Yes)
                                      << QRect(64, 32, 32, 32);
        QTest::newRow("20 x 33, yes") << QSize(20, 33) << true << int(Prompter::Yes)
                                      << QRect(64, 32, 32, 32);
        QTest::newRow("33 x 20, no") << QSize(33, 20) << true << int(Prompter::No)
                                     << QRect(64, 32, 33, 20);
        QTest::newRow("100 x 50, no") << QSize(100, 50) << true << int(Prompter::No)
                                      << QRect(64, 32, 100, 50);
        QTest::newRow("20 x 33, cancel") << QSize(20, 33) << true << int(Prompter::Cancel)
                                         << QRect();
    }
    void pictureIntoTheCell()
    {
        QFETCH(QSize, size);
        QFETCH(bool, asked);
        QFETCH(int, answer);
        QFETCH(QRect, covered);
        Rig rig;
        const QImage before = rig.image();
        // writePicture returns an empty path if the file could not be written.
        const QString path = writePicture(QStringLiteral("picture.bmp"),
                                          TestImages::encoded(TestImages::filled(size, Red), "bmp"));
        QVERIFY(!path.isEmpty());
        rig.prompter.fileAnswers = {path};
        if (asked)
            rig.prompter.answers = {Prompter::Answer(answer)};
        rig.applyTool(46, QImage());

        QCOMPARE(rig.prompter.fileDialogs.size(), 1);
        // The file dialog offers these four picture types.
        QCOMPARE(rig.prompter.fileDialogs[0].second,
                 QStringLiteral("ピクチャ (*.bmp *.jpg *.gif *.ico)"));
        QCOMPARE(rig.prompter.messages.size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(rig.prompter.messages[0],
                     ExpectedMessage::askedYesNoCancel(
                         QStringLiteral("画像サイズを縮小・拡大してマスに合わせて読み込みますか？"),
                         QStringLiteral("画像読込")));
        }
        const QImage after = rig.image();
        if (covered.isEmpty()) {
            QCOMPARE(after, before);
            // Cancelling leaves no snapshot, so Undo goes past the tool to the green map.
            QCOMPARE(rig.undone(), rig.green);
            return;
        }
        // Clipping to the map keeps the check inside the image for any picture that would reach
        // past its edge.
        QVERIFY(TestImages::allPixels(after, covered & after.rect(), Colour::toRgb(Red)));
        QVERIFY(TestImages::sameOutside(after, before, covered));
        QCOMPARE(rig.undone(), before);
    }

    void largePictureIsClippedAtTheMapEdge()
    {
        // The cursor is on the last cell, pixel (352, 288). An 80-by-80 picture at its own size
        // reaches 48 pixels past the right and bottom edges.
        Rig rig(QPoint(11 * 32, 9 * 32));
        const QImage before = rig.image();
        rig.prompter.fileAnswers = {writePicture(
            QStringLiteral("wide.bmp"),
            TestImages::encoded(TestImages::filled(QSize(80, 80), Red), "bmp"))};
        rig.prompter.answers = {Prompter::No};
        rig.applyTool(46, QImage());
        // The map does not grow; the part beyond the edge is dropped, and the last pixel is red.
        QCOMPARE(rig.image().size(), before.size());
        QCOMPARE(at(rig.image(), 12 * 32 - 1, 10 * 32 - 1), Red);
        QVERIFY(TestImages::sameOutside(rig.image(), before, QRect(11 * 32, 9 * 32, 32, 32)));
    }

    void cameraPhotoGoesIntoTheCell_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("fitted to the cell") << int(Prompter::Yes);
        QTest::newRow("at its own size") << int(Prompter::No);
    }
    void cameraPhotoGoesIntoTheCell()
    {
        QFETCH(int, answer);
        Rig rig;
        const QImage before = rig.image();
        rig.prompter.fileAnswers = {writePicture(QStringLiteral("camera.jpg"), cameraPhoto())};
        rig.prompter.answers = {Prompter::Answer(answer)};
        rig.applyTool(46, QImage());

        // The photo is larger than a cell, so the fit question is asked once in both rows.
        QCOMPARE(rig.prompter.messages.size(), 1);
        const QImage after = rig.image();
        QCOMPARE(after.size(), before.size());
        if (answer == Prompter::Yes) {
            // Fitted, the 6000-wide photo shrinks to 32 pixels. Its dark half covers cell columns
            // 0 to 15 and its light half 16 to 31, and columns 4 and 27 sit well inside each.
            QVERIFY(greyNear(after.pixel(64 + 4, 32 + 24), 40));
            QVERIFY(greyNear(after.pixel(64 + 27, 32 + 24), 215));
            QVERIFY(TestImages::sameOutside(after, before, QRect(64, 32, 32, 32)));
        } else {
            // The photo from the cursor cell's corner to the map's edge.
            QVERIFY(greyNear(after.pixel(64 + 100, 32 + 100), 40));
            // Map pixel (364, 302) is photo pixel (300, 270), inside the white square that spans
            // 256 to 511.
            QVERIFY(greyNear(after.pixel(64 + 300, 32 + 270), 255));
            // Pixel (383, 319) is the map's last pixel and photo pixel (319, 287), also in the
            // white square.
            QVERIFY(greyNear(after.pixel(383, 319), 255));
            // From (64, 32) to the edge of the 384-by-320 map, the photo covers 320 by 288.
            QVERIFY(TestImages::sameOutside(after, before, QRect(64, 32, 320, 288)));
        }
        QCOMPARE(rig.undone(), before);
    }

    void picturesAreKnownByTheirContent()
    {
        Rig rig;
        // A JPEG under a bitmap's name still loads.
        rig.prompter.fileAnswers = {writePicture(
            QStringLiteral("photo.bmp"),
            TestImages::encoded(TestImages::filled(QSize(8, 8), 0x0000F0), "jpg"))};
        // 8 by 8 fits the cell, so no question is asked.
        rig.applyTool(46, QImage());
        const Bgr c = at(rig.image(), 64 + 4, 32 + 4);
        // JPEG shifts colours a little, so the check allows a range. The low byte, the one Red
        // sets, must stay above 0xC0. The next byte, the one Green uses, must stay below 0x30.
        QVERIFY2((c & 0xFF) > 0xC0 && ((c >> 8) & 0xFF) < 0x30, qPrintable(QString::number(c, 16)));
    }

    void everyKindOfPictureLoads_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        const auto red = [](QSize size) { return TestImages::filled(size, Red); };
        QTest::newRow("bmp") << TestImages::encoded(red({20, 10}), "bmp") << QSize(20, 10);
        QTest::newRow("jpeg") << TestImages::encoded(red({24, 8}), "jpg") << QSize(24, 8);
        // Every row fits within a cell, so no question is asked.
        QTest::newRow("gif") << BadPictures::gifClaiming(1, 1) << QSize(1, 1);
        QTest::newRow("ico") << TestImages::encoded(red({16, 16}), "ico") << QSize(16, 16);
    }
    void everyKindOfPictureLoads()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        Rig rig;
        const QImage before = rig.image();
        // The file's name gives no type, so each format must be recognised from its bytes.
        rig.prompter.fileAnswers = {writePicture(QStringLiteral("any.name"), bytes)};
        rig.applyTool(46, QImage());
        const QPoint origin = rig.document.cursorPosition();
        // The picture's bottom-right pixel lands on the green cell and must no longer be green.
        QVERIFY(at(rig.image(), origin.x() + size.width() - 1, origin.y() + size.height() - 1)
                != Green);
        QVERIFY(TestImages::sameOutside(rig.image(), before, QRect(origin, size)));
        QCOMPARE(rig.undone(), before);
    }

    void badPictureFilesEndQuietly_data()
    {
        // addRows supplies the content column and the rows of bad files.
        BadPictures::addRows();
        // No picture at all ends the same way; these two rows read no content.
        for (const auto &[tag, answer] : NoFileRows)
            QTest::newRow(tag) << QByteArray();
    }
    void badPictureFilesEndQuietly()
    {
        QFETCH(QByteArray, content);
        Rig rig;
        const QImage before = rig.image();
        // Even an empty file is written so the path is valid; the two no-file rows then replace
        // it.
        QString answer = writePicture(QStringLiteral("bad.bmp"), content);
        QVERIFY(!answer.isEmpty());
        for (const auto &[tag, noFile] : NoFileRows)
            if (qstrcmp(QTest::currentDataTag(), tag) == 0)
                answer = noFile;
        if (!answer.isEmpty())
            rig.prompter.fileAnswers = {answer};
        // A Yes is scripted in case a question came, yet the test expects none to be shown.
        rig.prompter.answers = {Prompter::Yes};
        rig.applyTool(46, QImage());
        QCOMPARE(rig.prompter.fileDialogs.size(), 1);
        QCOMPARE(rig.image(), before);
        QVERIFY(rig.prompter.messages.isEmpty());
        // No snapshot either: Undo reaches past the tool to the green map.
        QCOMPARE(rig.undone(), rig.green);
    }

    void fillTileGoesOntoTheCursorCell_data()
    {
        QTest::addColumn<bool>("chosen");
        QTest::newRow("a tile") << true;
        QTest::newRow("none: cancelled or closed") << false;
    }
    void fillTileGoesOntoTheCursorCell()
    {
        QFETCH(bool, chosen);
        Rig rig;
        const QImage before = rig.image();
        const QImage tile = TestImages::pattern(QSize(32, 32));
        if (chosen)
            rig.fillTiles.tile = tile;
        rig.applyTool(45, QImage());

        // One request is made whether or not a tile comes back.
        QCOMPARE(rig.fillTiles.calls, 1);
        if (!chosen) {
            QCOMPARE(rig.image(), before);
            // With no tile there is no snapshot, so Undo goes past the tool to the green map.
            QCOMPARE(rig.undone(), rig.green);
            return;
        }
        // Cell (2, 1) holds exactly the chosen tile.
        QCOMPARE(TestImages::cell(rig.image(), 2, 1), tile);
        QVERIFY(TestImages::sameOutside(rig.image(), before, QRect(64, 32, 32, 32)));
        QCOMPARE(rig.undone(), before);
    }

    // A command text may run its own action while a tool's question is up.
    // The tools that take their snapshot as they paint take the map as that
    // action left it; the road number takes it before its question.
    void snapshotAgainstTheQuestions_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("atPaint");
        QTest::newRow("road number") << 11 << false;
        QTest::newRow("outlined text") << 47 << true;
        QTest::newRow("picture") << 46 << true;
        QTest::newRow("fill tile") << 45 << true;
    }
    void snapshotAgainstTheQuestions()
    {
        QFETCH(int, index);
        QFETCH(bool, atPaint);
        Rig rig;
        const QImage before = rig.image();
        const QImage blue = TestImages::filled(before.size(), Blue);
        const auto openBlue = [&] {
            EditUnit unit = rig.document.beginEdit(EditAction::OpenMap);
            unit.open(blue);
        };
        // Both hooks replace the whole map with blue, in a fresh OpenMap unit, while the tool
        // waits on its prompt, dialog or tile chooser.
        rig.prompter.whileAsking = openBlue;
        rig.fillTiles.whileChoosing = openBlue;
        rig.prompter.inputAnswers = {QStringLiteral("7")};
        rig.prompter.fileAnswers = {writePicture(
            QStringLiteral("small.bmp"),
            TestImages::encoded(TestImages::filled(QSize(8, 8), Red), "bmp"))};
        rig.fillTiles.tile = TestImages::filled(QSize(32, 32), Red);
        rig.applyTool(index, signCell());
        // The tool still paints after the nested open, so the map is not plain blue.
        QVERIFY(rig.image() != blue);
        // Undo shows where each snapshot was taken: the blue map for the tools that snapshot as
        // they paint, before for the road number.
        QCOMPARE(rig.undone(), atPaint ? blue : before);
    }

private:
    // Rows of the bad-file table where the file dialog gives no readable file.
    static constexpr std::pair<const char *, const char *> NoFileRows[] = {
        {"cancelled", ""},
        {"missing file", "/nonexistent/picture.bmp"},
    };

    // Writes into the temporary folder, which QTemporaryDir removes with the test object. Returns
    // an empty path if writing failed, which callers check.
    QString writePicture(const QString &name, const QByteArray &bytes) const
    {
        const QString path = m_dir.filePath(name);
        return TestImages::writeFile(path, bytes) ? path : QString();
    }

    QTemporaryDir m_dir;
};

QTEST_MAIN(TestToolActions)
#include "tst_toolactions.moc"
