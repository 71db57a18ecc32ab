// The program's own start-up, up to the main window's first paint.
#include "app/startup.h"
#include "bench/firstpaintprobe.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    FirstPaintProbe probe;
    Startup startup(app);
    probe.watch(&startup.window());
    startup.window().show();
    return app.exec();
}
