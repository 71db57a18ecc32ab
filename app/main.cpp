// Starts the program and runs it until the main window closes.
#include "app/startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Startup startup(app);
    startup.window().show();
    return app.exec();
}
