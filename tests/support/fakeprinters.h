// A printer system of the test's making: its printers, a page of known size that turns, and the jobs it was given.
#pragma once

#include "model/print/printerservice.h"

#include <QImage>
#include <QList>

class FakePrinters : public PrinterService
{
public:
    struct Job
    {
        QString printer;
        QPageLayout::Orientation orientation;
        QSize picture;
        QPointF offsetMm;
        int copies;
    };

    QStringList installed() const override { return printers; }
    QString current() const override { return currentPrinter; }
    void makeCurrent(const QString &name) override
    {
        currentPrinter = name;
        madeCurrent.append(name);
    }
    // A printable area of 200 x 287 mm, turned with the page.
    double printableWidthMm() const override
    {
        return orientation == QPageLayout::Portrait ? 200.0 : 287.0;
    }
    void setOrientation(QPageLayout::Orientation o) override { orientation = o; }
    Status print(const QImage &picture, QPointF offsetMm, int copies) override
    {
        jobs.append({currentPrinter, orientation, picture.size(), offsetMm, copies});
        return failure.isEmpty() ? Status() : Status::failure(failure);
    }
    Status showProperties(const QString &name, QWidget *) override
    {
        propertiesShown.append(name);
        return {};
    }

    QStringList printers;
    QString currentPrinter;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    // When set, every job fails with this reason.
    QString failure;

    QStringList madeCurrent;
    QStringList propertiesShown;
    QList<Job> jobs;
};
