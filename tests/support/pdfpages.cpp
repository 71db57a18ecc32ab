// The PDFs a printer queue writes, waited for and read back with the poppler tools.
#include "pdfpages.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

constexpr int PollMs = 100;
constexpr int ToolTimeoutMs = 30000;
constexpr double MmPerInch = 25.4;
constexpr double MmPerPoint = MmPerInch / 72.0;

// The tool's standard output, or nothing when it fails.
std::optional<QByteArray> runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(ToolTimeoutMs) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

std::optional<QByteArray> pdfInfo(const QString &pdf, int page = 0)
{
    QStringList arguments;
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
                  << QString::number(page);
    return runTool(QStringLiteral("pdfinfo"), arguments << pdf);
}

int imageDpi(const QImage &image)
{
    return qRound(image.dotsPerMeterX() * MmPerInch / 1000.0);
}

} // namespace

PdfPages::PdfPages(QString folder)
    : m_folder(std::move(folder))
{
    const QStringList present = pdfFiles();
    m_seen = QSet<QString>(present.begin(), present.end());
}

QString PdfPages::waitForNew(int timeoutMs)
{
    // The writer fills the file in place: it is whole once its size holds
    // still between two looks and it reads as a PDF.
    QHash<QString, qint64> lastSize;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        for (const QString &path : pdfFiles()) {
            if (m_seen.contains(path))
                continue;
            const qint64 size = QFileInfo(path).size();
            const auto previous = lastSize.constFind(path);
            if (previous != lastSize.constEnd() && *previous == size && isWhole(path)) {
                m_seen.insert(path);
                return path;
            }
            lastSize.insert(path, size);
        }
        if (clock.elapsed() > timeoutMs)
            return {};
        QTest::qWait(PollMs);
    }
}

int PdfPages::pageCount(const QString &pdf)
{
    const auto info = pdfInfo(pdf);
    if (!info)
        return -1;
    const auto match = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)\\s*$"),
                                          QRegularExpression::MultilineOption)
                           .match(QString::fromUtf8(*info));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QSizeF PdfPages::pageSizeMm(const QString &pdf, int page)
{
    const auto info = pdfInfo(pdf, page);
    if (!info)
        return {};
    const QString text = QString::fromUtf8(*info);
    const QString prefix = QStringLiteral("^Page\\s+%1 ").arg(page);
    const auto size = QRegularExpression(prefix + QStringLiteral("size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                                         QRegularExpression::MultilineOption)
                          .match(text);
    const auto rotation = QRegularExpression(prefix + QStringLiteral("rot:\\s+(\\d+)"),
                                             QRegularExpression::MultilineOption)
                              .match(text);
    if (!size.hasMatch())
        return {};
    const QSizeF mm(size.captured(1).toDouble() * MmPerPoint,
                    size.captured(2).toDouble() * MmPerPoint);
    const bool quarterTurn = rotation.hasMatch() && rotation.captured(1).toInt() % 180 == 90;
    return quarterTurn ? mm.transposed() : mm;
}

QImage PdfPages::render(const QString &pdf, int page, int dpi)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return {};
    const QString base = dir.filePath(QStringLiteral("page"));
    const QStringList arguments{QStringLiteral("-r"),  QString::number(dpi),
                                QStringLiteral("-png"), QStringLiteral("-f"),
                                QString::number(page), QStringLiteral("-l"),
                                QString::number(page), QStringLiteral("-singlefile"),
                                pdf,                   base};
    if (!runTool(QStringLiteral("pdftoppm"), arguments))
        return {};
    QImage image(base + QStringLiteral(".png"));
    if (image.isNull())
        return {};
    image = image.convertToFormat(QImage::Format_RGB32);
    const int dotsPerMeter = qRound(dpi * 1000.0 / MmPerInch);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

QRectF PdfPages::inkMm(const QImage &page, int threshold)
{
    const QImage rgb = page.convertToFormat(QImage::Format_RGB32);
    int left = rgb.width(), top = rgb.height(), right = -1, bottom = -1;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb p = line[x];
            if (qRed(p) < threshold || qGreen(p) < threshold || qBlue(p) < threshold) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0)
        return {};
    const double mmPerPixel = MmPerInch / imageDpi(page);
    return QRectF(left * mmPerPixel, top * mmPerPixel, (right - left + 1) * mmPerPixel,
                  (bottom - top + 1) * mmPerPixel);
}

QStringList PdfPages::pdfFiles() const
{
    QStringList paths;
    const QFileInfoList files = QDir(m_folder).entryInfoList({QStringLiteral("*.pdf")},
                                                             QDir::Files, QDir::Time | QDir::Reversed);
    for (const QFileInfo &file : files)
        paths << file.absoluteFilePath();
    return paths;
}

bool PdfPages::isWhole(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return false;
    file.seek(std::max<qint64>(0, file.size() - 32));
    return file.readAll().contains("%%EOF") && pageCount(path) > 0;
}
