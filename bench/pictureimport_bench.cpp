// Importing a 24-megapixel photo into a map cell with the picture tool, against the toolkit's reader decoding it to a cell's size.
#include "bench/benchtable.h"
#include "core/prompter.h"
#include "model/map/filltilesource.h"
#include "model/map/mapdocument.h"
#include "model/map/picturefile.h"
#include "model/map/textfont.h"
#include "model/map/toolactions.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr QSize PhotoSize(6000, 4000);
constexpr int PictureTool = 46;

// Opens the photo and answers Yes: fit it to the cell.
class PhotoPrompter final : public Prompter
{
public:
    explicit PhotoPrompter(QString path)
        : m_path(std::move(path))
    {
    }
    Answer message(const Message &) override { return Yes; }
    QString input(const QString &, const QString &) override { return QString(); }
    QString openFile(const QString &, const QString &) override { return m_path; }
    std::optional<Bgr> chooseColour(Bgr) override { return std::nullopt; }

private:
    QString m_path;
};

class NoFillTiles final : public FillTileSource
{
public:
    std::optional<QImage> chooseFillTile() override { return std::nullopt; }
};

// The picture tool on a 32 x 24 map, cursor on the first cell.
struct Tool
{
    explicit Tool(const QString &photo)
        : prompter(photo)
    {
        EditUnit unit = document.beginEdit(EditAction::ResizeMap);
        unit.resize(SizeRule::largestCells());
    }
    void import()
    {
        EditUnit unit = document.beginEdit(ToolActions::editAction(PictureTool));
        actions.applyTool(PictureTool, QImage(), unit);
    }

    PhotoPrompter prompter;
    MapDocument document;
    NoFillTiles fillTiles;
    TextFont font;
    ToolActions actions{prompter, fillTiles, font, QStringLiteral("bench")};
};

QImage floorDecode(const QString &photo)
{
    QImageReader reader(photo);
    reader.setScaledSize(QSize(SizeRule::Cell, SizeRule::Cell));
    return reader.read();
}

// A photo-like picture: broad gradients under sensor-like noise, so the
// file comes out about the size a camera's does.
bool writePhoto(const QString &path)
{
    QImage photo(PhotoSize, QImage::Format_RGB32);
    quint32 noise = 12345;
    for (int y = 0; y < photo.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            noise = noise * 1664525u + 1013904223u;
            const int grain = int(noise >> 27) - 16;
            line[x] = qRgb(qBound(0, x / 24 + grain, 255), qBound(0, y / 16 + grain, 255),
                           qBound(0, (x + y) / 40 - grain, 255));
        }
    }
    QImageWriter writer(path, "jpeg");
    writer.setQuality(90);
    return writer.write(photo);
}

qint64 statusKb(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ':';
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0)
            return std::stoll(line.substr(key.size()));
    }
    return -1;
}

// Runs in a fresh process: everything is set up first, then the peak is
// reset and only the one step is measured. Prints kilobytes above the start.
int measurePeak(const QString &step, const QString &photo)
{
    Tool tool(photo);
    QImage decoded;
    {
        std::ofstream reset("/proc/self/clear_refs");
        reset << "5";
        if (!reset)
            return 1;
    }
    const qint64 before = statusKb("VmRSS");
    if (step == QLatin1String("import"))
        tool.import();
    else
        decoded = floorDecode(photo);
    std::printf("%lld\n", statusKb("VmHWM") - before);
    return 0;
}

qint64 peakInChild(const QString &step, const QString &photo)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--peak"), step, photo});
    if (!child.waitForFinished(120000) || child.exitCode() != 0)
        return -1;
    return child.readAllStandardOutput().trimmed().toLongLong();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    PictureFile::setDecoderLimit();
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("--peak"))
        return measurePeak(args[2], args[3]);
    const int runs = args.size() > 1 ? std::max(3, args[1].toInt()) : 15;

    QTemporaryDir dir;
    const QString photo = dir.filePath(QStringLiteral("photo.jpg"));
    if (!writePhoto(photo))
        return 1;

    // A check that the import really lands in the cell.
    Tool check(photo);
    const QImage before = check.document.image();
    check.import();
    if (check.document.image() == before) {
        std::fprintf(stderr, "the import changed nothing\n");
        return 1;
    }

    std::vector<double> imports;
    std::vector<double> floors;
    for (int i = 0; i < runs; ++i) {
        Tool tool(photo);
        QElapsedTimer timer;
        timer.start();
        tool.import();
        imports.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        const QImage decoded = floorDecode(photo);
        floors.push_back(timer.nsecsElapsed() / 1e6);
        if (decoded.isNull())
            return 1;
    }
    const double import = median(imports);
    const double bare = median(floors);
    const qint64 importPeak = peakInChild(QStringLiteral("import"), photo);
    const qint64 floorPeak = peakInChild(QStringLiteral("floor"), photo);

    std::printf("%d x %d JPEG, %lld bytes, median of %d runs\n", PhotoSize.width(),
                PhotoSize.height(), QFileInfo(photo).size(), runs);
    std::printf("import into a cell %8.1f ms   reader scaled to 32 x 32 %8.1f ms   ratio %.2f\n",
                import, bare, import / bare);
    BenchTable::row(QStringLiteral("picture import"), import, QStringLiteral("reader to 32 x 32"),
                    bare, QStringLiteral("ms"), 1.5);
    const QString peak = QStringLiteral("picture import peak memory");
    if (importPeak < 0 || floorPeak < 0) {
        std::printf("peak memory: not measurable here\n");
        BenchTable::missing(peak, QStringLiteral("not measurable here"));
    } else {
        std::printf("peak memory, fresh process: import %.1f MB   reader %.1f MB   (limit %d MB)\n",
                    importPeak / 1024.0, floorPeak / 1024.0, PictureFile::AllocationLimitMB);
        BenchTable::row(peak, importPeak / 1024.0, QStringLiteral("limit"),
                        PictureFile::AllocationLimitMB, QStringLiteral("MB"), 1.0);
    }
    return 0;
}
