// Printing on Windows: the pages go straight to the printer driver; its properties are the driver's own sheet.
#include "ui/print/systemprinters.h"

#include "model/print/printlayout.h"

#include <QImage>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

#include <windows.h>
#include <shellapi.h>

// The driver reports its printable area for the orientation it is set to,
// so the toolkit's page is already the one the job lands on.
QPageLayout SystemPrinters::jobLayout() const
{
    return printer().pageLayout();
}

Status SystemPrinters::print(const QImage &picture, QPointF offsetMm, int copies)
{
    const QString name = current();
    // The toolkit would print a removed printer's job on the default one.
    if (QPrinterInfo::printerInfo(name).isNull())
        return Status::failure(
            QStringLiteral("プリンタ「%1」が見つかりません。プリンタの設定を確認して下さい。").arg(name));
    QPrinter &p = printer();
    p.setDocName(QStringLiteral("♪ソモラ"));
    p.setFullPage(false);
    p.setCopyCount(1);
    if (!PrintLayout::paintPages(p, picture, offsetMm, copies) || p.printerState() == QPrinter::Error)
        return Status::failure(QStringLiteral(
            "プリンタ「%1」で印刷できませんでした。\nプリンタの電源や接続、用紙を確認して下さい。")
                                   .arg(name));
    return {};
}

Status SystemPrinters::showProperties(const QString &name, QWidget *parent)
{
    if (name.isEmpty())
        return {};
    if (QPrinterInfo::printerInfo(name).isNull())
        return Status::failure(
            QStringLiteral("プリンタ「%1」が見つかりません。プリンタの設定を確認して下さい。").arg(name));
    const std::wstring printerName = name.toStdWString();
    SHInvokePrinterCommandW(parent ? reinterpret_cast<HWND>(parent->window()->winId()) : nullptr,
                            PRINTACTION_PROPERTIES, printerName.c_str(), nullptr, TRUE);
    // The sheet changes the printer's own defaults; a fresh printer takes
    // them over for the next job.
    makeCurrent(name);
    m_printer.reset();
    return {};
}
