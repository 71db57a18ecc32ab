// Printing on Linux: the pages go into a PDF that CUPS takes as one job, so a queue's refusal reaches the user.
#include "ui/print/systemprinters.h"

#include "model/print/cupsqueue.h"
#include "model/print/printlayout.h"

#include <QDir>
#include <QImage>
#include <QPageSetupDialog>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryFile>

namespace {
constexpr int PdfResolution = 1200;

// The sheet a page is laid on, upright, with the margins turned back.
QPageLayout uprightSheet(const QPageLayout &page)
{
    return QPageLayout(page.pageSize(), QPageLayout::Portrait,
                       PrintLayout::sheetMargins(page.orientation(),
                                                 page.margins(QPageLayout::Millimeter)),
                       QPageLayout::Millimeter);
}
} // namespace

QPageLayout SystemPrinters::jobLayout() const
{
    const QPageLayout current = printer().pageLayout();
    const QPageLayout::Orientation orientation = current.orientation();
    if (!m_sheet) {
        // Asked once a printer, when it is first printed on or set up.
        if (const std::optional<CupsQueue::Media> media = CupsQueue(this->current()).defaultMedia())
            m_sheet = QPageLayout(QPageSize(media->sizeMm, QPageSize::Millimeter, QString(),
                                            QPageSize::FuzzyMatch),
                                  QPageLayout::Portrait, media->marginsMm, QPageLayout::Millimeter);
        else
            m_sheet = uprightSheet(current);
    }
    return QPageLayout(m_sheet->pageSize(), orientation,
                       PrintLayout::pageMargins(orientation, m_sheet->margins()),
                       QPageLayout::Millimeter);
}

Status SystemPrinters::print(const QImage &picture, QPointF offsetMm, int copies)
{
    const QString name = current();
    const CupsQueue queue(name);
    if (Status ready = queue.ready(); !ready)
        return ready;

    QTemporaryFile pdf(QDir::tempPath() + QStringLiteral("/somora-print-XXXXXX.pdf"));
    if (!pdf.open())
        return Status::failure(
            QStringLiteral("印刷データを作る一時ファイルを作成できませんでした。\n%1")
                .arg(pdf.errorString()));
    const QPageLayout layout = jobLayout();
    {
        QPdfWriter writer(&pdf);
        writer.setResolution(PdfResolution);
        if (!writer.setPageLayout(layout))
            return Status::failure(
                QStringLiteral("プリンタ「%1」の用紙に印刷データを割り付けられませんでした。").arg(name));
        writer.setTitle(QStringLiteral("♪ソモラ"));
        writer.setCreator(QStringLiteral("♪ソモラ"));
        if (!PrintLayout::paintPages(writer, picture, offsetMm, copies))
            return Status::failure(
                QStringLiteral("プリンタ「%1」に送る印刷データを作成できませんでした。").arg(name));
    }
    if (!pdf.flush())
        return Status::failure(
            QStringLiteral("プリンタ「%1」に送る印刷データを書き込めませんでした。\n%2")
                .arg(name, pdf.errorString()));

    // The paper is named as the queue names it; landscape pages are turned
    // onto the sheet by CUPS.
    QList<QPair<QByteArray, QByteArray>> options;
    options.append({"media", layout.pageSize().key().toUtf8()});
    if (layout.orientation() == QPageLayout::Landscape)
        options.append({"landscape", QByteArray()});
    return queue.submit(pdf.fileName(), QStringLiteral("♪ソモラ"), options);
}

void SystemPrinters::showProperties(const QString &name, QWidget *parent)
{
    if (name.isEmpty())
        return;
    // The page setup belongs to the printer the next job goes to; the dialog
    // makes the chosen printer current when it closes in any case.
    makeCurrent(name);
    // The dialog shows the printer's own margins, and what the user sets
    // there wins over them from now on.
    QPrinter &p = printer();
    const QPageLayout shown = jobLayout();
    p.setFullPage(true);
    p.setPageLayout(shown);
    QPageSetupDialog dialog(&p, parent);
    if (dialog.exec() == QDialog::Accepted)
        m_sheet = uprightSheet(p.pageLayout());
}
