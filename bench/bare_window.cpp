// The yardstick for start-up: a bare Qt window of the main window's size.
#include "bench/firstpaintprobe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    FirstPaintProbe probe;
    QWidget window;
    window.setFixedSize(730, 516);
    window.setWindowTitle(QStringLiteral("bare"));
    probe.watch(&window);
    window.show();
    return app.exec();
}
