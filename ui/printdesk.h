// The main window's printing and previewing, made at the first print or preview with the print dialog behind it.
#pragma once

#include "model/print/printrequests.h"

#include <QString>
#include <memory>

class PrintFlow;
class PrinterService;
class Prompter;
class QWidget;

class PrintDesk final : public PrintRequests
{
public:
    // The dialogs are the window's children, with its icon.
    PrintDesk(PrinterService &printers, Prompter &prompter, QWidget *window);
    ~PrintDesk() override;

    // Where the printer file lies; known once the editor has resolved its folders.
    void setSharedFolder(const QString &folder) { m_sharedFolder = folder; }

    void print(const QImage &map, QSize canvasOuter, const PrintSettings &offsets) override;
    void preview(const QImage &map, QSize canvasOuter) override;

private:
    PrintFlow &flow();

    PrinterService &m_printers;
    Prompter &m_prompter;
    QWidget *m_window;
    QString m_sharedFolder;
    std::unique_ptr<PrintFlow> m_flow;
};
