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
        const QString name = current();
        if (!name.isEmpty())
            m_printer->setPrinterName(name);
        m_printer->setPageOrientation(m_orientation);
    }
    return *m_printer;
}

QStringList SystemPrinters::installed() const
{
    return QPrinterInfo::availablePrinterNames();
}

QString SystemPrinters::current() const
{
    // The system's default as the program first asks for it; without
    // printers that name is empty, which is no printer.
    if (!m_current)
        m_current = QPrinterInfo::defaultPrinterName();
    return *m_current;
}

void SystemPrinters::makeCurrent(const QString &name)
{
    if (name == current())
        return;
    // The toolkit's printer would fall back to the default printer for a
    // name it does not know; the name stays current as the user chose it.
    m_current = name;
    m_printer.reset();
}

double SystemPrinters::printableWidthMm() const
{
    return jobLayout().paintRect(QPageLayout::Millimeter).width();
}

void SystemPrinters::setOrientation(QPageLayout::Orientation orientation)
{
    m_orientation = orientation;
    if (m_printer)
        m_printer->setPageOrientation(orientation);
}
