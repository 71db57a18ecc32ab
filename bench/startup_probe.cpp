// The program's own start-up, up to the main window's first paint.
#include "app/programarguments.h"
#include "app/startup.h"
#include "bench/firstpaintprobe.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    ProgramArguments arguments(argc, argv);
    QApplication app(arguments.toolkitCount(), arguments.toolkitValues());
    FirstPaintProbe probe;
    Startup startup(arguments.user());
    probe.watch(&startup.window());
    startup.window().show();
    return app.exec();
}
