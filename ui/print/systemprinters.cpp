// The system's printers through the toolkit's print support.
#include "ui/print/systemprinters.h"

#include <QPrinter>
#include <QPrinterInfo>

SystemPrinters::SystemPrinters() = default;
SystemPrinters::~SystemPrinters() = default;

QPrinter &SystemPrinters::printer() const
{
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        const QString name = QPrinterInfo::defaultPrinterName();
        if (!name.isEmpty())
            m_printer->setPrinterName(name);
    }
    return *m_printer;
}

QStringList SystemPrinters::installed() const
{
    return QPrinterInfo::availablePrinterNames();
}

QString SystemPrinters::current() const
{
    // Without printers the toolkit falls back to writing PDF files, which is
    // no printer the user chose.
    QPrinter &p = printer();
    return p.outputFormat() == QPrinter::NativeFormat ? p.printerName() : QString();
}

void SystemPrinters::makeCurrent(const QString &name)
{
    if (name != current())
        load(name);
}

void SystemPrinters::load(const QString &name)
{
    // A new printer brings its own paper and margins; the orientation the
    // last job set stays with the program, not with the printer.
    const QPageLayout::Orientation orientation = printer().pageLayout().orientation();
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setPrinterName(name);
    m_printer->setPageOrientation(orientation);
    m_sheet.reset();
}

double SystemPrinters::printableWidthMm() const
{
    return jobLayout().paintRect(QPageLayout::Millimeter).width();
}

void SystemPrinters::setOrientation(QPageLayout::Orientation orientation)
{
    printer().setPageOrientation(orientation);
}
