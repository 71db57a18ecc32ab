// The file that remembers the printer last chosen from the print dialog's list.
#include "model/print/printerfile.h"

#include "core/regularfile.h"
#include "core/savereason.h"

#include <QSaveFile>

namespace {

// The file is read by the other programs of the series too: the system's
// code page on Windows, UTF-8 elsewhere.
QByteArray encoded(const QString &text)
{
#ifdef Q_OS_WIN
    return text.toLocal8Bit();
#else
    return text.toUtf8();
#endif
}

QString decoded(const QByteArray &bytes)
{
#ifdef Q_OS_WIN
    return QString::fromLocal8Bit(bytes);
#else
    return QString::fromUtf8(bytes);
#endif
}

} // namespace

PrinterFile::PrinterFile(QString path)
    : m_path(std::move(path))
{
}

QString PrinterFile::pathIn(const QString &sharedFolder, const QString &executableBaseName)
{
    return sharedFolder + QStringLiteral("/tkprt") + executableBaseName;
}

std::optional<QString> PrinterFile::read() const
{
    RegularFile file(m_path);
    // A printer name is short; a longer first line is no file of ours.
    const Expected<QByteArray> start = file.read(4095);
    if (!start || start->isEmpty())
        return std::nullopt;
    const qsizetype end = start->indexOf('\n');
    QString text = decoded(end < 0 ? *start : start->left(end));
    while (text.endsWith(u'\r'))
        text.chop(1);
    return firstField(text);
}

Status PrinterFile::write(const QString &printerName) const
{
    QSaveFile file(m_path);
    QByteArray bytes = encoded(printerName);
    for (int i = 0; i < 5; ++i)
        bytes += "\r\n";
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return Status::failure(SaveReason::describe(m_path, bytes.size(), file.errorString()));
    return {};
}

QString PrinterFile::firstField(const QString &line)
{
    qsizetype start = 0;
    while (start < line.size() && (line[start] == u' ' || line[start] == u'\t'))
        ++start;
    if (start < line.size() && line[start] == u'"') {
        const qsizetype close = line.indexOf(u'"', start + 1);
        return line.mid(start + 1, close < 0 ? -1 : close - start - 1);
    }
    const qsizetype comma = line.indexOf(u',', start);
    return line.mid(start, comma < 0 ? -1 : comma - start);
}
