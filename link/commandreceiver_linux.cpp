// Receiving command texts on a local socket named after the caption, each handled to its end before the sender hears back.
#include "link/commandreceiver.h"

#include "link/channeladdress.h"
#include "link/commandtext.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A sender has this long from connecting to the NUL that ends its text.
constexpr int ReadingTime = 2000;
// Written back once the handling is over; its value carries no meaning.
constexpr char Reply = 0x06;

bool fromThisUser(qintptr descriptor)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0
        && size == sizeof peer && peer.uid == ::getuid();
}

// Our own folder, closed to everybody else; a folder someone else made is not used.
Status prepareFolder(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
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

class LocalCommandReceiver final : public CommandReceiver
{
public:
    ~LocalCommandReceiver() override { stop(); }

    Status start(const QString &caption, WId, Handler handler) override
    {
        stop();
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
        // With the lock held, a socket at the path was left by a program that
        // ended without closing it; listen() would replace it in any case.
        QLocalServer::removeServer(path);
        auto server = std::make_unique<QLocalServer>();
        server->setSocketOptions(QLocalServer::UserAccessOption);
        if (!server->listen(path)) {
            ::close(lock);
            return Status::failure(QStringLiteral("命令文の受け口 %1 を開けません（%2）。")
                                       .arg(path, server->errorString()));
        }
        QObject::connect(server.get(), &QLocalServer::newConnection, server.get(),
                         [this, listening = server.get()] {
                             while (QLocalSocket *socket = listening->nextPendingConnection())
                                 take(socket);
                         });
        m_server = std::move(server);
        m_lock = lock;
        m_handler = std::make_shared<const Handler>(std::move(handler));
        return {};
    }

    void stop() override
    {
        // The socket goes before the lock, so that it is never a next
        // owner's socket that disappears. Texts still being read go with it.
        // The lock file itself stays: removed, it could leave two programs
        // each holding a lock on a file of that name.
        m_server.reset();
        if (m_lock >= 0) {
            ::close(m_lock);
            m_lock = -1;
        }
        m_handler.reset();
    }

private:
    void take(QLocalSocket *socket)
    {
        // The folder keeps others out only while nobody loosens it.
        if (!fromThisUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            return;
        }
        // Everything that reacts to the sender while its text comes in hangs
        // on this timer, and is cut off in one go when the text is complete.
        auto *reading = new QTimer(socket);
        reading->setSingleShot(true);
        const auto stopReading = [socket, reading] {
            reading->stop();
            QObject::disconnect(socket, nullptr, reading, nullptr);
        };
        const auto drop = [socket, stopReading] {
            stopReading();
            socket->abort();
            socket->deleteLater();
        };
        auto received = std::make_shared<QByteArray>();
        QObject::connect(reading, &QTimer::timeout, reading, drop);
        QObject::connect(socket, &QLocalSocket::disconnected, reading, drop);
        const auto readMore = [this, socket, received, stopReading, drop] {
            received->append(socket->read(CommandText::MaxBytes + 1 - received->size()));
            const qsizetype end = received->indexOf('\0');
            if (end < 0) {
                if (received->size() > CommandText::MaxBytes)
                    drop();
                return;
            }
            stopReading();
            handle(socket, QString::fromUtf8(received->left(end)));
        };
        QObject::connect(socket, &QLocalSocket::readyRead, reading, readMore);
        reading->start(ReadingTime);
    }

    void handle(QLocalSocket *socket, const QString &text)
    {
        // The handler may close the channel inside a question it asks; the
        // sender still waits for its answer, so its connection is kept apart.
        socket->setParent(nullptr);
        const std::shared_ptr<const Handler> handler = m_handler;
        if (const std::optional<CommandText::Key> key = CommandText::parse(text))
            (*handler)(*key);
        // A sender that gave up meanwhile has no one to hear the answer.
        if (socket->state() == QLocalSocket::ConnectedState) {
            socket->write(&Reply, 1);
            socket->flush();
            socket->disconnectFromServer();
        }
        socket->deleteLater();
    }

    std::unique_ptr<QLocalServer> m_server;
    int m_lock = -1;
    std::shared_ptr<const Handler> m_handler;
};

} // namespace

std::unique_ptr<CommandReceiver> CommandReceiver::create()
{
    return std::make_unique<LocalCommandReceiver>();
}
