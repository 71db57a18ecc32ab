// Stamping a tile on a 32 x 24 map (pick, snapshot, paint, repaint) against copying the map picture once.
#include "bench/benchtable.h"
#include "model/map/mapdocument.h"
#include "model/map/sizerule.h"
#include "ui/map/mapcanvas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Iterations = 3000;
constexpr int Cell = SizeRule::Cell;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A tile sheet with a different colour in every cell, so every stamp really paints.
QImage tileSheet()
{
    QImage sheet(6 * Cell, 16 * Cell, QImage::Format_RGB32);
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            sheet.setPixel(x, y, qRgb((x * 7) & 0xFF, (y * 3) & 0xFF, ((x + y) * 5) & 0xFF));
    return sheet;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const QImage sheet = tileSheet();
    MapDocument document;
    {
        EditUnit unit = document.beginEdit(EditAction::ResizeMap);
        unit.resize(SizeRule::largestCells());
    }

    QWidget host;
    host.resize(1100, 800);
    auto *canvas = new MapCanvas(document, &host);
    canvas->resize(SizeRule::outerSize(document.cells()));
    canvas->layGrid(document.pixelSize());
    host.show();
    QCoreApplication::processEvents();

    std::vector<double> stamps;
    std::vector<double> edits;
    std::vector<double> copies;
    stamps.reserve(Iterations);
    edits.reserve(Iterations);
    copies.reserve(Iterations);
    QElapsedTimer timer;
    // Read back from every copy so it cannot be left out.
    volatile quint64 sink = 0;

    for (int i = 0; i < Iterations; ++i) {
        const int cell = i % (32 * 24);
        document.moveCursorToPoint(QPoint(Cell * (cell % 32), Cell * (cell / 32)));
        QCoreApplication::processEvents();
        const QRect changed(document.cursorPosition() + QPoint(MapCanvas::Frame, MapCanvas::Frame),
                            QSize(Cell, Cell));
        const int tile = i % (6 * 16);

        // Picked from the sheet as the palette copies a cell into its tile buffer.
        timer.start();
        const QImage picked = sheet.copy(Cell * (tile % 6), Cell * (tile / 6), Cell, Cell);
        {
            EditUnit unit = document.beginEdit(EditAction::StampTile);
            unit.stamp(picked);
        }
        edits.push_back(timer.nsecsElapsed() / 1000.0);
        canvas->repaint(changed);
        stamps.push_back(timer.nsecsElapsed() / 1000.0);

        const QImage &map = document.image();
        timer.start();
        const QImage copy = map.copy();
        sink = sink + copy.constBits()[(i * 4099) % copy.sizeInBytes()];
        copies.push_back(timer.nsecsElapsed() / 1000.0);
    }

    const double stamp = median(stamps);
    const double edit = median(edits);
    const double copy = median(copies);
    std::printf("stamp on a 32 x 24 map (pick, snapshot, paint, repaint): median %.1f us\n", stamp);
    std::printf("  of which pick, snapshot and paint in the document:      median %.1f us\n", edit);
    std::printf("deep copy of the 1024 x 768 map picture:               median %.1f us\n", copy);
    std::printf("ratio stamp / copy: %.2f (goal <= 2.00)\n", stamp / copy);
    BenchTable::row(QStringLiteral("tile stamp"), stamp, QStringLiteral("map picture deep copy"), copy,
                    QStringLiteral("us"), 2.0);
    return 0;
}
