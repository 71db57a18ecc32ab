// Sending one command text to the program listening under a caption and waiting until it has been handled.
#include "link/commandsender.h"

#include "link/channeladdress.h"

#include <QLocalSocket>

namespace {

// A running program accepts at once, even while it waits for its user.
constexpr int ConnectTime = 5000;

} // namespace

CommandSender::Result CommandSender::send(const QString &caption, const QString &text)
{
    QLocalSocket socket;
    socket.connectToServer(ChannelAddress::socketPath(caption));
    if (!socket.waitForConnected(ConnectTime))
        return Result::NoWindow;
    QByteArray bytes = text.toUtf8();
    bytes.append('\0');
    socket.write(bytes);
    // No time limit: the handling may ask its user a question first.
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(-1))
            return Result::Failed;
    }
    return Result::Delivered;
}
