// Starts the program and runs it until the main window closes.
#include "app/programarguments.h"
#include "app/shutdownsignals.h"
#include "app/startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    ProgramArguments arguments(argc, argv);
    QApplication app(arguments.toolkitCount(), arguments.toolkitValues());
    Startup startup(arguments.user());
    const std::unique_ptr<ShutdownSignals> endRequests = ShutdownSignals::watch(startup.window());
    startup.window().show();
    return app.exec();
}
