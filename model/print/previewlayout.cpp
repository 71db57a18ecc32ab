// The preview's zoom steps and where the enlarged or reduced map sits in the preview window.
#include "model/print/previewlayout.h"

namespace {

// Halves round up, so a reduced image never loses its last row or column.
int half(int length)
{
    return (length + 1) / 2;
}

// Rounds towards minus infinity whatever the sign, so an odd leftover always
// leaves the extra pixel right of and below the image, whether the image
// fits the window or overhangs it.
int floorHalf(int length)
{
    return length >= 0 ? length / 2 : -((1 - length) / 2);
}

} // namespace

QSize PreviewLayout::imageSize(QSize canvasOuter, int step)
{
    switch (step) {
    case 1:
        return canvasOuter * 2;
    case 2:
        return QSize(half(canvasOuter.width()), half(canvasOuter.height()));
    default:
        return canvasOuter;
    }
}

QRect PreviewLayout::place(QSize client, QSize canvasOuter, int step)
{
    const QSize image = imageSize(canvasOuter, step);
    return QRect(QPoint(floorHalf(client.width() - image.width()),
                        floorHalf(client.height() - image.height())),
                 image);
}

int PreviewLayout::nextStep(int step)
{
    return (step + 1) % Steps;
}
