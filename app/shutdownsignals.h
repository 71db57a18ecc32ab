// The system's requests to end the program, each turned into a close of the main window so that the usual shutdown runs.
#pragma once

#include <memory>

class QWidget;

class ShutdownSignals
{
public:
    virtual ~ShutdownSignals() = default;

    // From now until the returned object goes, a request to end closes the
    // window, which hands the map back as the close box does, and then ends
    // the program even if a dialog of it is still open.
    static std::unique_ptr<ShutdownSignals> watch(QWidget &window);
};
