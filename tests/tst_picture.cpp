// The picture surface every drawing relies on: pixels, boxes, pastes, text and files.
#include "badpictures.h"
#include "map/picture.h"
#include "map/picturefile.h"
#include "testimages.h"

#include <QBuffer>
#include <QtEndian>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

namespace {

// A fixed picture whose quarter colours show which part of the source landed where after pastes
// and scaling.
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

// Writes the low size bytes of value, least significant first, the byte order of BMP headers;
// appendLe(b, 54, 4) adds 0x36 and then three zero bytes.
void appendLe(QByteArray &bytes, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
}

// A 32-bit file as most writers store it: B, G, R and a spare byte of 0.
QByteArray bmpWithZeroSpareBytes(bool topRowFirst)
{
    // 3 by 2 to match SpareByteColours.
    const int width = 3;
    const int height = 2;
    QByteArray bytes("BM");
    // File header: the total size is the 54 header bytes plus 4 bytes a pixel, here 54 + 24 = 78.
    appendLe(bytes, 54 + width * height * 4, 4);
    appendLe(bytes, 0, 4);
    // Pixel data starts at 54, right after the 14-byte file header and the 40-byte info header.
    appendLe(bytes, 54, 4);
    appendLe(bytes, 40, 4);
    appendLe(bytes, width, 4);
    // A negative height marks rows stored top first; the cast keeps the two's complement bits.
    appendLe(bytes, quint32(topRowFirst ? -height : height), 4);
    // One plane, 32 bits per pixel.
    appendLe(bytes, 1, 2);
    appendLe(bytes, 32, 2);
    // Compression, image size, both resolutions and both colour counts are all zero: uncompressed,
    // with no palette.
    for (int i = 0; i < 6; ++i)
        appendLe(bytes, 0, 4);
    // A 32-bit row of 3 pixels is 12 bytes, already a multiple of 4, so no row padding is written;
    // bottom-first files write y = 1 first.
    for (int r = 0; r < height; ++r) {
        const int y = topRowFirst ? r : height - 1 - r;
        for (int x = 0; x < width; ++x) {
            const QRgb c = SpareByteColours[y][x];
            bytes.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c))).append('\0');
        }
    }
    return bytes;
}

// Every fourth byte of a saved map's pixels, which other programs read as alpha.
QByteArray spareBytes(const QByteArray &file)
{
    // Bytes 10 to 13 of a BMP hold the offset of the pixel data; for the files built here it is
    // 54.
    const quint32 offset = qFromLittleEndian<quint32>(file.constData() + 10);
    QByteArray spare;
    // Starting at the fourth byte of the first pixel and stepping by 4 holds only for 32-bit
    // pixels with nothing after the data.
    for (qsizetype i = offset + 3; i < file.size(); i += 4)
        spare.append(file[i]);
    return spare;
}

} // namespace

// Loading, saving and drawing through Picture and PictureFile, each case checked pixel by pixel.
class TestPicture : public QObject
{
    Q_OBJECT
private slots:
    void colourValuesAreBlueGreenRed()
    {
        // Bgr values keep red in the low byte: 0x0000FF is pure red, and 0x808000 is blue and
        // green at 128.
        QCOMPARE(Colour::toRgb(0x0000FF), qRgb(255, 0, 0));
        QCOMPARE(Colour::toRgb(0x808000), qRgb(0, 128, 128));
        QCOMPARE(Colour::toBgr(qRgb(0xC0, 0xFF, 0xFF)), Bgr(0xFFFFC0));
    }

    void assignClearResize()
    {
        // FollowsPicture lets the box take on each assigned picture's size, here 4 by 4.
        Picture box(QSize(0, 0), Colour::White, Picture::Sizing::FollowsPicture);
        box.assignPicture(quarters());
        QCOMPARE(box.size(), QSize(4, 4));
        box.setPixel(0, 0, 0x00FF00);
        QCOMPARE(box.pixel(0, 0), Bgr(0x00FF00));
        // Clearing goes back to the assigned picture, so (0, 0) is red again (Bgr 0x0000FF).
        box.clear();
        QCOMPARE(box.pixel(0, 0), Bgr(0x0000FF));

        box.setPixel(3, 3, Colour::White);
        // Growing keeps drawn pixels, fills the new area with white and leaves the stored picture
        // at 4 by 4.
        box.resize(QSize(6, 5));
        QCOMPARE(box.pixel(3, 3), Colour::White);
        QCOMPARE(box.pixel(1, 1), Bgr(0x0000FF));
        QCOMPARE(box.pixel(5, 4), Colour::White);
        QCOMPARE(box.picture().size(), QSize(4, 4));

        // Without the sizing argument the box keeps its own size; the picture covers 0 to 3, and
        // the rest, like any read outside the box, gives white.
        Picture fixed(QSize(8, 8));
        fixed.assignPicture(quarters());
        QCOMPARE(fixed.size(), QSize(8, 8));
        QCOMPARE(fixed.pixel(6, 6), Colour::White);
        QCOMPARE(fixed.pixel(-1, 0), Colour::White);
    }

    void fillBoxIncludesBothCorners()
    {
        Picture box(QSize(10, 10));
        // Corners may come in either order; both (2, 3) and (5, 6) are filled, and nothing past
        // them.
        box.fillBox(QPoint(5, 6), QPoint(2, 3), 0);
        QCOMPARE(box.pixel(2, 3), Bgr(0));
        QCOMPARE(box.pixel(5, 6), Bgr(0));
        QCOMPARE(box.pixel(6, 6), Colour::White);
        QCOMPARE(box.pixel(5, 7), Colour::White);
        QCOMPARE(box.pixel(1, 3), Colour::White);
        box.setForeground(0x00FF00);
        // Without a colour the foreground set above is used, and everything past 9 is dropped.
        box.fillBox(QPoint(8, 8), QPoint(20, 20));
        QCOMPARE(box.pixel(9, 9), Bgr(0x00FF00));
    }

    void paintPicture()
    {
        Picture box(QSize(8, 8));
        // At (6, 6) only the red top-left 2 by 2 fits into the 8 by 8 box; (5, 5) is left white.
        box.paintPicture(quarters(), QPoint(6, 6));
        QCOMPARE(box.pixel(7, 7), Bgr(0x0000FF));
        QCOMPARE(box.pixel(5, 5), Colour::White);

        Picture stretched(QSize(8, 8));
        // Each source pixel becomes 2 by 2: (3, 3) comes from source (1, 1), red; (4, 3) from (2,
        // 1), green; (4, 4) from (2, 2), black.
        stretched.paintPicture(quarters(), QRect(0, 0, 8, 8));
        QCOMPARE(stretched.pixel(3, 3), Bgr(0x0000FF));
        QCOMPARE(stretched.pixel(4, 3), Bgr(0x00FF00));
        QCOMPARE(stretched.pixel(4, 4), Bgr(0));

        Picture halved(QSize(2, 2));
        // The whole 4 by 4 source is shrunk into 2 by 2, so each target pixel comes from one
        // quarter.
        halved.paintPicture(quarters(), QRect(0, 0, 2, 2), QRect(0, 0, 4, 4));
        QCOMPARE(halved.pixel(0, 0), Bgr(0x0000FF));
        QCOMPARE(halved.pixel(1, 1), Bgr(0));

        Picture part(QSize(4, 4));
        // Only the source rectangle (2, 2, 2, 2), the black quarter, is copied into the target's
        // top-left; the rest stays white.
        part.paintPicture(quarters(), QRect(0, 0, 2, 2), QRect(2, 2, 2, 2));
        QCOMPARE(part.pixel(0, 0), Bgr(0));
        QCOMPARE(part.pixel(2, 2), Colour::White);
    }

    void printTextDrawsOnlyTheGlyphs()
    {
        Picture box(QSize(60, 30));
        // Bgr 0x0000FF fills the whole box with red before printing.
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
        // Anti-aliased edges would give mixed colours, counted in other; the glyphs must add some
        // white and leave most of the box red.
        QVERIFY(white > 20);
        QVERIFY(red > 60 * 30 / 2);
        QCOMPARE(other, 0); // hard edges: no blended pixels
        QCOMPARE(box.pixel(0, 0), Bgr(0x0000FF));
    }

    void loadsByContentWhateverTheName_data()
    {
        // Each row writes a picture in one format under a name that suggests another.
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
        // Skipped when this Qt build has no writer for the format.
        if (!writer.canWrite())
            QSKIP("no writer for this format");
        QVERIFY(writer.write(image));
        const auto loaded = PictureFile::load(path);
        // Only bmp and jpeg load; a png must be refused with a reason, even when it is named .bmp.
        QCOMPARE(bool(loaded), format != "png");
        if (!loaded)
            QVERIFY(!loaded.reason().isEmpty());
        if (loaded)
            QCOMPARE(loaded->size(), QSize(40, 30));
    }

    void gifNamedBmp()
    {
        // Raw bytes written under a .bmp name; the load below must go by content and give one red
        // pixel.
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
        // Each size is written alone by Qt's icon writer, and its 16-byte directory entry and its
        // image data are then cut out of the result.
        for (int size : {32, 16}) {
            QImage image(size, size, QImage::Format_ARGB32);
            image.fill(qRgb(size, 0, 0));
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            if (!QImageWriter(&buffer, "ico").write(image))
                QSKIP("no icon writer");
            entries << bytes.mid(6, 16);
            // Bytes 12 to 15 of an entry hold where that image's data begins in its file.
            const quint32 offset = qFromLittleEndian<quint32>(bytes.constData() + 6 + 12);
            data << bytes.mid(offset);
        }
        // Six-byte header: two reserved zero bytes, type 1 and two images, each value
        // little-endian.
        QByteArray icon("\0\0\1\0\2\0", 6);
        // Data begins after the header and both 16-byte entries, at 6 + 32 = 38, and each entry's
        // offset is rewritten for the joined file.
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
        // The 32 by 32 image comes first in the file, yet the loader must return the 16 by 16 one.
        QCOMPARE(loaded->size(), QSize(16, 16));
    }

    void saveBmpRoundTrip()
    {
        QTemporaryDir dir;
        // No extension, and a name with non-ASCII characters and a space; saveBmp must still write
        // a BMP.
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
        // The conversion limits the comparison to pixels, whatever format load returns.
        QCOMPARE(loaded->convertToFormat(QImage::Format_RGB32), image);
    }

    // Rows come from BadPictures, each a byte array in the column "content".
    void badPicturesAreRefused_data() { BadPictures::addRows(); }
    void badPicturesAreRefused()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bad.bmp"));
        QVERIFY(TestImages::writeFile(path, content));
        const auto loaded = PictureFile::load(path);
        // Every bad file must fail with a non-empty reason.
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
        // No extension, so only the content tells what the file is.
        QVERIFY(TestImages::writeFile(path, bmpWithZeroSpareBytes(topRowFirst)));
        const auto loaded = PictureFile::load(path);
        QVERIFY2(loaded, qPrintable(loaded.reason()));
        QCOMPARE(loaded->size(), QSize(3, 2));

        // Drawn where alpha counts, as on a screen or a clipboard picture.
        QImage drawn(3, 2, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        {
            QPainter p(&drawn);
            // If the zero spare bytes were taken as alpha, drawing here would leave transparent
            // pixels instead of the colours.
            p.drawImage(0, 0, *loaded);
        }
        // Conversion to a format with alpha must also give every pixel alpha 255.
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
        // All six pixels must be saved with a spare byte of 0xFF.
        QCOMPARE(spareBytes(TestImages::readFile(saved)), QByteArray(6, '\xff'));
    }

    // An image made from raw memory may hold anything where alpha would be.
    void saveWritesOpaqueWhateverTheMemoryHolds_data()
    {
        // padding adds bytes after each line in memory; a dirtyRow of −1 puts zero spare bytes on
        // every row, any other value only on that row.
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
        // 5 pixels of 4 bytes make 20 bytes a line, or 28 with padding.
        const int bytesPerLine = size.width() * 4 + padding;
        std::vector<uchar> memory(size_t(bytesPerLine * size.height()), 0);
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const QRgb c = pattern.pixel(x, y);
                uchar *p = memory.data() + y * bytesPerLine + x * 4;
                p[0] = uchar(qBlue(c));
                p[1] = uchar(qGreen(c));
                p[2] = uchar(qRed(c));
                // Clean rows get 0xFF, dirty ones 0.
                p[3] = dirtyRow < 0 || dirtyRow == y ? 0 : 0xFF;
            }
        }
        // This QImage constructor uses the buffer in place without copying, so the final check
        // sees whether saving changed the caller's memory.
        const QImage image(memory.data(), size.width(), size.height(), bytesPerLine,
                           QImage::Format_RGB32);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("raw"));
        QVERIFY(PictureFile::saveBmp(image, path));

        const QByteArray file = TestImages::readFile(path);
        // 54 header bytes plus 5 × 4 × 4 = 80 pixel bytes: the padding in memory is not written.
        QCOMPARE(file.size(), 54 + size.width() * size.height() * 4);
        QCOMPARE(spareBytes(file), QByteArray(size.width() * size.height(), '\xff'));
        const auto loaded = PictureFile::load(path);
        QVERIFY(loaded);
        QCOMPARE(loaded->convertToFormat(QImage::Format_RGB32), pattern);
        // The caller's pixels stay as they were.
        QCOMPARE(memory[size_t(3 + (dirtyRow < 0 ? 0 : dirtyRow) * bytesPerLine)], uchar(0));
    }
};

// QTEST_MAIN supplies main, with an application object, for this one class.
QTEST_MAIN(TestPicture)
#include "tst_picture.moc"
