// The print job on the current printer.
#include "model/print/printjob.h"

#include "model/print/copiesrule.h"
#include "model/print/printerservice.h"
#include "model/print/printlayout.h"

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
