// Starts the program and runs it until the main window closes.
#include "app/programarguments.h"
#include "app/shutdownsignals.h"
#include "app/startup.h"
#include "core/usagetext.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    ProgramArguments arguments(argc, argv);
    const UsageText::Asked asked = UsageText::asked(arguments.user());
    if (asked != UsageText::Asked::Nothing)
        ProgramArguments::attachConsole();
    switch (asked) {
    case UsageText::Asked::Help: UsageText::print(UsageText::program()); return 0;
    case UsageText::Asked::Version: UsageText::print(UsageText::version()); return 0;
    case UsageText::Asked::Nothing: break;
    }
    // Before anything slow starts, so that a request to end is never the
    // end of a program that has not yet built the map it would hand back.
    const std::unique_ptr<ShutdownSignals> endRequests = ShutdownSignals::catchRequests();
    QApplication app(arguments.toolkitCount(), arguments.toolkitValues());
    Startup startup(arguments.user());
    endRequests->closeOnRequest(startup.window());
    startup.window().show();
    return app.exec();
}
