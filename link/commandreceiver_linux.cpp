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
#include <algorithm>
#include <deque>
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
// Senders still writing their texts. One more closes the one that has
// waited longest among those still writing, so a flood of idle connections
// uses up neither descriptors nor memory, a sender arriving after the flood
// still gets through, and no text already written is lost.
constexpr int MaxUnfinished = 64;
// After the system ran out of descriptors, accepting is tried again this much later.
constexpr int AcceptPause = 100;
// How often the listener looks whether its folder and socket are still
// where and as senders look for them: a cleaner of temporary files, a hasty
// user or another user may have changed them.
constexpr int SocketCheck = 2000;

bool fromThisUser(int descriptor)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0
        && size == sizeof peer && peer.uid == ::getuid();
}

// Our own folder, closed to everybody else; a folder someone else made is
// not used. Something of ours in its place that is no folder (a link, a
// file) is cleared away first; only where nobody else can write, so never
// in the shared temporary folder, where the listener moves instead.
Status prepareFolder(const QString &path, bool clearOurs = false)
{
    const QByteArray native = QFile::encodeName(path);
    QDir().mkpath(QFileInfo(path).path());
    struct stat seen = {};
    if (clearOurs && ::lstat(native.constData(), &seen) == 0 && !S_ISDIR(seen.st_mode)
        && seen.st_uid == ::getuid())
        ::unlink(native.constData());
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
    enum class Reading { Waiting, Complete, Gone };

    explicit Connection(int descriptor)
        : fd(descriptor)
    {
    }
    ~Connection()
    {
        stopReading();
        ::close(fd);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Everything the sender has written so far.
    Reading readAvailable()
    {
        for (;;) {
            char buffer[CommandText::MaxBytes + 1];
            const qsizetype room = CommandText::MaxBytes + 1 - received.size();
            const ssize_t got = ::recv(fd, buffer, size_t(room), 0);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0 && errno == EAGAIN)
                return Reading::Waiting;
            if (got <= 0)
                return Reading::Gone;
            received.append(buffer, got);
            if (received.contains('\0'))
                return Reading::Complete;
            if (received.size() > CommandText::MaxBytes)
                return Reading::Gone;
        }
    }

    QString text() const { return QString::fromUtf8(received.left(received.indexOf('\0'))); }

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
    QSocketNotifier *readable = nullptr;
    QTimer *deadline = nullptr;
};

class LocalCommandReceiver final : public CommandReceiver
{
public:
    ~LocalCommandReceiver() override { stop(); }

    Status start(const QString &caption, WId, Handler handler) override
    {
        stop();
        raiseDescriptorLimit();
        const QString lockFolder = ChannelAddress::lockFolder();
        if (Status folder = prepareFolder(lockFolder, true); !folder)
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
        QString folder = ChannelAddress::folder();
        const bool shared = folder == ChannelAddress::sharedFolder();
        if (Status prepared = prepareFolder(folder, !shared); !prepared) {
            if (!shared) {
                ::close(lock);
                return prepared;
            }
            folder = ChannelAddress::privateFolder();
        }
        if (folder == ChannelAddress::privateFolder() && ChannelAddress::sharedTaken())
            tellMoved(QStringLiteral("%1 はほかのユーザーのものなので、命令文は %2 で受けます。")
                          .arg(ChannelAddress::sharedFolder(), folder));
        const QString path = folder + u'/' + ChannelAddress::fileName(caption);
        const int listening = listenAt(path);
        if (listening < 0) {
            const int error = errno;
            ::close(lock);
            return Status::failure(QStringLiteral("命令文の受け口 %1 を開けません（%2）。")
                                       .arg(path, QString::fromLocal8Bit(::strerror(error))));
        }
        m_caption = caption;
        m_path = path;
        m_lockPath = lockPath;
        m_lock = lock;
        m_handler = std::make_shared<const Handler>(std::move(handler));
        listenOn(listening);
        m_check = new QTimer(&m_owner);
        QObject::connect(m_check, &QTimer::timeout, m_check, [this] { keepAddress(); });
        m_check->start(SocketCheck);
        return {};
    }

    void stop() override
    {
        // The socket goes before the lock, so that it is never a next
        // owner's socket that disappears. Texts still being read, or read
        // but not yet handled, go with it; a text being handled keeps its
        // own connection till it is answered. The lock file itself stays:
        // removed, it could leave two programs each holding a lock on a file
        // of that name.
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
        m_complete.clear();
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
        if (m_acceptable) {
            m_acceptable->setEnabled(false);
            m_acceptable->deleteLater();
        }
        if (m_retry)
            m_retry->stop();
        if (m_listening >= 0)
            ::close(m_listening);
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

    QString folder() const { return QFileInfo(m_path).path(); }

    // Whether the folder is still ours alone; one loosened is closed again.
    bool folderStillOurs() const
    {
        struct stat info = {};
        if (::lstat(QFile::encodeName(folder()).constData(), &info) != 0 || !S_ISDIR(info.st_mode)
            || info.st_uid != ::getuid())
            return false;
        return (info.st_mode & 07777) == 0700 || prepareFolder(folder());
    }

    // The folder loosened, replaced, removed or taken, the socket removed,
    // the lock file removed: senders would find nobody, or a folder they
    // must not trust, though this program still holds the caption. The
    // folder is closed again or made afresh, and the socket made again; the
    // shared temporary folder, once gone or taken, gives way to the private
    // one for the rest of the run, as another user could take its name at
    // any moment. A lock file removed is taken again too, unless another
    // program got to it first, which then owns the caption.
    void keepAddress()
    {
        const bool folderOurs = folderStillOurs();
        if (!folderOurs && folder() == ChannelAddress::sharedFolder()) {
            moveToPrivateFolder();
            return;
        }
        if (!folderOurs && !prepareFolder(folder(), true))
            return;
        if (!keepLock())
            return;
        if (isOurSocket())
            return;
        const int listening = listenAt(m_path);
        if (listening >= 0)
            listenOn(listening);
    }

    // False when another program took the caption; this one then stops.
    bool keepLock()
    {
        struct stat held = {};
        struct stat named = {};
        const QByteArray lockPath = QFile::encodeName(m_lockPath);
        if (::fstat(m_lock, &held) == 0 && ::lstat(lockPath.constData(), &named) == 0
            && held.st_dev == named.st_dev && held.st_ino == named.st_ino)
            return true;
        if (!prepareFolder(QFileInfo(m_lockPath).path(), true))
            return true;
        const int lock = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (lock < 0)
            return true;
        if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
            ::close(lock);
            const QString caption = m_caption;
            stop();
            tellLost(QStringLiteral("「%1」あての命令文は、ほかのプログラムが受けるようになりました。"
                                    "そのプログラムが終われば、また受けます。")
                         .arg(caption));
            return false;
        }
        ::close(m_lock);
        m_lock = lock;
        return true;
    }

    void moveToPrivateFolder()
    {
        const QString from = folder();
        const QString to = ChannelAddress::privateFolder();
        if (!prepareFolder(to, true) || !keepLock())
            return;
        const QString path = to + u'/' + ChannelAddress::fileName(m_caption);
        const QString previous = m_path;
        m_path = path;
        const int listening = listenAt(path);
        if (listening < 0) {
            m_path = previous;
            return;
        }
        listenOn(listening);
        tellMoved(QStringLiteral("%1 がなくなったか、ほかのユーザーのものになったので、命令文は %2 で受けます。")
                      .arg(from, to));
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
            break;
        }
        handleComplete();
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

    // A sender that wrote its text before it was taken in, as senders queued
    // behind a busy program have, is read at once; the others wait their turn.
    void take(int fd)
    {
        // The folder keeps others out only while nobody loosens it.
        if (!fromThisUser(fd)) {
            ::close(fd);
            return;
        }
        auto connection = std::make_shared<Connection>(fd);
        switch (connection->readAvailable()) {
        case Connection::Reading::Complete: m_complete.push_back(connection); return;
        case Connection::Reading::Gone: return;
        case Connection::Reading::Waiting: break;
        }
        makeRoom();
        m_unfinished.push_back(connection);
        Connection *c = connection.get();
        c->readable = new QSocketNotifier(fd, QSocketNotifier::Read, &m_owner);
        c->deadline = new QTimer(&m_owner);
        c->deadline->setSingleShot(true);
        QObject::connect(c->deadline, &QTimer::timeout, c->deadline, [this, c] { drop(c); });
        QObject::connect(c->readable, &QSocketNotifier::activated, c->readable,
                         [this, c] { readMore(c); });
        c->deadline->start(ReadingTime);
    }

    // At the cap, the longest waiting of the senders that are still writing
    // goes; one whose text has come in meanwhile is moved on to be handled.
    void makeRoom()
    {
        while (int(m_unfinished.size()) >= MaxUnfinished) {
            const std::shared_ptr<Connection> oldest = m_unfinished.front();
            m_unfinished.pop_front();
            if (oldest->readAvailable() != Connection::Reading::Complete)
                return;
            oldest->stopReading();
            m_complete.push_back(oldest);
        }
    }

    void drop(Connection *c)
    {
        m_unfinished.remove_if([c](const std::shared_ptr<Connection> &u) { return u.get() == c; });
    }

    void readMore(Connection *c)
    {
        const auto it = std::find_if(m_unfinished.begin(), m_unfinished.end(),
                                     [c](const std::shared_ptr<Connection> &u) { return u.get() == c; });
        if (it == m_unfinished.end())
            return;
        switch (c->readAvailable()) {
        case Connection::Reading::Waiting: return;
        case Connection::Reading::Gone: m_unfinished.erase(it); return;
        case Connection::Reading::Complete: break;
        }
        c->stopReading();
        m_complete.push_back(*it);
        m_unfinished.erase(it);
        handleComplete();
    }

    // Complete texts in the order they came in. The handler may ask a
    // question, inside which the next texts are handled, each one level
    // deeper, up to the limit; beyond it a text is refused at once.
    void handleComplete()
    {
        while (!m_complete.empty()) {
            // The handler may close the channel inside a question it asks;
            // the sender still waits for its answer, so its connection is
            // kept here.
            const std::shared_ptr<Connection> connection = m_complete.front();
            m_complete.pop_front();
            char answer = CommandText::Handled;
            if (m_depth >= MaxNesting) {
                answer = CommandText::TooDeep;
            } else if (const std::optional<CommandText::Key> key = CommandText::parse(connection->text())) {
                const std::shared_ptr<const Handler> handler = m_handler;
                if (handler) {
                    ++m_depth;
                    (*handler)(*key);
                    --m_depth;
                }
            }
            // A sender that gave up meanwhile has no one to hear the answer.
            ::send(connection->fd, &answer, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
        }
    }

    // Parent of every notifier and timer, so that those let go of but not
    // yet deleted go with the receiver.
    QObject m_owner;
    QString m_caption;
    QString m_path;
    int m_listening = -1;
    int m_lock = -1;
    QString m_lockPath;
    dev_t m_socketDevice = 0;
    ino_t m_socketInode = 0;
    QSocketNotifier *m_acceptable = nullptr;
    QTimer *m_retry = nullptr;
    QTimer *m_check = nullptr;
    // Senders still writing, longest waiting first.
    std::list<std::shared_ptr<Connection>> m_unfinished;
    // Texts read whole and not yet handled, in the order they came in.
    std::deque<std::shared_ptr<Connection>> m_complete;
    // Texts being handled, each inside a question of the one before.
    int m_depth = 0;
    std::shared_ptr<const Handler> m_handler;
};

} // namespace

std::unique_ptr<CommandReceiver> CommandReceiver::create()
{
    return std::make_unique<LocalCommandReceiver>();
}
