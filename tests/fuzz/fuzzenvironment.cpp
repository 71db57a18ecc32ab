// What the fuzz targets share: the toolkit started as the tests start it, and a private folder for inputs read as files.
#include "fuzzenvironment.h"

#include "model/map/picturefile.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace {

QTemporaryDir *g_folder = nullptr;

} // namespace

void FuzzEnvironment::start(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The decoders' warnings about broken files would drown libFuzzer's own output.
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false");
    // Kept for the whole run: the toolkit holds on to its application object.
    new QGuiApplication(*argc, *argv);
    PictureFile::setDecoderLimit();
    g_folder = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/somora-fuzz-XXXXXX"));
    if (!g_folder->isValid())
        fail("no temporary folder");
    // libFuzzer leaves through exit() when its time is up.
    std::atexit([] { delete g_folder; });
}

QString FuzzEnvironment::folder()
{
    return g_folder->path();
}

QString FuzzEnvironment::write(const uint8_t *data, size_t size, const QString &name)
{
    const QString path = g_folder->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        fail("the input could not be written as a file");
    return path;
}

QString FuzzEnvironment::utf8(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

QString FuzzEnvironment::utf16(const uint8_t *data, size_t size)
{
    QString text(qsizetype(size / 2), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(char16_t(data[2 * i] | data[2 * i + 1] << 8));
    return text;
}

void FuzzEnvironment::fail(const char *what)
{
    std::fprintf(stderr, "==fuzz== %s\n", what);
    std::abort();
}
