// Printing and previewing for the main window: the print dialog made at the first print, the job after it, the preview window.
#include "ui/print/printflow.h"

#include "core/prompter.h"
#include "model/print/printjob.h"
#include "ui/print/previewwindow.h"
#include "ui/print/printdialog.h"

#include <QApplication>

PrintFlow::PrintFlow(PrinterService &printers, Prompter &prompter, PrinterFile printerFile,
                     const QIcon &icon, QWidget *parent)
    : m_printers(printers)
    , m_prompter(prompter)
    , m_printerFile(std::move(printerFile))
    , m_icon(icon)
    , m_parent(parent)
{
}

void PrintFlow::print(const QImage &map, QSize canvasOuter, const PrintSettings &offsets)
{
    if (!m_dialog)
        m_dialog = new PrintDialog(m_printers, m_prompter, m_printerFile, m_icon, m_parent);
    if (!m_dialog->ask())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Status printed = PrintJob::run(
        m_printers, {map, canvasOuter, m_dialog->copiesText(), offsets.verticalOffsetText,
                     offsets.horizontalOffsetText});
    QApplication::restoreOverrideCursor();
    if (!printed)
        m_prompter.tell(printed.reason(), QStringLiteral("印刷"), Prompter::Icon::Critical);
}

void PrintFlow::preview(const QImage &map, QSize canvasOuter)
{
    // A window of its own each time, so every showing starts at the first
    // zoom step with the map as it is now.
    PreviewWindow window(map, canvasOuter, m_icon, m_parent);
    window.showModal();
}
