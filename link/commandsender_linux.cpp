// Sending one command text to the program listening under a caption and waiting until it has been handled.
#include "link/commandsender.h"

#include "link/channeladdress.h"

#include <QDeadlineTimer>
#include <QLocalSocket>

CommandSender::Result CommandSender::send(const QString &caption, const QString &text,
                                          std::chrono::milliseconds limit)
{
    // One limit for the whole exchange: a listener that accepts and then
    // never answers must not hold us longer than one that never accepts.
    const QDeadlineTimer deadline(limit);
    QLocalSocket socket;
    socket.connectToServer(ChannelAddress::socketPath(caption));
    // Still connecting at the limit: someone listens there but takes no one in.
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return socket.state() == QLocalSocket::ConnectingState ? Result::TimedOut
                                                               : Result::NoWindow;
    QByteArray bytes = text.toUtf8();
    bytes.append('\0');
    socket.write(bytes);
    // The handling may ask its user a question first.
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(int(deadline.remainingTime())))
            return socket.state() == QLocalSocket::ConnectedState && deadline.hasExpired()
                       ? Result::TimedOut
                       : Result::Failed;
    }
    return Result::Delivered;
}
