// Tells assistive technology what the program's drawn controls are: the main window a frame, the canvas and the palette graphics with values in words.
#include "ui/accessiblefactory.h"

#include "ui/mainwindow.h"
#include "ui/map/mapcanvas.h"
#include "ui/map/tilepalette.h"
#include "ui/map/valuetextaccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>

void AccessibleFactory::install()
{
    QAccessible::installFactory(&AccessibleFactory::create);
}

QAccessibleInterface *AccessibleFactory::create(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    // A plain widget is a filler to a screen reader; the main window is the
    // program's frame.
    if (className == QLatin1String(MainWindow::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    if (className == QLatin1String(MapCanvas::staticMetaObject.className())) {
        auto *canvas = static_cast<MapCanvas *>(object);
        return new ValueTextAccessible(canvas, QAccessible::Graphic,
                                       [canvas] { return canvas->cellText(); });
    }
    if (className == QLatin1String(TilePalette::staticMetaObject.className())) {
        auto *palette = static_cast<TilePalette *>(object);
        return new ValueTextAccessible(palette, QAccessible::Graphic,
                                       [palette] { return palette->tileText(); });
    }
    return nullptr;
}
