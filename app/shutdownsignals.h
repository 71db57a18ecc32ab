// The system's requests to end the program, each turned into a close of the main window so that the usual shutdown runs.
#pragma once

#include <memory>

class QWidget;

class ShutdownSignals
{
public:
    virtual ~ShutdownSignals() = default;

    // From now until the returned object goes, a request to end no longer
    // ends the process on the spot. Made before the application object, so
    // that a request during start-up is held until the window exists.
    static std::unique_ptr<ShutdownSignals> catchRequests();

    // A request, held or still to come, first answers every question and
    // dialog that is open No or Cancel, as their close boxes do, and lets
    // what asked them finish; then it closes the window, which hands the map
    // back as the close box does, and the program ends.
    virtual void closeOnRequest(QWidget &window) = 0;
};
