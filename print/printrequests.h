// What the editor asks of printing and previewing; the dialogs behind it belong to printing.
#pragma once

#include "print/printsettings.h"

#include <QImage>
#include <QSize>

class PrintRequests
{
public:
    virtual ~PrintRequests() = default;
    // Asks for the printer and the copies, then prints the map at the
    // offsets unless the user cancels.
    virtual void print(const QImage &map, QSize canvasOuter, const PrintSettings &offsets) = 0;
    // The map in the preview window, shown modally from its first zoom step.
    virtual void preview(const QImage &map, QSize canvasOuter) = 0;
};
