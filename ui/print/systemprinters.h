// The system's printers through the toolkit's print support: the list, the current printer and its jobs.
#pragma once

#include "model/print/printerservice.h"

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
    void showProperties(const QString &name, QWidget *parent) override;

private:
    // Asking the printer system takes a moment, so the printer is set up at
    // the first print, not at start-up.
    QPrinter &printer() const;
    // A fresh printer of that name with the system's settings for it, turned
    // as the last job left the program's printer.
    void load(const QString &name);
    // The page the next job is laid out on: the paper, the orientation the
    // last job left, and the margins the printer cannot print in, turned
    // with the page.
    QPageLayout jobLayout() const;

    mutable std::unique_ptr<QPrinter> m_printer;
    // On Linux, the current printer's sheet upright, with the margins its
    // driver reports or the user set in the page setup; the toolkit's own
    // margins are a default of its own, and are not turned with the page.
    mutable std::optional<QPageLayout> m_sheet;
};
