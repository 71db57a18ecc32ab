// The main window's printing and previewing, made at the first print or preview with the print dialog behind it.
#include "ui/printdesk.h"

#include "model/print/printerfile.h"
#include "ui/print/printflow.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QWidget>

PrintDesk::PrintDesk(PrinterService &printers, Prompter &prompter, QWidget *window)
    : m_printers(printers)
    , m_prompter(prompter)
    , m_window(window)
{
}

PrintDesk::~PrintDesk() = default;

PrintFlow &PrintDesk::flow()
{
    if (!m_flow) {
        // The printer file carries the executable's name, so renamed copies
        // of the program remember their printers apart.
        const PrinterFile printerFile(PrinterFile::pathIn(
            m_sharedFolder, QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()));
        m_flow = std::make_unique<PrintFlow>(m_printers, m_prompter, printerFile,
                                             m_window->windowIcon(), m_window);
    }
    return *m_flow;
}

void PrintDesk::print(const QImage &map, QSize canvasOuter, const PrintSettings &offsets)
{
    flow().print(map, canvasOuter, offsets);
}

void PrintDesk::preview(const QImage &map, QSize canvasOuter)
{
    flow().preview(map, canvasOuter);
}
