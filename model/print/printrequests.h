// What an editor asks of printing and previewing, with no window of its own in the asking.
#pragma once

#include "model/print/printsettings.h"

#include <QSize>

class QImage;

class PrintRequests
{
public:
    virtual ~PrintRequests() = default;

    // The print dialog, then the job on the printer it leaves current unless
    // the user cancelled; a failure is told, never thrown.
    virtual void print(const QImage &map, QSize canvasOuter, const PrintSettings &offsets) = 0;
    // The map as it is now, in a window of its own, until the user closes it.
    virtual void preview(const QImage &map, QSize canvasOuter) = 0;
};
