// The PDFs a printer queue writes, waited for and read back with the poppler tools.
#pragma once

#include <QImage>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QStringList>

class PdfPages
{
public:
    // Notes the PDFs the folder holds already: only later ones count as new.
    explicit PdfPages(QString folder);

    // The next PDF to land in the folder, once it is whole; empty when none
    // does within the time. A file handed out once is not handed out again.
    QString waitForNew(int timeoutMs = 15000);

    // -1 when the file cannot be read.
    static int pageCount(const QString &pdf);
    // As the page is shown, its rotation applied; invalid when the file
    // cannot be read. Pages count from 1.
    static QSizeF pageSizeMm(const QString &pdf, int page);
    // The page as the viewer shows it, white where nothing is drawn; the
    // image carries its resolution. Null when the file cannot be rendered.
    static QImage render(const QString &pdf, int page, int dpi);
    // The box around every pixel with a channel below `threshold`, in
    // millimetres from the page's top-left corner, at the resolution the
    // image carries; null when the page is blank.
    static QRectF inkMm(const QImage &page, int threshold = 245);

private:
    QStringList pdfFiles() const;
    static bool isWhole(const QString &path);

    QString m_folder;
    QSet<QString> m_seen;
};
