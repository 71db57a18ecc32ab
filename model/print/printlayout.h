// Where and how the map lands on the printed page: orientation, offsets and natural size in millimetres.
#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QPointF>
#include <QSize>
#include <QSizeF>
#include <QString>

class QImage;
class QPagedPaintDevice;

class PrintLayout
{
public:
    // Landscape when the canvas's outer size is wider than high and its width
    // in pixels is also greater than the printable width in millimetres, the
    // two compared as plain numbers.
    static QPageLayout::Orientation orientation(QSize canvasOuterPixels, double printableWidthMm);

    // Which way a printer's driver turns a landscape page onto its upright
    // sheet. Counter-clockwise puts the page's top along the sheet's left
    // edge and its left along the bottom; clockwise puts its top along the
    // right edge and its left along the top.
    enum class LandscapeTurn { CounterClockwise, Clockwise };

    // The margins of a page laid on the sheet in that orientation, from the
    // sheet's own, given upright.
    static QMarginsF pageMargins(QPageLayout::Orientation orientation, QMarginsF sheetMargins,
                                 LandscapeTurn turn);
    // The reverse: the sheet's upright margins from a page's.
    static QMarginsF sheetMargins(QPageLayout::Orientation orientation, QMarginsF pageMargins,
                                  LandscapeTurn turn);

    // The offsets boxes' texts read as leading numbers: x from the
    // horizontal box, y from the vertical one.
    static QPointF offsetMm(const QString &verticalText, const QString &horizontalText);

    // A picture's size on paper: its pixels at the screen's 96 per inch.
    static QSizeF naturalSizeMm(QSize pixels);
    static constexpr double PixelsPerInch = 96.0;

    // Paints `copies` pages on a paged device whose painter origin is the
    // printable area's corner; false when the device cannot be painted on.
    static bool paintPages(QPagedPaintDevice &device, const QImage &picture, QPointF offsetMm,
                           int copies);
};
