// What the tool cells do to the cursor cell, and how bad picture files are turned away.
#include "app/mainwindow.h"
#include "app/settingspanel.h"
#include "core/uistyle.h"
#include "map/filltiledialog.h"
#include "map/mapcanvas.h"
#include "map/textfont.h"
#include "map/tilepalette.h"
#include "map/toolactions.h"
#include "scriptedprompter.h"
#include "testfolders.h"

#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>
#include <cmath>

namespace {

// Bgr keeps red in the low byte and blue in the high one: Red is 0x0000FF, Blue 0xFF0000. Magenta
// is the colour tool cells treat as transparent.
constexpr Bgr Green = 0x00C000;
constexpr Bgr Blue = 0xFF0000;
constexpr Bgr Magenta = 0xFF00FF;
constexpr Bgr Red = 0x0000FF;
constexpr Bgr Yellow = 0x00FFFF;
// Handed to ToolActions; road-number prompts use it as their title.
const QString Caption = QStringLiteral("♪ソモラ[Tovaki♪ラピコ]");

// One-colour RGB32 image, the colour converted from Bgr by Colour::toRgb.
QImage filled(QSize size, Bgr colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Colour::toRgb(colour));
    return image;
}

// The tool actions on a 12 x 10 map painted green, cursor on cell (2, 1).
struct Rig
{
    // Built in declaration order, so actions comes last, made from the canvas, prompter, dialog
    // and font above it.
    ScriptedPrompter prompter;
    MapCanvas canvas;
    FillTileDialog dialog{prompter, QIcon()};
    TextFont font;
    ToolActions actions{canvas, prompter, dialog, font, Caption};
    // Counted by the showing answerFillDialogWith installs; stays 0 if the fill dialog is never
    // shown.
    int dialogShown = 0;

    // The default cursor (64, 32) is cell (2, 1) at 32 pixels a cell; the outer size is the map
    // plus 2 each way, 12 × 32 + 2 = 386 by 322.
    explicit Rig(QPoint cursor = QPoint(64, 32))
    {
        canvas.setOuterSize(QSize(12 * 32 + 2, 10 * 32 + 2));
        canvas.picture().fillBox(QPoint(0, 0), QPoint(12 * 32, 10 * 32), Green);
        canvas.setCursorTop(cursor.y());
        canvas.setCursorLeft(cursor.x());
        // Taken before the yellow pixel, so a snapshot equal to the image at the start of a test
        // can only come from the tool taking a new one, and one still equal to this state shows
        // none was taken.
        canvas.takeUndoSnapshot();
        // The snapshot the tests check stays untouched: a distinct earlier state.
        canvas.picture().setPixel(0, 0, Yellow);
        canvas.refresh();
    }

    // Shows the dialog without blocking and presses one of its buttons.
    void answerFillDialogWith(QPushButton *(FillTileDialog::*button)() const)
    {
        // Replaces the blocking modal showing with a plain show and one click through the member
        // pointer, so applyTool returns without an event loop.
        actions.setModalShow([this, button](FillTileDialog &d) {
            ++dialogShown;
            d.show();
            (d.*button)()->click();
        });
    }

    QImage image() const { return canvas.mapImage(); }
    // No snapshot reads as a null QImage.
    QImage snapshot() const { return canvas.undoSnapshot().value_or(QImage()); }
};

Bgr at(const QImage &image, int x, int y)
{
    return Colour::toBgr(image.pixel(x, y));
}

// Every pixel outside the rectangle equals the same pixel of the other image.
bool sameOutside(const QImage &a, const QImage &b, const QRect &inside)
{
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!inside.contains(x, y) && a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

// Empty string if the file won't open or fewer bytes are written than given; an empty array writes
// zero bytes and still returns the path, which the zero-size row relies on.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

// Encodes with Qt's writer for the named format; the result is empty if Qt cannot write that
// format.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Writes little-endian at offset; the caller makes sure the bytes exist there.
void putLe16(QByteArray &bytes, int offset, quint16 value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

void putLe32(QByteArray &bytes, int offset, quint32 value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

QByteArray bmpClaiming(quint32 width, quint32 height)
{
    // A 54-byte header claiming the given width and height, followed by only 64 zero bytes, 118
    // bytes in all.
    QByteArray bytes(54 + 64, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    putLe32(bytes, 2, quint32(bytes.size()));
    putLe32(bytes, 10, 54);
    putLe32(bytes, 14, 40);
    putLe32(bytes, 18, width);
    putLe32(bytes, 22, height);
    putLe16(bytes, 26, 1);
    putLe16(bytes, 28, 24);
    return bytes;
}

// The little-endian width and height go both in the screen fields at offsets 6 and 8 and in the
// 10-byte image descriptor, so the file claims the size in both places.
QByteArray gifClaiming(quint16 width, quint16 height)
{
    QByteArray bytes("GIF89a");
    bytes.append(4, '\0');
    putLe16(bytes, 6, width);
    putLe16(bytes, 8, height);
    bytes.append(char(0x80)).append(char(0)).append(char(0));
    bytes.append(QByteArray("\x00\x00\x00\xff\xff\xff", 6));
    QByteArray descriptor(10, '\0');
    descriptor[0] = 0x2C;
    putLe16(descriptor, 5, width);
    putLe16(descriptor, 7, height);
    bytes.append(descriptor);
    bytes.append(QByteArray("\x02\x02\x44\x01\x00\x3b", 6));
    return bytes;
}

QByteArray jpegClaiming(quint16 width, quint16 height)
{
    QByteArray bytes("\xff\xd8\xff\xc0\x00\x11\x08", 7);
    // Height and width are written high byte first, unlike the little-endian BMP and GIF fields.
    bytes.append(char(height >> 8)).append(char(height & 0xFF));
    bytes.append(char(width >> 8)).append(char(width & 0xFF));
    bytes.append(QByteArray("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01\xff\xd9", 12));
    return bytes;
}

} // namespace

class TestToolActions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Installed once, before any test draws text.
        UiStyle::installFontSubstitutions();
        QVERIFY(m_dir.isValid());
    }

    // Magenta pixels leave the map's green showing wherever they lie in the cell, corner, middle
    // or edge; every other pixel is copied. The snapshot equals the image before, so it is taken
    // before drawing.
    void keyColourIsTransparentWhereverItLies()
    {
        Rig rig;
        const QImage before = rig.image();
        QImage cell = filled(QSize(32, 32), Blue);
        // The key colour in the corner, inside the cell and on its far edge.
        const QList<QPoint> keyed = {{0, 0}, {10, 10}, {11, 10}, {31, 31}, {0, 31}, {31, 0}};
        for (QPoint p : keyed)
            cell.setPixel(p, Colour::toRgb(Magenta));
        rig.actions.applyTool(0, cell);

        const QImage after = rig.image();
        const QPoint origin = rig.canvas.cursorPosition();
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const Bgr expected = keyed.contains(QPoint(x, y)) ? Green : Blue;
                QCOMPARE(at(after, origin.x() + x, origin.y() + y), expected);
            }
        }
        QVERIFY(sameOutside(after, before, QRect(origin, QSize(32, 32))));
        QCOMPARE(rig.snapshot(), before);
        // A plain stamp asks for nothing.
        QVERIFY(rig.prompter.inputs.isEmpty());
    }

    // An all-magenta cell draws nothing, yet the snapshot moves to the current image, so index 3
    // takes a new snapshot even when nothing changes.
    void cellOfOneColourChangesNothing()
    {
        Rig rig;
        const QImage before = rig.image();
        rig.actions.applyTool(3, filled(QSize(32, 32), Magenta));
        QCOMPARE(rig.image(), before);
        QCOMPARE(rig.snapshot(), before);
    }

    void dispatchByIndex_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<bool>("stamps");
        QTest::addColumn<int>("fileDialogs");
        QTest::addColumn<int>("fillDialogs");
        QTest::newRow("47 outlined text") << 47 << "文字入力" << false << 0 << 0;
        QTest::newRow("46 picture") << 46 << "" << false << 1 << 0;
        QTest::newRow("45 fill tile") << 45 << "" << false << 0 << 1;
        QTest::newRow("11 road number") << 11 << "道路番号" << true << 0 << 0;
        QTest::newRow("17 road number") << 17 << "道路番号" << true << 0 << 0;
        // Indexes around the special ones, the neighbours of 11 and 17 among them, and up to 60,
        // all stamp without asking.
        for (int index : {0, 5, 10, 12, 16, 18, 23, 44, 48, 60})
            QTest::addRow("%d stamp", index) << index << "" << true << 0 << 0;
    }
    void dispatchByIndex()
    {
        QFETCH(int, index);
        QFETCH(QString, prompt);
        QFETCH(bool, stamps);
        QFETCH(int, fileDialogs);
        QFETCH(int, fillDialogs);
        Rig rig;
        rig.answerFillDialogWith(&FillTileDialog::cancelButton);
        QImage cell = filled(QSize(32, 32), Blue);
        cell.setPixel(0, 0, Colour::toRgb(Magenta));
        rig.actions.applyTool(index, cell);

        const QPoint origin = rig.canvas.cursorPosition();
        // Pixel (16, 30) of the cell is blue only if the blue cell was stamped there.
        QCOMPARE(at(rig.image(), origin.x() + 16, origin.y() + 30) == Blue, stamps);
        QCOMPARE(rig.prompter.inputs.size(), prompt.isEmpty() ? 0 : 1);
        if (!prompt.isEmpty()) {
            QCOMPARE(rig.prompter.inputs[0].prompt, prompt);
            // Text input, index 47, has a fixed title; road numbers take Caption.
            QCOMPARE(rig.prompter.inputs[0].title,
                     index == 47 ? QStringLiteral("文字") : Caption);
        }
        QCOMPARE(rig.prompter.fileDialogs.size(), fileDialogs);
        QCOMPARE(rig.dialogShown, fillDialogs);
    }

    void roadNumberSize_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("points");
        // Up to two characters print at 10 points and three or more at 8; full-width digits count
        // one each, so "４２" still gets 10.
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
        // 10 points give 13 pixels and 8 give 11; the font is bold either way.
        QCOMPARE(ToolActions::textFont(QStringLiteral("IPAGothic"), 10).pixelSize(), 13);
        QCOMPARE(ToolActions::textFont(QStringLiteral("IPAGothic"), 8).pixelSize(), 11);
        QVERIFY(ToolActions::textFont(QStringLiteral("IPAGothic"), 8).bold());
    }

    void textPosition_data()
    {
        // Each row gives the cell's top-left, the text size, the extra x and the origin expected.
        // The y values fit cell.y + (32 − height) / 2 − 2 rounded half to even: for 15 high, 32 +
        // 8.5 − 2 = 38.5 gives 38.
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
        // Text wider than the cell starts left of it, here at −4; the origin is not clamped to the
        // map.
        QTest::newRow("wider than a cell") << QPoint(0, 0) << QSize(41, 11)
                                           << ToolActions::RoadNumberExtraX << QPoint(-4, 8);
    }
    void textPosition()
    {
        QFETCH(QPoint, cell);
        QFETCH(QSize, textSize);
        QFETCH(int, extraX);
        QFETCH(QPoint, origin);
        QCOMPARE(ToolActions::textOrigin(cell, textSize, extraX), origin);
    }

    void roadNumberIsOutlinedWhiteOnTheSign()
    {
        Rig rig;
        const QImage before = rig.image();
        QImage sign = filled(QSize(32, 32), Blue);
        sign.setPixel(0, 0, Colour::toRgb(Magenta));
        // "12" has two characters, so it prints at 10 points.
        rig.prompter.inputAnswers = {QStringLiteral("12")};
        rig.actions.applyTool(11, sign);

        const QImage after = rig.image();
        const QRect cell(rig.canvas.cursorPosition(), QSize(32, 32));
        int white = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const Bgr c = at(after, x, y);
                // Every cell pixel is sign blue, outline black or glyph white, except the top-left
                // corner, where the key colour left the map's green.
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
        // More than 10 white pixels shows a number was really drawn.
        QVERIFY(white > 10);
        QVERIFY(sameOutside(after, before, cell));

        // The canvas keeps the last font and colour used: the starting family, bold, 13 pixels for
        // 10 points, and white.
        const QFont font = rig.canvas.picture().font();
        QCOMPARE(font.family(), TextFont::startFamily());
        QVERIFY(font.bold());
        QCOMPARE(font.pixelSize(), 13);
        QCOMPARE(rig.canvas.picture().foreground(), Colour::White);

        // The stamp's snapshot covers the number too.
        rig.canvas.undo();
        // One undo goes all the way back, so sign and number share one snapshot.
        QCOMPARE(rig.image(), before);
    }

    void threeDigitRoadNumberPrintsSmaller()
    {
        Rig rig;
        rig.prompter.inputAnswers = {QStringLiteral("246")};
        rig.actions.applyTool(17, filled(QSize(32, 32), Blue));
        // Three characters drop to 8 points, 11 pixels.
        QCOMPARE(rig.canvas.picture().font().pixelSize(), 11);
    }

    void textLandsWhereTheRuleSays()
    {
        Rig rig(QPoint(64, 64));
        rig.prompter.inputAnswers = {QStringLiteral("川")};
        rig.actions.applyTool(47, QImage());
        const QFont font = rig.canvas.picture().font();
        const QFontMetrics metrics(font);
        const int width = metrics.horizontalAdvance(QStringLiteral("川"));
        // Centred on the cell at (64, 64), then 2 right and 2 up, rounded half to even as
        // std::nearbyint does in the default rounding mode.
        const QPoint expected(int(std::nearbyint(64 + (32 - width) / 2.0 + 2)),
                              int(std::nearbyint(64 + (32 - metrics.height()) / 2.0 - 2)));
        QCOMPARE(rig.canvas.picture().textPosition(), expected);
        QCOMPARE(font.pixelSize(), 13);
        QVERIFY(font.bold());
    }

    void chosenFontReachesBothTextTools()
    {
        Rig rig;
        // The family is taken from TextFont at each use: after setFamily, the next text and the
        // next road number both use it, bold.
        rig.font.setFamily(QStringLiteral("IPAGothic"));
        rig.prompter.inputAnswers = {QStringLiteral("道"), QStringLiteral("9")};
        rig.actions.applyTool(47, QImage());
        QCOMPARE(rig.canvas.picture().font().family(), QStringLiteral("IPAGothic"));
        QVERIFY(rig.canvas.picture().font().bold());
        const QImage gothic = rig.image();

        rig.font.setFamily(QStringLiteral("IPAMincho"));
        // Undo first so the Mincho text lands on the same map the Gothic one did, which makes the
        // two images comparable.
        rig.canvas.undo();
        rig.prompter.inputAnswers = {QStringLiteral("道")};
        rig.actions.applyTool(47, QImage());
        QCOMPARE(rig.canvas.picture().font().family(), QStringLiteral("IPAMincho"));
        QVERIFY(rig.image() != gothic);

        rig.prompter.inputAnswers = {QStringLiteral("9")};
        rig.actions.applyTool(11, filled(QSize(32, 32), Blue));
        QCOMPARE(rig.canvas.picture().font().family(), QStringLiteral("IPAMincho"));
        QVERIFY(rig.canvas.picture().font().bold());
    }

    void cancelledRoadNumberLeavesTheSign()
    {
        // A second rig stamps the same sign with index 0, which asks nothing; a road number left
        // unanswered must leave exactly that stamp, red pixel and all.
        Rig plain;
        QImage sign = filled(QSize(32, 32), Blue);
        sign.setPixel(0, 0, Colour::toRgb(Magenta));
        sign.setPixel(5, 5, Colour::toRgb(Red));
        plain.actions.applyTool(0, sign);

        Rig rig;
        const QImage before = rig.image();
        rig.actions.applyTool(11, sign);
        QCOMPARE(rig.prompter.inputs.size(), 1);
        QCOMPARE(rig.image(), plain.image());
        // One undo removes the stamp, so the cancelled number added no snapshot of its own.
        rig.canvas.undo();
        QCOMPARE(rig.image(), before);
    }

    void cancelledTextDrawsNothingButTakesItsSnapshot()
    {
        Rig rig;
        const QImage before = rig.image();
        // Unanswered: nothing is drawn, but a new snapshot is still taken, equal to the image
        // before.
        rig.actions.applyTool(47, QImage());
        QCOMPARE(rig.image(), before);
        QCOMPARE(rig.snapshot(), before);
    }

    void outlinedTextSnapshotComesBeforeTheText()
    {
        Rig rig;
        const QImage before = rig.image();
        rig.prompter.inputAnswers = {QStringLiteral("駅")};
        rig.actions.applyTool(47, QImage());
        QVERIFY(rig.image() != before);
        QCOMPARE(rig.snapshot(), before);
        rig.canvas.undo();
        QCOMPARE(rig.image(), before);
    }

    void pictureIntoTheCell_data()
    {
        // Pictures no larger than 32 either way load at their own size. If either side is over 32
        // the user is asked: Yes scales to the cell, No pastes full size from the cursor, Cancel
        // does nothing, the empty rectangle.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QRect>("covered");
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
        // Kept to show that a cancelled load takes no snapshot.
        const QImage earlierSnapshot = rig.snapshot();
        const QString path = writeFile(m_dir, QStringLiteral("picture.bmp"),
                                       encoded(filled(size, Red), "bmp"));
        QVERIFY(!path.isEmpty());
        rig.prompter.fileAnswers = {path};
        // An answer is queued only for the sizes that ask.
        if (asked)
            rig.prompter.answers = {Prompter::Answer(answer)};
        rig.actions.applyTool(46, QImage());

        QCOMPARE(rig.prompter.fileDialogs.size(), 1);
        QCOMPARE(rig.prompter.fileDialogs[0].second, QStringLiteral("ピクチャ (*.bmp *.jpg *.gif *.ico)"));
        QCOMPARE(rig.prompter.messages.size(), asked ? 1 : 0);
        if (asked) {
            const Prompter::Message &m = rig.prompter.messages[0];
            QCOMPARE(m.text, QStringLiteral("画像サイズを縮小・拡大してマスに合わせて読み込みますか？"));
            QCOMPARE(m.title, QStringLiteral("画像読込"));
            QCOMPARE(m.buttons, Prompter::Buttons::YesNoCancel);
            QCOMPARE(m.icon, Prompter::Icon::Warning);
        }
        const QImage after = rig.image();
        if (covered.isEmpty()) {
            QCOMPARE(after, before);
            QCOMPARE(rig.snapshot(), earlierSnapshot);
            return;
        }
        // Clipping keeps the loop on the map; sameOutside takes the whole rectangle, as nothing
        // beyond the map can differ.
        const QRect clipped = covered & after.rect();
        for (int y = clipped.top(); y <= clipped.bottom(); ++y)
            for (int x = clipped.left(); x <= clipped.right(); ++x)
                QCOMPARE(at(after, x, y), Red);
        QVERIFY(sameOutside(after, before, covered));
        // One undo restores the map, so a load takes one snapshot.
        rig.canvas.undo();
        QCOMPARE(rig.image(), before);
    }

    void largePictureIsClippedAtTheCanvasEdge()
    {
        // Cursor on the last cell, (352, 288). An 80 x 80 picture pasted full size would reach 432
        // x 368, past the 384 x 320 map; the map keeps its size and only the last cell changes.
        Rig rig(QPoint(11 * 32, 9 * 32));
        const QImage before = rig.image();
        rig.prompter.fileAnswers = {writeFile(m_dir, QStringLiteral("wide.bmp"),
                                              encoded(filled(QSize(80, 80), Red), "bmp"))};
        rig.prompter.answers = {Prompter::No};
        rig.actions.applyTool(46, QImage());
        QCOMPARE(rig.image().size(), before.size());
        QCOMPARE(at(rig.image(), 12 * 32 - 1, 10 * 32 - 1), Red);
        QVERIFY(sameOutside(rig.image(), before, QRect(11 * 32, 9 * 32, 32, 32)));
    }

    void picturesAreKnownByTheirContent()
    {
        Rig rig;
        // A JPEG under a bitmap's name still loads.
        rig.prompter.fileAnswers = {writeFile(m_dir, QStringLiteral("photo.bmp"),
                                              encoded(filled(QSize(8, 8), 0x0000F0), "jpg"))};
        rig.actions.applyTool(46, QImage());
        // JPEG loses detail, so red is checked by range: low byte over 0xC0, green byte under
        // 0x30.
        const Bgr c = at(rig.image(), 64 + 4, 32 + 4);
        QVERIFY2((c & 0xFF) > 0xC0 && ((c >> 8) & 0xFF) < 0x30, qPrintable(QString::number(c, 16)));
    }

    void everyKindOfPictureLoads_data()
    {
        // One row for each accepted kind, each saved under a name with no known extension; the GIF
        // is built by hand, as Qt has no GIF writer.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        QTest::newRow("bmp") << encoded(filled(QSize(20, 10), Red), "bmp") << QSize(20, 10);
        QTest::newRow("jpeg") << encoded(filled(QSize(24, 8), Red), "jpg") << QSize(24, 8);
        QTest::newRow("gif") << gifClaiming(1, 1) << QSize(1, 1);
        QTest::newRow("ico") << encoded(filled(QSize(16, 16), Red), "ico") << QSize(16, 16);
    }
    void everyKindOfPictureLoads()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        Rig rig;
        const QImage before = rig.image();
        rig.prompter.fileAnswers = {writeFile(m_dir, QStringLiteral("any.name"), bytes)};
        rig.actions.applyTool(46, QImage());
        const QPoint origin = rig.canvas.cursorPosition();
        // Only that the picture's far corner is no longer green, since JPEG colours are not exact;
        // nothing outside it changes and the snapshot is from before.
        QVERIFY(at(rig.image(), origin.x() + size.width() - 1, origin.y() + size.height() - 1)
                != Green);
        QVERIFY(sameOutside(rig.image(), before, QRect(origin, size)));
        QCOMPARE(rig.snapshot(), before);
    }

    void noPictureChosen_data()
    {
        // A cancelled file dialog and a path that doesn't exist both end with no change, no new
        // snapshot and no message.
        QTest::addColumn<QString>("answer");
        QTest::newRow("cancelled") << QString();
        QTest::newRow("missing file") << "/nonexistent/picture.bmp";
    }
    void noPictureChosen()
    {
        QFETCH(QString, answer);
        Rig rig;
        const QImage before = rig.image();
        const QImage snapshot = rig.snapshot();
        if (!answer.isEmpty())
            rig.prompter.fileAnswers = {answer};
        rig.actions.applyTool(46, QImage());
        QCOMPARE(rig.image(), before);
        QCOMPARE(rig.snapshot(), snapshot);
        QVERIFY(rig.prompter.messages.isEmpty());
    }

    void badPictureFilesEndQuietly_data()
    {
        // Each file is refused before anything happens: image and earlier snapshot stay, and the
        // empty message list shows even the scaling question never came, though a Yes is queued.
        // PNG is refused too, as only the four kinds are taken.
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray bmp = encoded(filled(QSize(32, 32), Red), "bmp");
        const QByteArray jpg = encoded(filled(QSize(64, 64), Red), "jpg");
        QTest::newRow("zero size") << QByteArray();
        QTest::newRow("garbage") << QByteArray(300, '\x5a');
        QTest::newRow("bitmap header only") << bmp.left(54);
        QTest::newRow("truncated bitmap") << bmp.left(bmp.size() / 2);
        QTest::newRow("jpeg cut before its scan") << jpg.left(jpg.size() / 2);
        QTest::newRow("jpeg cut inside its scan") << jpg.chopped(3);
        QTest::newRow("gif without its end") << gifClaiming(1, 1).chopped(2);
        QTest::newRow("jpeg header only") << jpg.left(20);
        QTest::newRow("gif header only") << QByteArray("GIF89a\x20\x00\x20\x00", 10);
        // 100000 × 100000 pixels claimed by a 118-byte file.
        QTest::newRow("bitmap claiming 100000 x 100000") << bmpClaiming(100000, 100000);
        // The width field holds −32 when read as signed.
        QTest::newRow("bitmap claiming negative width") << bmpClaiming(quint32(-32), 32);
        QTest::newRow("gif claiming 65535 x 65535") << gifClaiming(65535, 65535);
        QTest::newRow("jpeg claiming 65500 x 65500") << jpegClaiming(65500, 65500);
        QTest::newRow("png, not one of the four kinds")
            << encoded(filled(QSize(32, 32), Red), "png");
    }
    void badPictureFilesEndQuietly()
    {
        QFETCH(QByteArray, bytes);
        Rig rig;
        const QImage before = rig.image();
        const QImage snapshot = rig.snapshot();
        const QString path = writeFile(m_dir, QStringLiteral("bad.bmp"), bytes);
        QVERIFY(!path.isEmpty());
        rig.prompter.fileAnswers = {path};
        rig.prompter.answers = {Prompter::Yes};
        rig.actions.applyTool(46, QImage());
        QCOMPARE(rig.image(), before);
        QCOMPARE(rig.snapshot(), snapshot);
        QVERIFY(rig.prompter.messages.isEmpty());
    }

    void fillTileAtOnceIsPlainRed()
    {
        Rig rig;
        const QImage before = rig.image();
        // OK at once gives the dialog's starting tile, plain red over the whole cell, and the
        // dialog is hidden again.
        rig.answerFillDialogWith(&FillTileDialog::okButton);
        rig.actions.applyTool(45, QImage());
        QCOMPARE(rig.dialogShown, 1);
        QVERIFY(!rig.dialog.isVisible());
        for (int y = 32; y < 64; ++y)
            for (int x = 64; x < 96; ++x)
                QCOMPARE(at(rig.image(), x, y), Red);
        QVERIFY(sameOutside(rig.image(), before, QRect(64, 32, 32, 32)));
        QCOMPARE(rig.snapshot(), before);
    }

    void fillTileKeepsTheDialogsSettings()
    {
        Rig rig;
        // All four side buttons are clicked before the first showing; cancelling that showing
        // pastes nothing, yet the setting stays for the next one.
        for (int k = 0; k < 4; ++k)
            rig.dialog.sideButton(FillTileDialog::Side(k))->click();
        rig.answerFillDialogWith(&FillTileDialog::cancelButton);
        const QImage before = rig.image();
        const QImage snapshot = rig.snapshot();
        rig.actions.applyTool(45, QImage());
        QCOMPARE(rig.image(), before);
        QCOMPARE(rig.snapshot(), snapshot);

        // The real modal showing, ended by OK from inside its event loop.
        rig.actions.setModalShow([](FillTileDialog &d) { d.exec(); });
        // Fires inside exec()'s event loop.
        QTimer::singleShot(0, &rig.dialog, [&] { rig.dialog.okButton()->click(); });
        rig.actions.applyTool(45, QImage());
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                // With all four sides set, the tile is red inside with a two-pixel grey border on
                // every side.
                const bool inner = x >= 2 && x < 30 && y >= 2 && y < 30;
                QCOMPARE(at(rig.image(), 64 + x, 32 + y), inner ? Red : Bgr(0x808080));
            }
        }
        rig.canvas.undo();
        QCOMPARE(rig.image(), before);
    }

    void closedFillDialogPastesNothing()
    {
        Rig rig;
        // The close box rather than a button ends this showing; that pastes nothing and takes no
        // snapshot.
        rig.actions.setModalShow([](FillTileDialog &d) {
            d.show();
            d.close();
        });
        const QImage before = rig.image();
        const QImage snapshot = rig.snapshot();
        rig.actions.applyTool(45, QImage());
        QCOMPARE(rig.image(), before);
        QCOMPARE(rig.snapshot(), snapshot);
    }

    void toolSheetPicksReachTheActions()
    {
        // The window builds the fill dialog as its own hidden child with a red tile, and passes
        // the settings panel's font choice and its own caption on to the tool actions.
        TestFolders folders;
        ScriptedPrompter prompter;
        auto window = folders.makeWindow(prompter);
        FillTileDialog *dialog = window->fillTileDialog();
        QVERIFY(dialog);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->parentWidget(), window.get());
        QCOMPARE(dialog->result().pixel(16, 16), Red);

        QComboBox *fonts = window->settingsPanel()->fontList();
        const int gothic = fonts->findText(QStringLiteral("IPAGothic"));
        QVERIFY(gothic >= 0);
        fonts->setCurrentIndex(gothic);
        // activated is emitted by hand, since setCurrentIndex does not emit it.
        emit fonts->activated(gothic);

        // Cell 47 is row 7, column 5 of the tool sheet.
        prompter.inputAnswers = {QStringLiteral("A")};
        // The +1 puts the pick one pixel inside the cell rather than on its corner.
        window->tilePalette()->pickToolCell(5 * 32 + 1, 7 * 32 + 1);
        QCOMPARE(prompter.inputs.size(), 1);
        QCOMPARE(prompter.inputs[0].prompt, QStringLiteral("文字入力"));
        QCOMPARE(window->canvas()->picture().font().family(), QStringLiteral("IPAGothic"));
        QVERIFY(window->canvas()->picture().font().bold());

        // Cell 11, a road-number sign, asks under the main window's caption.
        window->tilePalette()->pickToolCell(5 * 32 + 1, 1 * 32 + 1);
        QCOMPARE(prompter.inputs.size(), 2);
        QCOMPARE(prompter.inputs[1].prompt, QStringLiteral("道路番号"));
        QCOMPARE(prompter.inputs[1].title, window->windowTitle());
    }

private:
    // One folder for the whole run; tests writing the same file name overwrite each other's file.
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestToolActions)
#include "tst_toolactions.moc"
