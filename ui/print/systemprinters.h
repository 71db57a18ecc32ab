// The system's printers through the toolkit's print support: the list, the current printer and its jobs.
#pragma once

#include "model/print/printerservice.h"
#include "model/print/printlayout.h"

#include <QHash>
#include <QPageLayout>

#include <memory>
#include <optional>

class QPrinter;

class SystemPrinters : public PrinterService
{
public:
    SystemPrinters();
    ~SystemPrinters() override;

    QStringList installed() const override;
    QString current() const override;
    void makeCurrent(const QString &name) override;
    double printableWidthMm() const override;
    void setOrientation(QPageLayout::Orientation orientation) override;
    Status print(const QImage &picture, QPointF offsetMm, int copies) override;
    Status showProperties(const QString &name, QWidget *parent) override;

private:
    // Asking the printer system takes a moment, so the toolkit's printer is
    // made at the first print, not at start-up, and again for each printer
    // made current, turned as the last job left the program.
    QPrinter &printer() const;
    // The page the next job is laid out on: the paper, the orientation the
    // last job left, and the margins the printer cannot print in, turned
    // with the page.
    QPageLayout jobLayout() const;

    // A printer's sheet, upright, with the margins it cannot print in, and
    // the way its driver turns landscape pages onto it.
    struct Sheet
    {
        QPageLayout upright;
        // The sheets it takes, upright, with the margins its driver gives each.
        QList<QPageLayout> offered;
        PrintLayout::LandscapeTurn turn = PrintLayout::LandscapeTurn::CounterClockwise;
    };
    // On Linux, the sheet of the printer its driver reports or the user set
    // in the page setup; the toolkit's own margins are a default of its own,
    // and are not turned with the page. The described one is nothing when
    // the printing system cannot describe the printer.
    std::optional<Sheet> describedSheet(const QString &name) const;
    Sheet sheet(const QString &name) const;

    mutable std::unique_ptr<QPrinter> m_printer;
    // The printer the user chose, kept by name even when it has been
    // removed since, so that its job fails rather than going elsewhere;
    // nothing until a printer is made current, when the system's default is.
    mutable std::optional<QString> m_current;
    // The orientation stays with the program, not with the printer.
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    // Asked once a printer, when it is first printed on or set up, and kept
    // for the rest of the run with what the user set, whichever printers
    // are used in between.
    mutable QHash<QString, Sheet> m_sheets;
};
