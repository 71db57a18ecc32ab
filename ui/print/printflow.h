// Printing and previewing for the main window: the print dialog made at the first print, the job after it, the preview window.
#pragma once

#include "model/print/printerfile.h"
#include "model/print/printrequests.h"

#include <QIcon>

class PrintDialog;
class PrinterService;
class Prompter;
class QWidget;

class PrintFlow final : public PrintRequests
{
public:
    // The dialog and every preview window are the parent's children, with
    // the given icon; the dialog remembers its printer in the printer file.
    PrintFlow(PrinterService &printers, Prompter &prompter, PrinterFile printerFile,
              const QIcon &icon, QWidget *parent);

    void print(const QImage &map, QSize canvasOuter, const PrintSettings &offsets) override;
    void preview(const QImage &map, QSize canvasOuter) override;

private:
    PrinterService &m_printers;
    Prompter &m_prompter;
    PrinterFile m_printerFile;
    QIcon m_icon;
    QWidget *m_parent;
    // Made by the first print and kept, hidden, so its printer and copies
    // stay as the user left them; the parent owns it.
    PrintDialog *m_dialog = nullptr;
};
