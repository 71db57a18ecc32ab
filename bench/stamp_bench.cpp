// Stamping a tile on a 32 x 24 map (pick, snapshot, paint, repaint) against copying the map picture once.
#include "map/mapcanvas.h"
#include "map/tilepalette.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Iterations = 3000;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Sheets with a different colour in every cell, so every stamp really paints.
void writeSheets(const QString &folder)
{
    QImage sheet(192, 512, QImage::Format_RGB32);
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            sheet.setPixel(x, y, qRgb((x * 7) & 0xFF, (y * 3) & 0xFF, ((x + y) * 5) & 0xFF));
    for (int page = 0; page < TilePalette::Pages; ++page)
        sheet.save(folder + u'/' + TilePalette::pageFileName(page), "BMP");
    sheet.copy(0, 0, 192, 256).save(folder + u'/' + TilePalette::toolSheetFileName(), "BMP");
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir folder;
    writeSheets(folder.path());

    QWidget host;
    host.resize(1100, 800);
    auto *canvas = new MapCanvas(&host);
    canvas->setOuterSize(QSize(32 * 32 + 2, 32 * 24 + 2));
    canvas->layGrid(QSize(1024, 768));
    auto *palette = new TilePalette(canvas, &host);
    palette->setGeometry(0, 0, 192, 896);
    palette->hide();
    palette->loadSheets(folder.path());
    host.show();
    QCoreApplication::processEvents();

    std::vector<double> stamps;
    std::vector<double> copies;
    stamps.reserve(Iterations);
    copies.reserve(Iterations);
    QElapsedTimer timer;
    // Read back from every copy so it cannot be left out.
    volatile quint64 sink = 0;

    for (int i = 0; i < Iterations; ++i) {
        const int cell = i % (32 * 24);
        canvas->setCursorLeft(32 * (cell % 32));
        canvas->setCursorTop(32 * (cell / 32));
        QCoreApplication::processEvents();
        const QRect changed(canvas->cursorPosition() + QPoint(MapCanvas::Frame, MapCanvas::Frame),
                            QSize(32, 32));
        const int tile = i % (6 * 16);

        timer.start();
        palette->pickTile(32 * (tile % 6) + 1, 32 * (tile / 6) + 1);
        canvas->repaint(changed);
        stamps.push_back(timer.nsecsElapsed() / 1000.0);

        const QImage map = canvas->mapImage();
        timer.start();
        const QImage copy = map.copy();
        sink = sink + copy.constBits()[(i * 4099) % copy.sizeInBytes()];
        copies.push_back(timer.nsecsElapsed() / 1000.0);
    }

    const double stamp = median(stamps);
    const double copy = median(copies);
    std::printf("stamp on a 32 x 24 map (pick, snapshot, paint, repaint): median %.1f us\n", stamp);
    std::printf("deep copy of the 1024 x 768 map picture:               median %.1f us\n", copy);
    std::printf("ratio stamp / copy: %.2f (goal <= 2.00)\n", stamp / copy);
    return 0;
}
