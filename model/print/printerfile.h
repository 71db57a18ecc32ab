// The file in the shared folder that remembers the printer last chosen from the print dialog's list.
#pragma once

#include "core/result.h"

#include <QString>
#include <optional>

class PrinterFile
{
public:
    explicit PrinterFile(QString path);
    // "tkprt" and the executable's base name, in the shared folder.
    static QString pathIn(const QString &sharedFolder, const QString &executableBaseName);

    const QString &path() const { return m_path; }

    // The first field of the first line; nothing when the file is missing,
    // unreadable or empty.
    std::optional<QString> read() const;
    // Replaces the file with the name and five line ends.
    Status write(const QString &printerName) const;

    // The first comma-delimited field of a line: leading blanks skipped; a
    // field that opens with a double quote runs to the next one, unquoted.
    static QString firstField(const QString &line);

private:
    QString m_path;
};
