// Where a running program listens for command texts: a socket named after its window's caption, in a folder only its user can enter.
#include "link/channeladdress.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

QString ChannelAddress::folder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return runtime + QStringLiteral("/somora");
    const QString shared = QDir::tempPath() + QStringLiteral("/somora-") + QString::number(::getuid());
    // Anyone may make that name first in the shared temporary folder; taken
    // by someone else, it gives way to a place under our own home.
    struct stat info = {};
    if (::lstat(QFile::encodeName(shared).constData(), &info) == 0
        && (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid())) {
        QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
        if (cache.isEmpty())
            cache = QDir::homePath() + QStringLiteral("/.cache");
        return cache + QStringLiteral("/somora-channel");
    }
    return shared;
}

QString ChannelAddress::socketPath(const QString &caption)
{
    return folder() + u'/' + fileName(caption);
}

QString ChannelAddress::fileName(const QString &caption)
{
    return stem(caption) + QStringLiteral(".sock");
}

QString ChannelAddress::lockPath(const QString &caption)
{
    return folder() + u'/' + stem(caption) + QStringLiteral(".lock");
}

QString ChannelAddress::stem(const QString &caption)
{
    // A hash keeps any caption within the length a socket path may have.
    const QByteArray digest =
        QCryptographicHash::hash(caption.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QString::fromLatin1(digest.left(32));
}
