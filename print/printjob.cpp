// The print job on the current printer.
#include "print/printjob.h"

#include "print/copiesrule.h"
#include "print/printerservice.h"
#include "print/printlayout.h"

#include <QImage>

Status PrintJob::run(PrinterService &printers, const Request &request)
{
    if (printers.current().isEmpty())
        return Status::failure(QStringLiteral(
            "プリンタが見つからないため、印刷できません。\n"
            "プリンタの接続とドライバのインストールを確認して下さい。"));
    // The width is read before the orientation is set, so it is the width in
    // the orientation the previous job left.
    printers.setOrientation(
        PrintLayout::orientation(request.canvasOuter, printers.printableWidthMm()));
    return printers.print(request.map,
                          PrintLayout::offsetMm(request.verticalOffsetText,
                                                request.horizontalOffsetText),
                          CopiesRule::count(request.copiesText));
}
