// Putting the map on the system clipboard as a picture other programs can paste.
#include "model/files/clipboardexport.h"

#include <QClipboard>
#include <QGuiApplication>

void ClipboardExport::copy(const QImage &mapImage)
{
    // Setting replaces whatever the clipboard held, in every format.
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setImage(mapImage);
}
