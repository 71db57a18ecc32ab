// Files that claim to be pictures and are not, or not whole, or broken, or far too large: every reader must turn them away.
#include "badpictures.h"

#include "testimages.h"

#include <QDir>
#include <QTest>
#include <QtEndian>

namespace {

void putLe16(QByteArray &bytes, int offset, quint16 value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

void putLe32(QByteArray &bytes, int offset, quint32 value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

void putBe16(QByteArray &bytes, int offset, quint16 value)
{
    qToBigEndian(value, bytes.data() + offset);
}

} // namespace

QByteArray BadPictures::bmpClaiming(quint32 width, quint32 height)
{
    QByteArray bytes = TestImages::bmpHeader(width, height) + QByteArray(64, '\0');
    // The file's own size is told truly; only the picture's is not.
    putLe32(bytes, 2, quint32(bytes.size()));
    return bytes;
}

QByteArray BadPictures::gifClaiming(quint16 width, quint16 height)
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

QByteArray BadPictures::jpegClaiming(quint16 width, quint16 height)
{
    QByteArray bytes("\xff\xd8\xff\xc0\x00\x11\x08", 7);
    bytes.append(char(height >> 8)).append(char(height & 0xFF));
    bytes.append(char(width >> 8)).append(char(width & 0xFF));
    bytes.append(QByteArray("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01\xff\xd9", 12));
    return bytes;
}

QList<BadPictures::Case> BadPictures::all()
{
    const QByteArray bmp =
        TestImages::encoded(TestImages::pattern({200, 200}).convertToFormat(QImage::Format_RGB888), "bmp");
    const QByteArray jpg = TestImages::encoded(TestImages::pattern({64, 64}), "jpg");
    QByteArray huge = bmp.left(54);
    putLe32(huge, 18, 60000);
    putLe32(huge, 22, 60000);
    // A whole small JPEG whose frame header claims far more pixels than its scan holds.
    QByteArray jpegOverstated = TestImages::encoded(TestImages::pattern({16, 16}), "jpg");
    const qsizetype frame = jpegOverstated.indexOf("\xff\xc0");
    putBe16(jpegOverstated, int(frame) + 5, 30000);
    putBe16(jpegOverstated, int(frame) + 7, 30000);
    QList<Case> cases = {
        {"text", QByteArray("this is no picture\n")},
        {"zero bytes", QByteArray()},
        {"garbage", QByteArray(300, '\x5a')},
        {"bitmap cut in its header", bmp.left(30)},
        {"bitmap header only", bmp.left(54)},
        {"bitmap cut in its pixels", bmp.left(bmp.size() / 3)},
        {"bitmap claiming 60000 x 60000", huge},
        {"bitmap claiming 60000 x 60000 with pixels", huge + bmp.mid(54, 4096)},
        {"bitmap claiming 100000 x 100000", bmpClaiming(100000, 100000)},
        {"bitmap claiming a negative width", bmpClaiming(quint32(-32), 32)},
        {"jpeg header only", jpg.left(20)},
        {"jpeg cut before its scan", jpg.left(jpg.size() / 2)},
        {"jpeg cut inside its scan", jpg.chopped(3)},
        {"jpeg claiming 65500 x 65500", jpegClaiming(65500, 65500)},
        {"gif header only", QByteArray("GIF89a\x20\x00\x20\x00", 10)},
        {"gif without its end", gifClaiming(1, 1).chopped(2)},
        {"gif claiming 65535 x 65535", gifClaiming(65535, 65535)},
        {"png, not one of the four kinds", TestImages::encoded(TestImages::pattern({40, 40}), "png")},
        {"jpeg claiming 30000 x 30000 over a 16 x 16 scan", jpegOverstated},
    };
    const QDir files(QStringLiteral(SOMORA_SOURCE_FOLDER "/tests/data/unreadable"));
    for (const QString &name : files.entryList(QDir::Files, QDir::Name))
        cases.append({name.toUtf8(), TestImages::readFile(files.filePath(name))});
    return cases;
}

void BadPictures::addRows()
{
    QTest::addColumn<QByteArray>("content");
    for (const Case &c : all())
        QTest::newRow(c.name.constData()) << c.content;
}
