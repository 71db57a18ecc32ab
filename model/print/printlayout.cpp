// Where and how the map lands on the printed page.
#include "model/print/printlayout.h"

#include "core/numberrules.h"

#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>

namespace {
constexpr double MmPerInch = 25.4;
}

QPageLayout::Orientation PrintLayout::orientation(QSize canvasOuterPixels, double printableWidthMm)
{
    const int width = canvasOuterPixels.width();
    return width > canvasOuterPixels.height() && width > printableWidthMm ? QPageLayout::Landscape
                                                                           : QPageLayout::Portrait;
}

QMarginsF PrintLayout::pageMargins(QPageLayout::Orientation orientation, QMarginsF sheet,
                                   LandscapeTurn turn)
{
    if (orientation == QPageLayout::Portrait)
        return sheet;
    if (turn == LandscapeTurn::Clockwise)
        return {sheet.top(), sheet.right(), sheet.bottom(), sheet.left()};
    return {sheet.bottom(), sheet.left(), sheet.top(), sheet.right()};
}

QMarginsF PrintLayout::sheetMargins(QPageLayout::Orientation orientation, QMarginsF page,
                                    LandscapeTurn turn)
{
    if (orientation == QPageLayout::Portrait)
        return page;
    if (turn == LandscapeTurn::Clockwise)
        return {page.bottom(), page.left(), page.top(), page.right()};
    return {page.top(), page.right(), page.bottom(), page.left()};
}

QPointF PrintLayout::offsetMm(const QString &verticalText, const QString &horizontalText)
{
    return {NumberRules::leadingNumber(horizontalText), NumberRules::leadingNumber(verticalText)};
}

QSizeF PrintLayout::naturalSizeMm(QSize pixels)
{
    return QSizeF(pixels) * (MmPerInch / PixelsPerInch);
}

bool PrintLayout::paintPages(QPagedPaintDevice &device, const QImage &picture, QPointF offsetMm,
                             int copies)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // A map of thin lines and small symbols must reach the paper as drawn:
    // without this the PDF output stores the picture as a JPEG.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    // Device units per millimetre, across and down.
    const double unitsX = device.logicalDpiX() / MmPerInch;
    const double unitsY = device.logicalDpiY() / MmPerInch;
    const QSizeF size = naturalSizeMm(picture.size());
    const QRectF target(offsetMm.x() * unitsX, offsetMm.y() * unitsY, size.width() * unitsX,
                        size.height() * unitsY);
    // What an offset pushes beyond the printable area is cut off there,
    // whatever the device would make of the margins.
    const QRect printable(0, 0, device.width(), device.height());
    for (int copy = 0; copy < copies; ++copy) {
        if (copy > 0)
            device.newPage();
        painter.setClipRect(printable);
        painter.drawImage(target, picture);
    }
    return painter.end();
}
