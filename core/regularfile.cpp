// A file found by its name, opened only when it is a plain file.
#include "core/regularfile.h"

#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

RegularFile::RegularFile(const QString &path)
{
#ifdef Q_OS_UNIX
    // Opening a FIFO for reading waits for a writer unless told not to, and
    // what is there is only known for certain once it is open: a check by
    // name first could be answered by one thing and the open by another.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        m_reason = qt_error_string(errno);
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        m_reason = notAFile();
        ::close(fd);
        return;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!m_file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered,
                     QFileDevice::AutoCloseHandle)) {
        m_reason = m_file.errorString();
        ::close(fd);
    }
#else
    // No FIFO is opened by a plain path here; a folder or a device is still
    // turned away before it is opened.
    if (QFileInfo::exists(path) && !QFileInfo(path).isFile()) {
        m_reason = notAFile();
        return;
    }
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        m_reason = m_file.errorString();
#endif
}

Expected<QByteArray> RegularFile::read(qint64 limit)
{
    if (!isOpen())
        return Expected<QByteArray>::failure(m_reason);
    QByteArray bytes = m_file.read(limit);
    if (bytes.isEmpty() && m_file.error() != QFileDevice::NoError)
        return Expected<QByteArray>::failure(m_file.errorString());
    return bytes;
}

bool RegularFile::exists(const QString &path)
{
    return QFileInfo(path).isFile();
}

QString RegularFile::notAFile()
{
    return QStringLiteral("通常のファイルではありません");
}
