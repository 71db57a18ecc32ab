// Putting the map on the system clipboard as a picture other programs can paste.
#pragma once

#include <QImage>

class ClipboardExport
{
public:
    static void copy(const QImage &mapImage);
};
