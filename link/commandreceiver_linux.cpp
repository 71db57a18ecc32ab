// Receiving command texts on a local socket named after the caption, each handled to its end before the sender hears back.
#include "link/commandreceiver.h"

#include "link/channeladdress.h"
#include "link/commandtext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <list>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A sender has this long from connecting to the NUL that ends its text.
constexpr int ReadingTime = 2000;
// Written back once the handling is over; its value carries no meaning.
constexpr char Reply = 0x06;
// Senders still writing their texts. One more closes the one that has
// waited longest, so a flood of idle connections uses up neither descriptors
// nor memory, and a sender arriving after the flood still gets through.
constexpr int MaxUnfinished = 64;
// After the system ran out of descriptors, accepting is tried again this much later.
constexpr int AcceptPause = 100;
// How often the listener looks whether its socket is still where senders
// look for it: a cleaner of temporary files or a hasty user may remove it.
constexpr int SocketCheck = 2000;

bool fromThisUser(int descriptor)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0
        && size == sizeof peer && peer.uid == ::getuid();
}

// Our own folder, closed to everybody else; a folder someone else made is not used.
Status prepareFolder(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    QDir().mkpath(QFileInfo(path).path());
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return Status::failure(QStringLiteral("命令文の受け口のフォルダ %1 を作れません。").arg(path));
    const int folder = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return Status::failure(QStringLiteral("命令文の受け口のフォルダ %1 を開けません。").arg(path));
    struct stat info = {};
    Status status;
    if (::fstat(folder, &info) != 0 || info.st_uid != ::getuid())
        status = Status::failure(
            QStringLiteral("命令文の受け口のフォルダ %1 はほかのユーザーのものなので使いません。").arg(path));
    // Opened up by hand or by a careless tool: only its owner belongs in it.
    else if ((info.st_mode & 07777) != 0700 && ::fchmod(folder, 0700) != 0)
        status = Status::failure(
            QStringLiteral("命令文の受け口のフォルダ %1 をほかのユーザーから閉ざせません。").arg(path));
    ::close(folder);
    return status;
}

// Every descriptor the system allows this process: a flood of connections
// then meets the cap on unfinished senders long before the system's limit.
void raiseDescriptorLimit()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

// One sender's connection: its text read with a deadline, then the answer.
// Its notifier and timer may be the very ones whose signal is running when
// the connection ends, so they are let go of later, never deleted here.
struct Connection
{
    Connection(int descriptor, QObject *owner)
        : fd(descriptor)
        , readable(new QSocketNotifier(descriptor, QSocketNotifier::Read, owner))
        , deadline(new QTimer(owner))
    {
        deadline->setSingleShot(true);
    }
    ~Connection()
    {
        stopReading();
        ::close(fd);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    void stopReading()
    {
        if (readable) {
            readable->setEnabled(false);
            readable->deleteLater();
            readable = nullptr;
        }
        if (deadline) {
            deadline->stop();
            deadline->deleteLater();
            deadline = nullptr;
        }
    }

    int fd;
    QByteArray received;
    QSocketNotifier *readable;
    QTimer *deadline;
};

class LocalCommandReceiver final : public CommandReceiver
{
public:
    ~LocalCommandReceiver() override { stop(); }

    Status start(const QString &caption, WId, Handler handler) override
    {
        stop();
        raiseDescriptorLimit();
        if (Status folder = prepareFolder(ChannelAddress::folder()); !folder)
            return folder;
        const QString lockPath = ChannelAddress::lockPath(caption);
        const int lock = ::open(QFile::encodeName(lockPath).constData(),
                                O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (lock < 0)
            return Status::failure(QStringLiteral("%1 を開けません。").arg(lockPath));
        // The kernel lets go of this lock when its holder ends, crashed or
        // not, so there is no guessing from process numbers who still runs.
        if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
            ::close(lock);
            return Status::failure(
                QStringLiteral("「%1」あての命令文は、すでにほかのプログラムが受けています。").arg(caption));
        }
        const QString path = ChannelAddress::socketPath(caption);
        const int listening = listenAt(path);
        if (listening < 0) {
            const int error = errno;
            ::close(lock);
            return Status::failure(QStringLiteral("命令文の受け口 %1 を開けません（%2）。")
                                       .arg(path, QString::fromLocal8Bit(::strerror(error))));
        }
        m_path = path;
        m_lockPath = lockPath;
        m_lock = lock;
        m_handler = std::make_shared<const Handler>(std::move(handler));
        listenOn(listening);
        m_check = new QTimer(&m_owner);
        QObject::connect(m_check, &QTimer::timeout, m_check, [this] { keepSocket(); });
        m_check->start(SocketCheck);
        return {};
    }

    void stop() override
    {
        // The socket goes before the lock, so that it is never a next
        // owner's socket that disappears. Texts still being read go with it;
        // a text being handled keeps its own connection till it is answered.
        // The lock file itself stays: removed, it could leave two programs
        // each holding a lock on a file of that name.
        if (m_acceptable) {
            m_acceptable->setEnabled(false);
            m_acceptable->deleteLater();
            m_acceptable = nullptr;
        }
        if (m_retry) {
            m_retry->stop();
            m_retry->deleteLater();
            m_retry = nullptr;
        }
        if (m_check) {
            m_check->stop();
            m_check->deleteLater();
            m_check = nullptr;
        }
        m_unfinished.clear();
        if (m_listening >= 0) {
            ::close(m_listening);
            m_listening = -1;
            // Only the socket this listener made: one put in its place is not ours to remove.
            if (isOurSocket())
                ::unlink(QFile::encodeName(m_path).constData());
        }
        if (m_lock >= 0) {
            ::close(m_lock);
            m_lock = -1;
        }
        m_handler.reset();
    }

private:
    // A socket at the path that nobody holds the lock for was left by a
    // program that ended without closing it.
    static int listenAt(const QString &path)
    {
        const QByteArray native = QFile::encodeName(path);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (native.size() >= qsizetype(sizeof address.sun_path)) {
            errno = ENAMETOOLONG;
            return -1;
        }
        std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return -1;
        ::unlink(native.constData());
        if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
            || ::chmod(native.constData(), 0600) != 0 || ::listen(fd, SOMAXCONN) != 0) {
            const int error = errno;
            ::close(fd);
            errno = error;
            return -1;
        }
        return fd;
    }

    void listenOn(int listening)
    {
        m_listening = listening;
        struct stat info = {};
        ::lstat(QFile::encodeName(m_path).constData(), &info);
        m_socketDevice = info.st_dev;
        m_socketInode = info.st_ino;
        m_acceptable = new QSocketNotifier(m_listening, QSocketNotifier::Read, &m_owner);
        QObject::connect(m_acceptable, &QSocketNotifier::activated, m_acceptable,
                         [this] { acceptWaiting(); });
    }

    bool isOurSocket() const
    {
        struct stat info = {};
        return ::lstat(QFile::encodeName(m_path).constData(), &info) == 0 && S_ISSOCK(info.st_mode)
               && info.st_dev == m_socketDevice && info.st_ino == m_socketInode;
    }

    // Removed, or its folder with it: senders would find nobody, though this
    // program still holds the caption. The lock keeps the name ours, so the
    // socket is simply made again; a lock file removed with the folder is
    // taken again too, unless another program got to it first, which then
    // owns the caption.
    void keepSocket()
    {
        if (isOurSocket())
            return;
        // Where this listener was found, even if the address rule would now
        // pick another folder.
        if (!prepareFolder(QFileInfo(m_path).path()))
            return;
        const QString &lockPath = m_lockPath;
        struct stat held = {};
        struct stat named = {};
        if (::fstat(m_lock, &held) != 0 || ::lstat(QFile::encodeName(lockPath).constData(), &named) != 0
            || held.st_dev != named.st_dev || held.st_ino != named.st_ino) {
            const int lock = ::open(QFile::encodeName(lockPath).constData(),
                                    O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (lock < 0)
                return;
            if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
                ::close(lock);
                stop();
                return;
            }
            ::close(m_lock);
            m_lock = lock;
        }
        const int listening = listenAt(m_path);
        if (listening < 0)
            return;
        m_acceptable->setEnabled(false);
        m_acceptable->deleteLater();
        if (m_retry)
            m_retry->stop();
        ::close(m_listening);
        listenOn(listening);
    }

    void acceptWaiting()
    {
        for (;;) {
            const int fd = ::accept4(m_listening, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd >= 0) {
                take(fd);
                continue;
            }
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
                pauseAccepting();
            return;
        }
    }

    // Out of descriptors: the waiting connection stays queued, and the
    // listener keeps its socket; it looks again once some have been freed.
    void pauseAccepting()
    {
        m_acceptable->setEnabled(false);
        if (!m_retry) {
            m_retry = new QTimer(&m_owner);
            m_retry->setSingleShot(true);
            QObject::connect(m_retry, &QTimer::timeout, m_retry, [this] {
                m_acceptable->setEnabled(true);
                acceptWaiting();
            });
        }
        m_retry->start(AcceptPause);
    }

    void take(int fd)
    {
        // The folder keeps others out only while nobody loosens it.
        if (!fromThisUser(fd)) {
            ::close(fd);
            return;
        }
        if (int(m_unfinished.size()) >= MaxUnfinished)
            m_unfinished.pop_front();
        m_unfinished.push_back(std::make_shared<Connection>(fd, &m_owner));
        Connection *c = m_unfinished.back().get();
        QObject::connect(c->deadline, &QTimer::timeout, c->deadline, [this, c] { drop(c); });
        QObject::connect(c->readable, &QSocketNotifier::activated, c->readable,
                         [this, c] { readMore(c); });
        c->deadline->start(ReadingTime);
    }

    void drop(Connection *c)
    {
        m_unfinished.remove_if([c](const std::shared_ptr<Connection> &u) { return u.get() == c; });
    }

    void readMore(Connection *c)
    {
        char buffer[CommandText::MaxBytes + 1];
        const qsizetype room = CommandText::MaxBytes + 1 - c->received.size();
        const ssize_t got = ::recv(c->fd, buffer, size_t(room), 0);
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        if (got <= 0) {
            drop(c);
            return;
        }
        c->received.append(buffer, got);
        const qsizetype end = c->received.indexOf('\0');
        if (end < 0) {
            if (c->received.size() > CommandText::MaxBytes)
                drop(c);
            return;
        }
        handle(c, QString::fromUtf8(c->received.left(end)));
    }

    void handle(Connection *c, const QString &text)
    {
        // The handler may close the channel inside a question it asks; the
        // sender still waits for its answer, so its connection is kept apart.
        std::shared_ptr<Connection> connection;
        for (auto it = m_unfinished.begin(); it != m_unfinished.end(); ++it) {
            if (it->get() == c) {
                connection = *it;
                m_unfinished.erase(it);
                break;
            }
        }
        if (!connection)
            return;
        connection->stopReading();
        const std::shared_ptr<const Handler> handler = m_handler;
        if (const std::optional<CommandText::Key> key = CommandText::parse(text))
            (*handler)(*key);
        // A sender that gave up meanwhile has no one to hear the answer.
        ::send(connection->fd, &Reply, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    }

    // Parent of every notifier and timer, so that those let go of but not
    // yet deleted go with the receiver.
    QObject m_owner;
    QString m_path;
    int m_listening = -1;
    int m_lock = -1;
    QString m_lockPath;
    dev_t m_socketDevice = 0;
    ino_t m_socketInode = 0;
    QSocketNotifier *m_acceptable = nullptr;
    QTimer *m_retry = nullptr;
    QTimer *m_check = nullptr;
    std::list<std::shared_ptr<Connection>> m_unfinished;
    std::shared_ptr<const Handler> m_handler;
};

} // namespace

std::unique_ptr<CommandReceiver> CommandReceiver::create()
{
    return std::make_unique<LocalCommandReceiver>();
}
