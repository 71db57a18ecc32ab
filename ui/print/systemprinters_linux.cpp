// Printing on Linux: the pages go into a PDF that CUPS takes as one job, so a queue's refusal reaches the user.
#include "ui/print/systemprinters.h"

#include "model/print/cupsqueue.h"
#include "ui/print/pagesetupdialog.h"

#include <QDir>
#include <QImage>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryFile>

namespace {
constexpr int PdfResolution = 1200;

QPageLayout upright(const CupsQueue::Media &media)
{
    return QPageLayout(QPageSize(media.sizeMm, QPageSize::Millimeter, QString(),
                                 QPageSize::FuzzyMatch),
                       QPageLayout::Portrait, media.marginsMm, QPageLayout::Millimeter);
}
} // namespace

std::optional<SystemPrinters::Sheet> SystemPrinters::describedSheet(const QString &name) const
{
    if (auto known = m_sheets.constFind(name); known != m_sheets.constEnd())
        return *known;
    const std::optional<CupsQueue::Description> description = CupsQueue(name).describe();
    if (!description || !description->defaultMedia)
        return std::nullopt;
    Sheet sheet;
    sheet.upright = upright(*description->defaultMedia);
    sheet.turn = description->landscapeTurn;
    for (const CupsQueue::Media &media : description->media)
        sheet.offered.append(upright(media));
    return *m_sheets.insert(name, sheet);
}

SystemPrinters::Sheet SystemPrinters::sheet(const QString &name) const
{
    if (std::optional<Sheet> described = describedSheet(name))
        return *described;
    // What the toolkit knows of a printer the server cannot describe now;
    // not kept, so the server is asked again next time.
    QPrinter probe(QPrinter::HighResolution);
    if (!name.isEmpty())
        probe.setPrinterName(name);
    probe.setPageOrientation(QPageLayout::Portrait);
    return Sheet{probe.pageLayout(), {}, PrintLayout::LandscapeTurn::CounterClockwise};
}

QPageLayout SystemPrinters::jobLayout() const
{
    const Sheet s = sheet(current());
    return QPageLayout(s.upright.pageSize(), m_orientation,
                       PrintLayout::pageMargins(m_orientation,
                                                s.upright.margins(QPageLayout::Millimeter), s.turn),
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
    // onto the sheet by CUPS, the way the driver says.
    QList<QPair<QByteArray, QByteArray>> options;
    options.append({"media", layout.pageSize().key().toUtf8()});
    if (layout.orientation() == QPageLayout::Landscape)
        options.append({"landscape", QByteArray()});
    return queue.submit(pdf.fileName(), QStringLiteral("♪ソモラ"), options);
}

Status SystemPrinters::showProperties(const QString &name, QWidget *parent)
{
    if (name.isEmpty())
        return {};
    // The page setup belongs to the printer the next job goes to; the dialog
    // makes the chosen printer current when it closes in any case.
    makeCurrent(name);
    const std::optional<Sheet> shown = describedSheet(name);
    if (!shown) {
        if (Status ready = CupsQueue(name).ready(); !ready)
            return ready;
        return Status::failure(
            QStringLiteral("プリンタ「%1」の用紙の設定を読み取れませんでした。").arg(name));
    }
    PageSetupDialog dialog(name, shown->offered, shown->upright, m_orientation, shown->turn, parent);
    if (dialog.exec() == QDialog::Accepted) {
        m_sheets[name].upright = dialog.sheet();
        setOrientation(dialog.orientation());
    }
    return {};
}
