// Where a running program listens for command texts: a socket named after its window's caption, in a folder only its user can enter.
#include "link/channeladdress.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

QString ChannelAddress::runtimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return runtime.isEmpty() ? QString() : runtime + QStringLiteral("/somora");
}

QString ChannelAddress::sharedFolder()
{
    return QDir::tempPath() + QStringLiteral("/somora-") + QString::number(::getuid());
}

QString ChannelAddress::privateFolder()
{
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (cache.isEmpty())
        cache = QDir::homePath() + QStringLiteral("/.cache");
    return cache + QStringLiteral("/somora-channel");
}

QStringList ChannelAddress::folders()
{
    if (const QString runtime = runtimeFolder(); !runtime.isEmpty())
        return {runtime};
    return {sharedFolder(), privateFolder()};
}

bool ChannelAddress::sharedTaken()
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(sharedFolder()).constData(), &info) == 0
           && (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid());
}

QString ChannelAddress::folder()
{
    if (const QString runtime = runtimeFolder(); !runtime.isEmpty())
        return runtime;
    // Anyone may make that name first in the shared temporary folder; taken
    // by someone else, it gives way to a place under our own home.
    return sharedTaken() ? privateFolder() : sharedFolder();
}

QString ChannelAddress::socketPath(const QString &caption)
{
    return folder() + u'/' + fileName(caption);
}

QString ChannelAddress::fileName(const QString &caption)
{
    return stem(caption) + QStringLiteral(".sock");
}

QString ChannelAddress::lockFolder()
{
    const QString runtime = runtimeFolder();
    return runtime.isEmpty() ? privateFolder() : runtime;
}

QString ChannelAddress::lockPath(const QString &caption)
{
    return lockFolder() + u'/' + stem(caption) + QStringLiteral(".lock");
}

QString ChannelAddress::stem(const QString &caption)
{
    // A hash keeps any caption within the length a socket path may have.
    const QByteArray digest =
        QCryptographicHash::hash(caption.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QString::fromLatin1(digest.left(32));
}
