// The picture surface every drawing relies on: pixels, boxes, pastes, text and files.
#include "badpictures.h"
#include "model/map/picture.h"
#include "model/map/picturefile.h"
#include "model/map/sheetpicture.h"
#include "testimages.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace {

QImage quarters()
{
    // 4 x 4: red, green / blue, black quarters of 2 x 2.
    QImage image(4, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            image.setPixel(x, y, y < 2 ? (x < 2 ? qRgb(255, 0, 0) : qRgb(0, 255, 0))
                                       : (x < 2 ? qRgb(0, 0, 255) : qRgb(0, 0, 0)));
    return image;
}

// Three by two pixels, each its own colour, none of them black, so a pixel
// that went transparent cannot pass for a dark one.
const QRgb SpareByteColours[2][3] = {{qRgb(255, 0, 0), qRgb(0, 128, 255), qRgb(1, 2, 3)},
                                     {qRgb(200, 100, 50), qRgb(255, 255, 255), qRgb(9, 250, 90)}};

void appendLe(QByteArray &bytes, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
}

// A 32-bit file as most writers store it: B, G, R and a spare byte of 0.
QByteArray bmpWithZeroSpareBytes(bool topRowFirst)
{
    const int width = 3;
    const int height = 2;
    QByteArray bytes("BM");
    appendLe(bytes, 54 + width * height * 4, 4);
    appendLe(bytes, 0, 4);
    appendLe(bytes, 54, 4);
    appendLe(bytes, 40, 4);
    appendLe(bytes, width, 4);
    appendLe(bytes, quint32(topRowFirst ? -height : height), 4);
    appendLe(bytes, 1, 2);
    appendLe(bytes, 32, 2);
    for (int i = 0; i < 6; ++i)
        appendLe(bytes, 0, 4);
    for (int r = 0; r < height; ++r) {
        const int y = topRowFirst ? r : height - 1 - r;
        for (int x = 0; x < width; ++x) {
            const QRgb c = SpareByteColours[y][x];
            bytes.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c))).append('\0');
        }
    }
    return bytes;
}

quint32 le32(const QByteArray &file, int at)
{
    return qFromLittleEndian<quint32>(file.constData() + at);
}

quint16 le16(const QByteArray &file, int at)
{
    return qFromLittleEndian<quint16>(file.constData() + at);
}

// The form every reader takes: 24 bits a pixel, bottom row first, no
// compression, rows padded to whole 4-byte words with zeros.
void verifyPlainBmp(const QByteArray &file, const QImage &image)
{
    const int width = image.width();
    const int height = image.height();
    const int stride = (width * 3 + 3) / 4 * 4;
    QCOMPARE(file.left(2), QByteArray("BM"));
    QCOMPARE(qsizetype(le32(file, 2)), file.size());
    QCOMPARE(le32(file, 10), 54u);
    QCOMPARE(le32(file, 14), 40u);
    QCOMPARE(qint32(le32(file, 18)), width);
    QCOMPARE(qint32(le32(file, 22)), height);
    QCOMPARE(le16(file, 26), quint16(1));
    QCOMPARE(le16(file, 28), quint16(24));
    QCOMPARE(le32(file, 30), 0u);
    QCOMPARE(le32(file, 34), quint32(stride * height));
    QCOMPARE(file.size(), 54 + stride * height);
    for (int row = 0; row < height; ++row) {
        const char *bytes = file.constData() + 54 + row * stride;
        for (int x = 0; x < width; ++x) {
            const QRgb c = image.pixel(x, height - 1 - row);
            QCOMPARE(uchar(bytes[3 * x]), uchar(qBlue(c)));
            QCOMPARE(uchar(bytes[3 * x + 1]), uchar(qGreen(c)));
            QCOMPARE(uchar(bytes[3 * x + 2]), uchar(qRed(c)));
        }
        for (int pad = width * 3; pad < stride; ++pad)
            QCOMPARE(bytes[pad], '\0');
    }
}

// A BMP file in one of the forms other programs write.
struct BmpForm
{
    int infoSize = 40;
    int depth = 24;
    quint32 compression = 0;
    bool topRowFirst = false;
    // Red, green, blue and alpha masks, when the form stores its own.
    QList<quint32> masks;
    // The first run-length row skips its second pixel instead of coding it.
    bool jump = false;
};

// The 5 x 3 picture every form stores: palette indices, of which a 1-bit
// file keeps the low bit.
const int FormIndex[3][5] = {{0, 1, 2, 3, 0}, {3, 3, 1, 0, 2}, {2, 0, 3, 1, 1}};
const QRgb FormColour[4] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255),
                            qRgb(255, 255, 255)};

int formIndex(const BmpForm &form, int x, int y)
{
    return form.depth == 1 ? FormIndex[y][x] & 1 : FormIndex[y][x];
}

QImage formPicture(const BmpForm &form)
{
    QImage image(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            image.setPixel(x, y, FormColour[formIndex(form, x, y)]);
    return image;
}

quint32 packChannels(QRgb c, const QList<quint32> &masks)
{
    const int channel[4] = {qRed(c), qGreen(c), qBlue(c), qAlpha(c)};
    quint32 value = 0;
    for (int i = 0; i < masks.size(); ++i) {
        if (masks[i] == 0)
            continue;
        const int shift = qCountTrailingZeroBits(masks[i]);
        const int bits = qPopulationCount(masks[i]);
        value |= quint32(channel[i] >> (8 - bits)) << shift;
    }
    return value;
}

QByteArray formPixels(const BmpForm &form)
{
    const int width = 5;
    const int height = 3;
    QByteArray pixels;
    for (int row = 0; row < height; ++row) {
        const int y = form.topRowFirst ? row : height - 1 - row;
        QByteArray line;
        if (form.compression == 1 || form.compression == 2) {
            const bool eight = form.compression == 1;
            if (row == 0 && !form.jump) {
                // Literal mode, padded to a whole 16-bit word.
                line.append('\0').append(char(width));
                QByteArray literal;
                for (int x = 0; x < width; ++x) {
                    if (eight)
                        literal.append(char(formIndex(form, x, y)));
                    else if (x % 2 == 0)
                        literal.append(char(formIndex(form, x, y) << 4));
                    else
                        literal.back() = char(literal.back() | formIndex(form, x, y));
                }
                if (literal.size() % 2)
                    literal.append('\0');
                line += literal;
            } else {
                for (int x = 0; x < width; ++x) {
                    if (row == 0 && x == 1) {
                        line.append('\0').append('\2').append('\1').append('\0');
                        continue;
                    }
                    const int index = formIndex(form, x, y);
                    line.append('\1').append(char(eight ? index : index << 4 | index));
                }
            }
            line.append('\0').append(row + 1 < height ? '\0' : '\1');
            pixels += line;
            continue;
        }
        for (int x = 0; x < width; ++x) {
            const int index = formIndex(form, x, y);
            const QRgb c = FormColour[index];
            switch (form.depth) {
            case 1:
            case 4:
            case 8: {
                const int bit = x * form.depth;
                if (bit % 8 == 0)
                    line.append('\0');
                line.back() = char(line.back() | index << (8 - form.depth - bit % 8));
                break;
            }
            case 16: {
                const quint32 v = packChannels(
                    c, form.masks.isEmpty() ? QList<quint32>{0x7C00, 0x03E0, 0x001F} : form.masks);
                line.append(char(v & 0xFF)).append(char(v >> 8));
                break;
            }
            case 24:
                line.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c)));
                break;
            case 32: {
                const quint32 v = form.masks.isEmpty()
                                      ? quint32(c & 0xFFFFFF)
                                      : packChannels(c, form.masks);
                for (int i = 0; i < 4; ++i)
                    line.append(char(v >> (8 * i)));
                break;
            }
            }
        }
        while (line.size() % 4)
            line.append('\0');
        pixels += line;
    }
    return pixels;
}

QByteArray bmpFile(const BmpForm &form)
{
    const bool coreHeader = form.infoSize == 12;
    // The core header has no count of colours: its palette is always full.
    const int colours = form.depth > 8 ? 0 : coreHeader ? 1 << form.depth : form.depth == 1 ? 2 : 4;
    QByteArray info;
    appendLe(info, quint32(form.infoSize), 4);
    if (coreHeader) {
        appendLe(info, 5, 2);
        appendLe(info, 3, 2);
        appendLe(info, 1, 2);
        appendLe(info, quint32(form.depth), 2);
    } else {
        appendLe(info, 5, 4);
        appendLe(info, quint32(form.topRowFirst ? -3 : 3), 4);
        appendLe(info, 1, 2);
        appendLe(info, quint32(form.depth), 2);
        appendLe(info, form.compression, 4);
        for (int i = 0; i < 3; ++i)
            appendLe(info, 0, 4);
        appendLe(info, quint32(colours), 4);
        appendLe(info, 0, 4);
        // A header of 40 bytes keeps its masks after it; longer ones inside.
        for (quint32 mask : form.masks)
            appendLe(info, mask, 4);
        info.append(qMax(0, form.infoSize - int(info.size())), '\0');
    }
    QByteArray palette;
    for (int i = 0; i < colours; ++i) {
        const QRgb c = i < 4 ? FormColour[i] : qRgb(0, 0, 0);
        palette.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c)));
        if (!coreHeader)
            palette.append('\0');
    }
    const QByteArray pixels = formPixels(form);
    const quint32 offset = quint32(14 + info.size() + palette.size());
    QByteArray file("BM");
    appendLe(file, offset + quint32(pixels.size()), 4);
    appendLe(file, 0, 4);
    appendLe(file, offset, 4);
    return file + info + palette + pixels;
}

} // namespace

Q_DECLARE_METATYPE(BmpForm)

class TestPicture : public QObject
{
    Q_OBJECT
private slots:
    void colourValuesAreBlueGreenRed()
    {
        QCOMPARE(Colour::toRgb(0x0000FF), qRgb(255, 0, 0));
        QCOMPARE(Colour::toRgb(0x808000), qRgb(0, 128, 128));
        QCOMPARE(Colour::toBgr(qRgb(0xC0, 0xFF, 0xFF)), Bgr(0xFFFFC0));
    }

    void assignClearResize()
    {
        Picture box(QSize(0, 0), Colour::White, Picture::Sizing::FollowsPicture);
        box.assignPicture(quarters());
        QCOMPARE(box.size(), QSize(4, 4));
        box.setPixel(0, 0, 0x00FF00);
        QCOMPARE(box.pixel(0, 0), Bgr(0x00FF00));
        box.clear();
        QCOMPARE(box.pixel(0, 0), Bgr(0x0000FF));

        box.setPixel(3, 3, Colour::White);
        box.resize(QSize(6, 5));
        QCOMPARE(box.pixel(3, 3), Colour::White);
        QCOMPARE(box.pixel(1, 1), Bgr(0x0000FF));
        QCOMPARE(box.pixel(5, 4), Colour::White);
        QCOMPARE(box.picture().size(), QSize(4, 4));

        Picture fixed(QSize(8, 8));
        fixed.assignPicture(quarters());
        QCOMPARE(fixed.size(), QSize(8, 8));
        QCOMPARE(fixed.pixel(6, 6), Colour::White);
        QCOMPARE(fixed.pixel(-1, 0), Colour::White);
    }

    // A box nothing is drawn in keeps no pixels; whatever reads it, the
    // image, a pixel or a painter, must still see its background.
    void untouchedBoxReadsAsItsBackground_data()
    {
        QTest::addColumn<int>("steps");
        QTest::newRow("new") << 0;
        QTest::newRow("new, then resized") << 1;
        QTest::newRow("drawn in, then cleared") << 2;
        QTest::newRow("drawn in, cleared, then resized") << 3;
    }
    void untouchedBoxReadsAsItsBackground()
    {
        QFETCH(int, steps);
        const Bgr background = 0x203040;
        Picture box(QSize(5, 4), background);
        if (steps >= 2) {
            box.fillBox(QPoint(1, 1), QPoint(2, 2), 0);
            box.clear();
        }
        if (steps % 2 == 1)
            box.resize(QSize(7, 6));
        const QSize size = steps % 2 == 1 ? QSize(7, 6) : QSize(5, 4);
        QCOMPARE(box.size(), size);
        QCOMPARE(box.pixel(size.width() - 1, size.height() - 1), background);

        QImage drawn(size + QSize(2, 2), QImage::Format_RGB32);
        drawn.fill(Qt::black);
        {
            QPainter p(&drawn);
            box.draw(p, QPoint(1, 1), QRect(QPoint(0, 0), size));
        }
        QImage expected(size, QImage::Format_RGB32);
        expected.fill(Colour::toRgb(background));
        QCOMPARE(drawn.copy(QRect(QPoint(1, 1), size)), expected);
        QCOMPARE(drawn.pixel(0, 0), qRgb(0, 0, 0));
        QCOMPARE(box.image(), expected);

        box.setPixel(0, 0, 0x00FF00);
        QCOMPARE(box.pixel(0, 0), Bgr(0x00FF00));
        QCOMPARE(box.pixel(1, 0), background);
    }

    void fillBoxIncludesBothCorners()
    {
        Picture box(QSize(10, 10));
        box.fillBox(QPoint(5, 6), QPoint(2, 3), 0);
        QCOMPARE(box.pixel(2, 3), Bgr(0));
        QCOMPARE(box.pixel(5, 6), Bgr(0));
        QCOMPARE(box.pixel(6, 6), Colour::White);
        QCOMPARE(box.pixel(5, 7), Colour::White);
        QCOMPARE(box.pixel(1, 3), Colour::White);
        box.setForeground(0x00FF00);
        box.fillBox(QPoint(8, 8), QPoint(20, 20));
        QCOMPARE(box.pixel(9, 9), Bgr(0x00FF00));
    }

    void paintPicture()
    {
        Picture box(QSize(8, 8));
        box.paintPicture(quarters(), QPoint(6, 6));
        QCOMPARE(box.pixel(7, 7), Bgr(0x0000FF));
        QCOMPARE(box.pixel(5, 5), Colour::White);

        Picture stretched(QSize(8, 8));
        stretched.paintPicture(quarters(), QRect(0, 0, 8, 8));
        QCOMPARE(stretched.pixel(3, 3), Bgr(0x0000FF));
        QCOMPARE(stretched.pixel(4, 3), Bgr(0x00FF00));
        QCOMPARE(stretched.pixel(4, 4), Bgr(0));

        Picture halved(QSize(2, 2));
        halved.paintPicture(quarters(), QRect(0, 0, 2, 2), QRect(0, 0, 4, 4));
        QCOMPARE(halved.pixel(0, 0), Bgr(0x0000FF));
        QCOMPARE(halved.pixel(1, 1), Bgr(0));

        Picture part(QSize(4, 4));
        part.paintPicture(quarters(), QRect(0, 0, 2, 2), QRect(2, 2, 2, 2));
        QCOMPARE(part.pixel(0, 0), Bgr(0));
        QCOMPARE(part.pixel(2, 2), Colour::White);
    }

    void printTextDrawsOnlyTheGlyphs()
    {
        Picture box(QSize(60, 30));
        box.fillBox(QPoint(0, 0), QPoint(59, 29), 0x0000FF);
        QFont font(QStringLiteral("ＭＳ 明朝"));
        font.setPixelSize(20);
        font.setBold(true);
        box.setFont(font);
        box.setForeground(Colour::White);
        box.setTextPosition(QPoint(5, 2));
        box.printText(QStringLiteral("88"));
        int white = 0, red = 0, other = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 60; ++x) {
                const Bgr c = box.pixel(x, y);
                (c == Colour::White ? white : c == 0x0000FF ? red : other)++;
            }
        QVERIFY(white > 20);
        QVERIFY(red > 60 * 30 / 2);
        QCOMPARE(other, 0); // hard edges: no blended pixels
        QCOMPARE(box.pixel(0, 0), Bgr(0x0000FF));
    }

    void loadsByContentWhateverTheName_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QString>("name");
        QTest::newRow("bmp named jpg") << QByteArray("bmp") << "map.jpg";
        QTest::newRow("jpeg without extension") << QByteArray("jpeg") << "photo";
        QTest::newRow("png is no map picture") << QByteArray("png") << "x.bmp";
    }
    void loadsByContentWhateverTheName()
    {
        QFETCH(QByteArray, format);
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(qRgb(0, 0, 255));
        QImageWriter writer(path, format);
        if (!writer.canWrite())
            QSKIP("no writer for this format");
        QVERIFY(writer.write(image));
        const auto loaded = PictureFile::load(path);
        QCOMPARE(bool(loaded), format != "png");
        if (!loaded)
            QVERIFY(!loaded.reason().isEmpty());
        if (loaded)
            QCOMPARE(loaded->size(), QSize(40, 30));
    }

    void gifNamedBmp()
    {
        static const unsigned char gif[] = {
            'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xff, 0, 0, 0, 0, 0,
            ',', 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 'D', 1, 0, ';'};
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("anim.bmp"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char *>(gif), sizeof gif);
        file.close();
        const auto loaded = PictureFile::load(path);
        QVERIFY(loaded);
        QCOMPARE(loaded->size(), QSize(1, 1));
        QCOMPARE(loaded->pixel(0, 0), qRgb(255, 0, 0));
    }

    void iconComesAtTheSmallSize()
    {
        // An icon file of two images, 32 x 32 first: each written alone, then
        // joined under one directory.
        QList<QByteArray> entries, data;
        for (int size : {32, 16}) {
            QImage image(size, size, QImage::Format_ARGB32);
            image.fill(qRgb(size, 0, 0));
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            if (!QImageWriter(&buffer, "ico").write(image))
                QSKIP("no icon writer");
            entries << bytes.mid(6, 16);
            const quint32 offset = qFromLittleEndian<quint32>(bytes.constData() + 6 + 12);
            data << bytes.mid(offset);
        }
        QByteArray icon("\0\0\1\0\2\0", 6);
        quint32 offset = 6 + 16 * entries.size();
        for (int i = 0; i < entries.size(); ++i) {
            QByteArray entry = entries[i];
            qToLittleEndian<quint32>(offset, entry.data() + 12);
            icon += entry;
            offset += data[i].size();
        }
        for (const QByteArray &d : data)
            icon += d;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("app.ico"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(icon);
        file.close();
        const auto loaded = PictureFile::load(path);
        QVERIFY(loaded);
        QCOMPARE(loaded->size(), QSize(16, 16));
    }

    void saveBmpRoundTrip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("地図 1"));
        QImage image(64, 32, QImage::Format_RGB32);
        image.fill(qRgb(10, 200, 30));
        image.setPixel(63, 31, qRgb(1, 2, 3));
        QVERIFY(PictureFile::saveBmp(image, path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(2), QByteArray("BM"));
        const auto loaded = PictureFile::load(path);
        QVERIFY(loaded);
        QCOMPARE(loaded->convertToFormat(QImage::Format_RGB32), image);
    }

    void badPicturesAreRefused_data() { BadPictures::addRows(); }
    void badPicturesAreRefused()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bad.bmp"));
        QVERIFY(TestImages::writeFile(path, content));
        const auto loaded = PictureFile::load(path);
        QVERIFY(!loaded);
        QVERIFY(!loaded.reason().isEmpty());
    }

    void zeroSpareBytesReadOpaqueAndSaveOpaque_data()
    {
        QTest::addColumn<bool>("topRowFirst");
        QTest::newRow("top row first") << true;
        QTest::newRow("bottom row first") << false;
    }
    void zeroSpareBytesReadOpaqueAndSaveOpaque()
    {
        QFETCH(bool, topRowFirst);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x8"));
        QVERIFY(TestImages::writeFile(path, bmpWithZeroSpareBytes(topRowFirst)));
        const auto loaded = PictureFile::load(path);
        QVERIFY2(loaded, qPrintable(loaded.reason()));
        QCOMPARE(loaded->size(), QSize(3, 2));

        // Drawn where alpha counts, as on a screen or a clipboard picture.
        QImage drawn(3, 2, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        {
            QPainter p(&drawn);
            p.drawImage(0, 0, *loaded);
        }
        const QImage converted = loaded->convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                QCOMPARE(drawn.pixel(x, y), SpareByteColours[y][x]);
                QCOMPARE(converted.pixel(x, y), SpareByteColours[y][x]);
            }
        }

        const QString saved = dir.filePath(QStringLiteral("saved"));
        const Status status = PictureFile::saveBmp(*loaded, saved);
        QVERIFY2(status, qPrintable(status.reason()));
        QImage expected(3, 2, QImage::Format_RGB32);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                expected.setPixel(x, y, SpareByteColours[y][x]);
        verifyPlainBmp(TestImages::readFile(saved), expected);
    }

    // An image made from raw memory may hold anything where alpha would be.
    void saveWritesOpaqueWhateverTheMemoryHolds_data()
    {
        QTest::addColumn<int>("padding");
        QTest::addColumn<int>("dirtyRow");
        QTest::newRow("every row, packed lines") << 0 << -1;
        QTest::newRow("one row, packed lines") << 0 << 2;
        QTest::newRow("every row, padded lines") << 8 << -1;
        QTest::newRow("one row, padded lines") << 8 << 0;
    }
    void saveWritesOpaqueWhateverTheMemoryHolds()
    {
        QFETCH(int, padding);
        QFETCH(int, dirtyRow);
        const QSize size(5, 4);
        const QImage pattern = TestImages::pattern(size);
        const int bytesPerLine = size.width() * 4 + padding;
        std::vector<uchar> memory(size_t(bytesPerLine * size.height()), 0);
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const QRgb c = pattern.pixel(x, y);
                uchar *p = memory.data() + y * bytesPerLine + x * 4;
                p[0] = uchar(qBlue(c));
                p[1] = uchar(qGreen(c));
                p[2] = uchar(qRed(c));
                p[3] = dirtyRow < 0 || dirtyRow == y ? 0 : 0xFF;
            }
        }
        const QImage image(memory.data(), size.width(), size.height(), bytesPerLine,
                           QImage::Format_RGB32);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("raw"));
        QVERIFY(PictureFile::saveBmp(image, path));

        verifyPlainBmp(TestImages::readFile(path), pattern);
        const auto loaded = PictureFile::load(path);
        QVERIFY(loaded);
        QCOMPARE(loaded->convertToFormat(QImage::Format_RGB32), pattern);
        // The caller's pixels stay as they were.
        QCOMPARE(memory[size_t(3 + (dirtyRow < 0 ? 0 : dirtyRow) * bytesPerLine)], uchar(0));
    }

    // Widths whose rows need 1, 2, 3 and no padding bytes.
    void savedMapsAreTwentyFourBitBottomRowFirst_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1 wide") << QSize(1, 3);
        QTest::newRow("2 wide") << QSize(2, 2);
        QTest::newRow("3 wide") << QSize(3, 4);
        QTest::newRow("4 wide") << QSize(4, 1);
        QTest::newRow("largest map") << QSize(1024, 768);
    }
    void savedMapsAreTwentyFourBitBottomRowFirst()
    {
        QFETCH(QSize, size);
        const QImage image = TestImages::pattern(size);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("map"));
        const Status saved = PictureFile::saveBmp(image, path);
        QVERIFY2(saved, qPrintable(saved.reason()));
        verifyPlainBmp(TestImages::readFile(path), image);
        const auto loaded = PictureFile::load(path);
        QVERIFY(loaded);
        QCOMPARE(loaded->convertToFormat(QImage::Format_RGB32), image);
    }

    void failedSaveSaysWhy_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a folder of that name") << "taken" << "同じ名前のフォルダがあります";
        QTest::newRow("missing folder") << "nowhere/map" << "保存先のフォルダがありません";
    }
    void failedSaveSaysWhy()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken")));
        const Status saved = PictureFile::saveBmp(TestImages::pattern({8, 8}), dir.filePath(name));
        QVERIFY(!saved);
        QCOMPARE(saved.reason(), reason);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("taken")});
    }

    void everyBmpFormReads_data()
    {
        QTest::addColumn<BmpForm>("form");
        const QList<quint32> fields565 = {0xF800, 0x07E0, 0x001F};
        const QList<quint32> fields888 = {0xFF0000, 0x00FF00, 0x0000FF};
        QTest::newRow("1-bit") << BmpForm{40, 1, 0, false, {}, false};
        QTest::newRow("4-bit") << BmpForm{40, 4, 0, false, {}, false};
        QTest::newRow("8-bit") << BmpForm{40, 8, 0, false, {}, false};
        QTest::newRow("8-bit, top row first") << BmpForm{40, 8, 0, true, {}, false};
        QTest::newRow("4-bit run-length") << BmpForm{40, 4, 2, false, {}, false};
        QTest::newRow("8-bit run-length") << BmpForm{40, 8, 1, false, {}, false};
        QTest::newRow("8-bit run-length with a jump") << BmpForm{40, 8, 1, false, {}, true};
        QTest::newRow("4-bit run-length with a jump") << BmpForm{40, 4, 2, false, {}, true};
        QTest::newRow("16-bit 5-5-5") << BmpForm{40, 16, 0, false, {}, false};
        QTest::newRow("16-bit 5-6-5 masks") << BmpForm{40, 16, 3, false, fields565, false};
        QTest::newRow("16-bit 5-6-5, version 4 header") << BmpForm{108, 16, 3, false, fields565, false};
        QTest::newRow("24-bit") << BmpForm{40, 24, 0, false, {}, false};
        QTest::newRow("24-bit, top row first") << BmpForm{40, 24, 0, true, {}, false};
        QTest::newRow("32-bit") << BmpForm{40, 32, 0, false, {}, false};
        QTest::newRow("32-bit, top row first") << BmpForm{40, 32, 0, true, {}, false};
        QTest::newRow("32-bit masks") << BmpForm{40, 32, 3, false, fields888, false};
        QTest::newRow("32-bit masks with alpha, version 5 header")
            << BmpForm{124, 32, 3, true, fields888 + QList<quint32>{0xFF000000}, false};
        QTest::newRow("core header, 8-bit") << BmpForm{12, 8, 0, false, {}, false};
        QTest::newRow("core header, 24-bit") << BmpForm{12, 24, 0, false, {}, false};
    }
    void everyBmpFormReads()
    {
        QFETCH(BmpForm, form);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("form.bmp"));
        QVERIFY(TestImages::writeFile(path, bmpFile(form)));
        const auto loaded = PictureFile::load(path);
        QVERIFY2(loaded, qPrintable(loaded.reason()));
        QImage expected = formPicture(form);
        // A skipped pixel shows the first palette colour.
        if (form.jump)
            expected.setPixel(1, 2, FormColour[0]);
        QCOMPARE(loaded->convertToFormat(QImage::Format_RGB32), expected);

        // Stretched over a cell by the decoder, corner pixels staying corners.
        const auto file = PictureFile::open(path);
        QVERIFY(file);
        QCOMPARE(file->size(), QSize(5, 3));
        const auto cell = file->read(PictureFile::Use::Cell);
        QVERIFY(cell);
        QCOMPARE(cell->size(), QSize(32, 32));
        QCOMPARE(cell->pixel(0, 0), expected.pixel(0, 0));
        QCOMPARE(cell->pixel(31, 31), expected.pixel(4, 2));
        QCOMPARE(cell->pixel(31, 0), expected.pixel(4, 0));
        QCOMPARE(file->read(PictureFile::Use::Shown)->convertToFormat(QImage::Format_RGB32), expected);

        // As a palette sheet: plain rows decoded a band at a time, anything else whole.
        SheetPicture sheet;
        QVERIFY(sheet.open(path));
        QCOMPARE(sheet.size(), QSize(5, 3));
        QCOMPARE(sheet.image(0, 3), expected);
    }

    // Bands decoded one at a time in any order, the last one short, give the
    // picture the whole file gives.
    void sheetBandsMatchTheWholeFile_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("topRowFirst");
        QTest::newRow("24-bit") << 24 << false;
        QTest::newRow("24-bit, top row first") << 24 << true;
        QTest::newRow("32-bit") << 32 << false;
        QTest::newRow("32-bit, top row first") << 32 << true;
    }
    void sheetBandsMatchTheWholeFile()
    {
        QFETCH(int, depth);
        QFETCH(bool, topRowFirst);
        const int width = 7;
        const int height = 3 * SheetPicture::Band + 5;
        QImage picture(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.setPixel(x, y, qRgb(2 * y, 30 * x, 255 - y));
        const int stride = (width * depth / 8 + 3) / 4 * 4;
        QByteArray bytes("BM");
        appendLe(bytes, quint32(54 + stride * height), 4);
        appendLe(bytes, 0, 4);
        appendLe(bytes, 54, 4);
        appendLe(bytes, 40, 4);
        appendLe(bytes, width, 4);
        appendLe(bytes, quint32(topRowFirst ? -height : height), 4);
        appendLe(bytes, 1, 2);
        appendLe(bytes, quint32(depth), 2);
        for (int i = 0; i < 6; ++i)
            appendLe(bytes, 0, 4);
        for (int r = 0; r < height; ++r) {
            const int y = topRowFirst ? r : height - 1 - r;
            QByteArray row;
            for (int x = 0; x < width; ++x)
                appendLe(row, picture.pixel(x, y) & 0xFFFFFF, depth / 8);
            bytes += row.leftJustified(stride, '\0');
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tall.bmp"));
        QVERIFY(TestImages::writeFile(path, bytes));
        QCOMPARE(PictureFile::load(path)->convertToFormat(QImage::Format_RGB32), picture);

        SheetPicture sheet;
        QVERIFY(sheet.open(path));
        QCOMPARE(sheet.size(), picture.size());
        for (int band : {2, 0, 3, 1}) {
            const int top = band * SheetPicture::Band;
            const QRect rows(0, top, width, std::min(SheetPicture::Band, height - top));
            QCOMPARE(sheet.image(top + 1, top + 2).copy(rows), picture.copy(rows));
        }
        QCOMPARE(sheet.image(0, height), picture);
    }

    // Each channel's bits are repeated into the low bits, so full intensity is FF.
    void sixteenBitChannelsSpanTheFullRange_data()
    {
        QTest::addColumn<QList<quint32>>("masks");
        QTest::addColumn<quint16>("pixel");
        QTest::addColumn<QRgb>("colour");
        const QList<quint32> plain;
        const QList<quint32> fields565 = {0xF800, 0x07E0, 0x001F};
        QTest::newRow("5-5-5 white") << plain << quint16(0x7FFF) << qRgb(0xFF, 0xFF, 0xFF);
        QTest::newRow("5-5-5 black") << plain << quint16(0x0000) << qRgb(0, 0, 0);
        QTest::newRow("5-5-5 middle") << plain << quint16(0x4210) << qRgb(0x84, 0x84, 0x84);
        QTest::newRow("5-5-5 red, 3 of 31") << plain << quint16(0x0C00) << qRgb(0x18, 0, 0);
        QTest::newRow("5-6-5 white") << fields565 << quint16(0xFFFF) << qRgb(0xFF, 0xFF, 0xFF);
        QTest::newRow("5-6-5 black") << fields565 << quint16(0x0000) << qRgb(0, 0, 0);
        QTest::newRow("5-6-5 middle") << fields565 << quint16(0x8410) << qRgb(0x84, 0x82, 0x84);
        QTest::newRow("5-6-5 green, 62 of 63") << fields565 << quint16(0x07C0) << qRgb(0, 0xFB, 0);
        QTest::newRow("4-4-4 masks white") << QList<quint32>{0x0F00, 0x00F0, 0x000F}
                                           << quint16(0x0FFF) << qRgb(0xFF, 0xFF, 0xFF);
    }
    void sixteenBitChannelsSpanTheFullRange()
    {
        QFETCH(QList<quint32>, masks);
        QFETCH(quint16, pixel);
        QFETCH(QRgb, colour);
        BmpForm form{40, 16, masks.isEmpty() ? 0u : 3u, false, masks, false};
        QByteArray file = bmpFile(form);
        // Every pixel of the picture holds the value under test.
        const int offset = int(le32(file, 10));
        for (int row = 0; row < 3; ++row)
            for (int x = 0; x < 5; ++x)
                qToLittleEndian<quint16>(pixel, file.data() + offset + row * 12 + 2 * x);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("16.bmp"));
        QVERIFY(TestImages::writeFile(path, file));
        const auto loaded = PictureFile::load(path);
        QVERIFY2(loaded, qPrintable(loaded.reason()));
        QCOMPARE(QColor(loaded->pixel(0, 0)), QColor(colour));
        QCOMPARE(QColor(loaded->pixel(4, 2)), QColor(colour));
    }

    // Another program rewrites the file from its start over and over: each
    // load sees it whole, cut short or empty, and at worst refuses it.
    void pictureBeingWrittenIsReadOrRefused()
    {
        const QByteArray jpeg = TestImages::encoded(TestImages::pattern({640, 480}), "jpg");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("arriving.jpg"));
        QVERIFY(TestImages::writeFile(path, jpeg));
        std::atomic<bool> done = false;
        std::thread writer([&] {
            QFile file(path);
            if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
                return;
            while (!done) {
                file.resize(0);
                file.seek(0);
                for (qsizetype at = 0; at < jpeg.size() && !done; at += 4096)
                    file.write(jpeg.constData() + at, qMin<qsizetype>(4096, jpeg.size() - at));
            }
        });
        const auto stopWriter = qScopeGuard([&] {
            done = true;
            writer.join();
        });
        int loads = 0;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 1500) {
            const auto loaded = PictureFile::load(path);
            if (loaded)
                QCOMPARE(loaded->size(), QSize(640, 480));
            else
                QVERIFY(!loaded.reason().isEmpty());
            ++loads;
        }
        QVERIFY(loads > 10);
    }

    void fileBeyondTheReadLimitIsRefusedUnread()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("vast.bmp"));
        // 10000 x 10000 at 24 bits: 300 MB.
        QVERIFY(TestImages::writeSparseBmp(path, QSize(10000, 10000)));
        const auto loaded = PictureFile::load(path);
        QVERIFY(!loaded);
        QCOMPARE(loaded.reason(), QStringLiteral("画像ファイルが大きすぎます"));
    }

    // 4500 x 4000 is 72 MB of pixels once decoded, over the 64 MB any path allows.
    void plainBmpBeyondTheLimitIsNotDecodedWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("wide.bmp"));
        QVERIFY(TestImages::writeSparseBmp(path, QSize(4500, 4000)));
        const auto loaded = PictureFile::load(path);
        QVERIFY(!loaded);
        QCOMPARE(loaded.reason(), QStringLiteral("画像が大きすぎます"));
    }

    // Only the part a map shows, or a cell's worth, is decoded.
    void largePlainBmpReadsOnlyWhatIsUsed()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("wide.bmp"));
        const QSize size(4500, 4000);
        QVERIFY(TestImages::writeSparseBmp(path, size));
        // The top 100 rows, stored last: red up to x = 9, blue from x = 2250 on.
        const qint64 stride = size.width() * 3;
        QByteArray row(stride, '\0');
        for (int x = 0; x < size.width(); ++x) {
            if (x < 10)
                row[3 * x + 2] = '\xff';
            else if (x >= 2250)
                row[3 * x] = '\xff';
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(54 + stride * (size.height() - 100)));
        for (int y = 0; y < 100; ++y)
            QVERIFY(file.write(row) == stride);
        file.close();

        const auto picture = PictureFile::open(path);
        QVERIFY2(picture, qPrintable(picture.reason()));
        QCOMPARE(picture->size(), size);
        const auto shown = picture->read(PictureFile::Use::Shown);
        QVERIFY(shown);
        QCOMPARE(shown->size(), QSize(1024, 768));
        QCOMPARE(shown->pixel(9, 0), qRgb(255, 0, 0));
        QCOMPARE(shown->pixel(10, 0), qRgb(0, 0, 0));
        QCOMPARE(shown->pixel(0, 99), qRgb(255, 0, 0));
        QCOMPARE(shown->pixel(0, 100), qRgb(0, 0, 0));
        const auto cell = picture->read(PictureFile::Use::Cell);
        QVERIFY(cell);
        QCOMPARE(cell->size(), QSize(32, 32));
        QCOMPARE(cell->pixel(0, 0), qRgb(0, 0, 0));
        QCOMPARE(cell->pixel(20, 0), qRgb(0, 0, 255));
        QCOMPARE(cell->pixel(20, 1), qRgb(0, 0, 0));
    }

    // Over 50 megapixels: grey, with a white square at (256, 256).
    void largeJpegReadsOnlyWhatIsUsed()
    {
        QImage photo(8192, 6144, QImage::Format_Grayscale8);
        photo.fill(40);
        for (int y = 256; y < 512; ++y)
            std::memset(photo.scanLine(y) + 256, 255, 256);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("panorama.jpg"));
        QVERIFY(photo.save(path, "JPEG"));

        const auto picture = PictureFile::open(path);
        QVERIFY2(picture, qPrintable(picture.reason()));
        QCOMPARE(picture->size(), photo.size());
        const auto shown = picture->read(PictureFile::Use::Shown);
        QVERIFY(shown);
        QCOMPARE(shown->size(), QSize(1024, 768));
        QVERIFY(qAbs(qGray(shown->pixel(100, 100)) - 40) < 12);
        QVERIFY(qAbs(qGray(shown->pixel(300, 300)) - 255) < 12);
        const auto cell = picture->read(PictureFile::Use::Cell);
        QVERIFY(cell);
        QCOMPARE(cell->size(), QSize(32, 32));
        QVERIFY(qAbs(qGray(cell->pixel(20, 20)) - 40) < 12);
        const auto whole = picture->read(PictureFile::Use::Whole);
        QVERIFY(!whole);
        QCOMPARE(whole.reason(), QStringLiteral("画像が大きすぎます"));
    }

    // A picture stored in several scans is held whole by the decoder, so its
    // size counts against the limit however little of it is used.
    void progressiveJpegCountsWhole_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("strayBytes");
        QTest::addColumn<bool>("readable");
        QTest::newRow("640 x 480") << QSize(640, 480) << false << true;
        QTest::newRow("8192 x 6144") << QSize(8192, 6144) << false << false;
        // The decoder steps over a 0xFF 0x00 between segments; the size
        // behind it still counts.
        QTest::newRow("640 x 480 after stray bytes") << QSize(640, 480) << true << true;
        QTest::newRow("8192 x 6144 after stray bytes") << QSize(8192, 6144) << true << false;
    }
    void progressiveJpegCountsWhole()
    {
        QFETCH(QSize, size);
        QFETCH(bool, strayBytes);
        QFETCH(bool, readable);
        QImage photo(size, QImage::Format_Grayscale8);
        photo.fill(90);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("progressive.jpg"));
        {
            QImageWriter writer(path, "jpeg");
            writer.setProgressiveScanWrite(true);
            QVERIFY(writer.write(photo));
        }
        if (strayBytes) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QByteArray data = file.readAll();
            data.insert(2, QByteArray("\xff\x00", 2));
            QVERIFY(file.seek(0));
            QCOMPARE(file.write(data), data.size());
        }
        const auto cell = PictureFile::load(path, PictureFile::Use::Cell);
        QCOMPARE(bool(cell), readable);
        if (readable)
            QVERIFY(qAbs(qGray(cell->pixel(5, 5)) - 90) < 12);
        else
            QCOMPARE(cell.reason(), QStringLiteral("画像が大きすぎます"));
    }
};

QTEST_MAIN(TestPicture)
#include "tst_picture.moc"
