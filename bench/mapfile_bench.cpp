// Saving and opening a 32 x 24 map against the toolkit's own reader and the safe write of the same bytes; plain file I/O for reference.
#include "bench/benchtable.h"
#include "core/prompter.h"
#include "model/files/mapfiles.h"
#include "model/map/mapdocument.h"
#include "model/map/picturefile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QSaveFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

class YesPrompter final : public Prompter
{
public:
    Answer message(const Message &) override { return Yes; }
    QString input(const QString &, const QString &) override { return QString(); }
    QString openFile(const QString &, const QString &) override { return QString(); }
    std::optional<Bgr> chooseColour(Bgr) override { return std::nullopt; }
};

template <typename F>
double medianMs(int runs, F &&work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    PictureFile::setDecoderLimit();
    const int runs = argc > 1 ? std::max(5, atoi(argv[1])) : 60;

    QTemporaryDir dir;
    YesPrompter prompter;
    // Scattered colours, so the file is no run of one value.
    QImage picture(1024, 768, QImage::Format_RGB32);
    picture.fill(Colour::toRgb(Colour::White));
    for (int y = 0; y < 768; y += 4)
        for (int x = 0; x < 1024; x += 4)
            picture.setPixel(x, y, Colour::toRgb(Bgr(x * 131 + y * 7)));
    MapDocument document;
    {
        EditUnit unit = document.beginEdit(EditAction::OpenMap);
        unit.open(picture);
    }
    if (document.cells() != QSize(32, 24))
        return 1;
    MapFiles files(prompter, dir.path());
    // Each in the unit the editor opens for it.
    const auto saveMap = [&] {
        EditUnit unit = document.beginEdit(EditAction::SaveMap);
        return files.saveMap(QStringLiteral("map"), unit);
    };
    const auto openMap = [&] {
        EditUnit unit = document.beginEdit(EditAction::OpenMap);
        return files.openMap(QStringLiteral("map"), unit);
    };

    if (saveMap().outcome != MapFiles::Outcome::Done)
        return 1;
    const qint64 bytes = QFileInfo(dir.path() + QStringLiteral("/map")).size();
    const QByteArray payload(bytes, '\x5a');
    const QString plainPath = dir.path() + QStringLiteral("/plain");

    const double save = medianMs(runs, [&] { saveMap(); });
    const double write = medianMs(runs, [&] {
        QFile file(plainPath);
        file.open(QIODevice::WriteOnly);
        file.write(payload);
        file.close();
    });
    // What replacing a file safely costs on its own: the save writes beside
    // the old file, flushes to the disk and renames, so that a failed save
    // loses nothing; the plain write does none of that.
    const double safeWrite = medianMs(runs, [&] {
        QSaveFile file(plainPath);
        file.open(QIODevice::WriteOnly);
        file.write(payload);
        file.commit();
    });
    const double open = medianMs(runs, [&] { openMap(); });
    const double read = medianMs(runs, [&] {
        QFile file(plainPath);
        file.open(QIODevice::ReadOnly);
        volatile qsizetype size = file.readAll().size();
        (void)size;
    });
    // What a program built on the toolkit does to open a BMP: its own
    // reader, told the format, decoding the same file.
    const QString mapPath = dir.path() + QStringLiteral("/map");
    const double toolkitRead = medianMs(runs, [&] {
        QImageReader reader(mapPath, "bmp");
        volatile bool decoded = !reader.read().isNull();
        (void)decoded;
    });

    std::printf("32 x 24 map, %lld bytes, median of %d runs\n", bytes, runs);
    std::printf("save %8.3f ms   plain write %8.3f ms   ratio %.2f\n", save, write, save / write);
    std::printf("save %8.3f ms   safe write  %8.3f ms   ratio %.2f\n", save, safeWrite,
                save / safeWrite);
    std::printf("open %8.3f ms   plain read  %8.3f ms   ratio %.2f\n", open, read, open / read);
    std::printf("open %8.3f ms   QImageReader %7.3f ms   ratio %.2f\n", open, toolkitRead,
                open / toolkitRead);
    const QString figure = QStringLiteral("%1 a 32 x 24 map");
    BenchTable::reference(figure.arg(QLatin1String("saving")), save, QStringLiteral("plain write"),
                          write, QStringLiteral("ms"));
    BenchTable::row(figure.arg(QLatin1String("saving")), save, QStringLiteral("safe write"),
                    safeWrite, QStringLiteral("ms"), 2.0);
    BenchTable::row(figure.arg(QLatin1String("opening")), open, QStringLiteral("QImageReader"),
                    toolkitRead, QStringLiteral("ms"), 1.0);
    BenchTable::reference(figure.arg(QLatin1String("opening")), open, QStringLiteral("plain read"),
                          read, QStringLiteral("ms"));
    return 0;
}
