// The print job: the map once per copy, one page each, on the current printer, as one job.
#pragma once

#include "core/result.h"

#include <QSize>
#include <QString>

class PrinterService;
class QImage;

class PrintJob
{
public:
    struct Request
    {
        const QImage &map;
        QSize canvasOuter;
        QString copiesText;
        QString verticalOffsetText;
        QString horizontalOffsetText;
    };

    // Sets the orientation by the page width the printer has now, then prints.
    static Status run(PrinterService &printers, const Request &request);
};
