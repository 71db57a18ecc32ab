// Sending one command text to the program listening under a caption and waiting until it has been handled.
#include "link/commandsender.h"

#include "link/channeladdress.h"
#include "link/commandtext.h"

#include <QDeadlineTimer>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A listener whose queue is full takes no one in for a moment; tried again this often.
constexpr int RetryPause = 10;

class Descriptor
{
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    void reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

// Only a folder of our own that nobody else may enter holds a socket we may
// trust: anyone who can write there could have put their own in its place.
bool folderIsOurs(const struct stat &info)
{
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 07777) == 0700;
}

bool listenerIsOurs(int fd)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer
        && peer.uid == ::getuid();
}

// Waits for the descriptor to become ready for `events` until the deadline;
// false when the time ran out.
bool waitFor(int fd, short events, const QDeadlineTimer &deadline)
{
    for (;;) {
        pollfd wanted{fd, events, 0};
        const int ready = ::poll(&wanted, 1, int(deadline.remainingTime()));
        if (ready > 0)
            return true;
        if (ready == 0)
            return false;
        if (errno != EINTR)
            return true;
    }
}

} // namespace

CommandSender::Result CommandSender::send(const QString &caption, const QString &text,
                                          std::chrono::milliseconds limit)
{
    // One limit for the whole exchange: a listener that accepts and then
    // never answers must not hold us longer than one that never accepts.
    const QDeadlineTimer deadline(limit);
    Descriptor socket(-1);
    // Every folder the program may listen in, in the order it prefers them.
    // Another user's folder at the shared name is a decoy and simply passed
    // over; a folder of ours that others may enter, or another user's where
    // only ours belongs, is not trusted, and said so if nobody answers elsewhere.
    bool refused = false;
    bool connected = false;
    const QString shared = ChannelAddress::runtimeFolder().isEmpty() ? ChannelAddress::sharedFolder()
                                                                     : QString();
    for (const QString &folder : ChannelAddress::folders()) {
        struct stat seen = {};
        if (::lstat(QFile::encodeName(folder).constData(), &seen) != 0)
            continue;
        if (folder == shared && seen.st_uid != ::getuid())
            continue;
        if (!folderIsOurs(seen)) {
            refused = true;
            continue;
        }
        const QByteArray path = QFile::encodeName(folder + u'/' + ChannelAddress::fileName(caption));
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.size() >= qsizetype(sizeof address.sun_path))
            continue;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        // A fresh socket for each place: one whose connection failed is not used again.
        socket.reset(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        if (socket.get() < 0)
            return Result::Failed;
        for (;;) {
            if (::connect(socket.get(), reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0) {
                connected = true;
                break;
            }
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN) {
                // Someone listens there but takes no one in yet.
                if (deadline.hasExpired())
                    return Result::TimedOut;
                ::poll(nullptr, 0, RetryPause);
                continue;
            }
            if (errno == EACCES || errno == EPERM)
                refused = true;
            break;
        }
        if (connected)
            break;
    }
    if (!connected)
        return refused ? Result::Refused : Result::NoWindow;
    if (!listenerIsOurs(socket.get()))
        return Result::Refused;

    QByteArray bytes = text.toUtf8();
    bytes.append('\0');
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t sent = ::send(socket.get(), bytes.constData() + written,
                                    size_t(bytes.size() - written), MSG_NOSIGNAL);
        if (sent > 0) {
            written += sent;
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && errno == EAGAIN) {
            if (!waitFor(socket.get(), POLLOUT, deadline))
                return Result::TimedOut;
            continue;
        }
        return Result::Failed;
    }
    // The handling may ask its user a question first.
    for (;;) {
        if (!waitFor(socket.get(), POLLIN, deadline))
            return Result::TimedOut;
        char reply = 0;
        const ssize_t got = ::recv(socket.get(), &reply, 1, 0);
        if (got == 1)
            return reply == CommandText::TooDeep ? Result::TooDeep : Result::Delivered;
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        return Result::Failed;
    }
}
