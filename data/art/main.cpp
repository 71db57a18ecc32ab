// sheetmaker: writes every picture the program needs, and the manual with its tile index, into one folder;
// or, for reviewing the art, each sheet at real size beside it enlarged on a numbered grid with the cells' names.
#include "appicon.h"
#include "contactsheet.h"
#include "core/sheetfiles.h"
#include "manualindex.h"
#include "tilepages.h"
#include "toolbarpainter.h"
#include "toolsheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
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

bool writeManual(const QString &templatePath, const QDir &dir)
{
    QFile source(templatePath);
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "sheetmaker: cannot read %s\n", qPrintable(templatePath));
        return false;
    }
    QString error;
    const QByteArray manual = ManualIndex::fill(source.readAll(), &error);
    if (manual.isEmpty()) {
        std::fprintf(stderr, "sheetmaker: %s: %s\n", qPrintable(templatePath), qPrintable(error));
        return false;
    }
    // Written as bytes, so the file is the same whichever system draws it.
    QFile target(dir.filePath(SheetFiles::manual()));
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate) || target.write(manual) != manual.size()
        || !target.flush()) {
        std::fprintf(stderr, "sheetmaker: cannot write %s\n", qPrintable(target.fileName()));
        return false;
    }
    return true;
}

bool makeFolder(const QDir &dir)
{
    if (dir.exists() || QDir().mkpath(dir.path()))
        return true;
    std::fprintf(stderr, "sheetmaker: cannot create %s\n", qPrintable(dir.path()));
    return false;
}

ContactSheet::Names namesOnPage(int index)
{
    ContactSheet::Names names;
    for (const TilePages::Tile &tile : TilePages::layout(index).tiles)
        names[{tile.column, tile.row}] = tile.name;
    return names;
}

int writeContactSheets(const QDir &dir)
{
    bool ok = true;
    for (int i = 0; i < TilePages::pageCount; ++i)
        ok = write(ContactSheet::of(TilePages::page(i), namesOnPage(i)), dir,
                   QFileInfo(SheetFiles::tilePage(i)).baseName() + ".png", "PNG")
             && ok;
    ok = write(ContactSheet::of(ToolSheet::sheet()), dir, QFileInfo(SheetFiles::toolSheet()).baseName() + ".png",
               "PNG")
         && ok;
    return ok ? 0 : 1;
}

int writeSheets(const QDir &dir, const QString &manualTemplate)
{
    bool ok = true;
    for (int i = 0; i < TilePages::pageCount; ++i)
        ok = write(TilePages::page(i), dir, SheetFiles::tilePage(i), "BMP") && ok;
    ok = write(ToolSheet::sheet(), dir, SheetFiles::toolSheet(), "BMP") && ok;
    ok = write(ToolbarPainter::strip(), dir, SheetFiles::toolbar(), "BMP") && ok;
    for (const SheetFiles::ThemeIcon &icon : SheetFiles::ThemeIcons)
        ok = write(AppIcon::ofSize(icon.size), dir, QString::fromLatin1(icon.name), "PNG") && ok;
    if (!manualTemplate.isEmpty())
        ok = writeManual(manualTemplate, dir) && ok;
    return ok ? 0 : 1;
}

int usage()
{
    std::fprintf(stderr, "usage: sheetmaker [--manual TEMPLATE] OUTPUT_DIRECTORY\n"
                         "       sheetmaker --contact-sheet OUTPUT_DIRECTORY\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const bool contact = arguments.value(0) == QLatin1String("--contact-sheet");
    const bool manual = arguments.value(0) == QLatin1String("--manual");
    const qsizetype expected = contact ? 2 : manual ? 3 : 1;
    if (arguments.size() != expected)
        return usage();
    const QDir dir(arguments.last());
    if (!makeFolder(dir))
        return 1;
    if (contact) {
        // The names are written in a font, which needs the application; no window is ever shown.
        char platformOption[] = "-platform";
        char platformName[] = "offscreen";
        char *guiArgv[] = {argv[0], platformOption, platformName, nullptr};
        int guiArgc = 3;
        const QGuiApplication application(guiArgc, guiArgv);
        return writeContactSheets(dir);
    }
    return writeSheets(dir, manual ? arguments.value(1) : QString());
}
