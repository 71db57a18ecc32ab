// The printers the program can print on and the one its jobs go to, as the print dialog and the print job see them.
#pragma once

#include "core/result.h"

#include <QPageLayout>
#include <QPointF>
#include <QString>
#include <QStringList>

class QImage;
class QWidget;

class PrinterService
{
public:
    virtual ~PrinterService() = default;

    // The installed printers' names, in the order the system lists them; read
    // afresh on every call.
    virtual QStringList installed() const = 0;
    // The printer jobs go to: the system's default until another is made
    // current; empty when there is none.
    virtual QString current() const = 0;
    virtual void makeCurrent(const QString &name) = 0;

    // The current printer's printable width in millimetres, in the
    // orientation the last job left it in.
    virtual double printableWidthMm() const = 0;
    virtual void setOrientation(QPageLayout::Orientation orientation) = 0;

    // One job of `copies` pages, each the picture at its natural size with its
    // top-left corner `offsetMm` from the printable area's; what lies beyond
    // the printable area is cut off. The job is handed to the printer system
    // before this returns; a failure says why, naming the printer.
    virtual Status print(const QImage &picture, QPointF offsetMm, int copies) = 0;

    // A printer's own settings sheet, modal over `parent`; what it sets is
    // what the next job on that printer uses. Fails, saying why, for a
    // printer that cannot be asked, such as one removed since it was listed.
    virtual Status showProperties(const QString &name, QWidget *parent) = 0;
};
