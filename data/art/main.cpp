// sheetmaker: writes every picture the program needs into the folder given as its only argument.
#include "appicon.h"
#include "core/ids.h"
#include "tilepages.h"
#include "toolbarpainter.h"
#include "toolsheet.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

namespace {

bool write(const QImage &image, const QDir &dir, const QString &name, const char *format)
{
    const QString path = dir.filePath(name);
    if (image.save(path, format))
        return true;
    std::fprintf(stderr, "sheetmaker: cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sheetmaker OUTPUT_DIRECTORY\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.exists() && !QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "sheetmaker: cannot create %s\n", argv[1]);
        return 1;
    }
    bool ok = true;
    for (int i = 0; i < TilePages::pageCount; ++i)
        ok = write(TilePages::page(i), dir, SheetFiles::tilePage(i), "BMP") && ok;
    ok = write(ToolSheet::sheet(), dir, SheetFiles::toolSheet(), "BMP") && ok;
    ok = write(ToolbarPainter::strip(), dir, SheetFiles::toolbar(), "BMP") && ok;
    ok = write(AppIcon::large(), dir, SheetFiles::desktopIcon(), "PNG") && ok;
    ok = write(AppIcon::small(), dir, SheetFiles::windowIcon(), "PNG") && ok;
    return ok ? 0 : 1;
}
