// A file found by its name, opened only when it is a plain file, so a FIFO or a device put in its place never stalls the program.
#pragma once

#include "core/result.h"

#include <QByteArray>
#include <QFile>
#include <QString>

class RegularFile
{
public:
    // Opens the file for reading when a regular file is there, links
    // followed. Whatever lies there, this returns at once: anything else (a
    // FIFO, a device, a socket, a folder) is left unopened, as if absent.
    explicit RegularFile(const QString &path);

    bool isOpen() const { return m_file.isOpen(); }
    // Why the file is not open.
    const QString &reason() const { return m_reason; }
    qint64 size() const { return m_file.size(); }
    // Up to `limit` bytes from where the last read stopped.
    Expected<QByteArray> read(qint64 limit);

    // Whether a regular file is there; looks without opening.
    static bool exists(const QString &path);

    // Said of whatever lies at the path when it is no regular file.
    static QString notAFile();

private:
    QFile m_file;
    QString m_reason;
};
