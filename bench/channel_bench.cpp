// One command text's round trip (connect, send, the main window moving its cursor, reply) against a bare local-socket exchange of the same bytes, in the same run.
#include "bench/benchtable.h"
#include "editor/mapeditor.h"
#include "link/commandsender.h"
#include "model/map/mapdocument.h"
#include "windowfixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Rounds = 2000;
constexpr int WarmUp = 50;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The same exchange as the channel's without the channel: the bytes and the
// NUL in, one byte back, closed.
void serveEcho(QLocalServer &server)
{
    QObject::connect(&server, &QLocalServer::newConnection, &server, [&server] {
        while (QLocalSocket *socket = server.nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket] {
                if (!socket->readAll().contains('\0'))
                    return;
                socket->write("\x06", 1);
                socket->flush();
                socket->disconnectFromServer();
                socket->deleteLater();
            });
        }
    });
}

bool echoRoundTrip(const QString &path, const QByteArray &text)
{
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(5000))
        return false;
    socket.write(text + '\0');
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(5000))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A channel folder of this run's own: a program the user is running keeps its address.
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QApplication app(argc, argv);

    WindowFixture window;
    if (!window.show()) {
        std::fprintf(stderr, "channel_bench: the main window did not come up\n");
        return 1;
    }
    int moves = 0;
    QObject::connect(&window.editor().document(), &MapDocument::cursorMoved, [&moves] { ++moves; });

    QLocalServer echo;
    const QString echoPath = runtime.path() + QStringLiteral("/echo.sock");
    if (!echo.listen(echoPath)) {
        std::fprintf(stderr, "channel_bench: %s\n", qPrintable(echo.errorString()));
        return 1;
    }
    serveEcho(echo);

    // The senders are another thread, as they are other programs: this one
    // only serves, on its event loop.
    std::vector<double> channel;
    std::vector<double> bare;
    int failures = 0;
    std::unique_ptr<QThread> senders(QThread::create([&] {
        QElapsedTimer timer;
        for (int i = 0; i < WarmUp + Rounds; ++i) {
            // Right, then back left: the cursor really moves every time.
            const QString text = i % 2 == 0 ? QStringLiteral("39_0") : QStringLiteral("37_0");
            timer.start();
            if (CommandSender::send(MapEditor::caption(), text) != CommandSender::Result::Delivered)
                ++failures;
            const double sent = timer.nsecsElapsed() / 1000.0;
            timer.start();
            if (!echoRoundTrip(echoPath, text.toUtf8()))
                ++failures;
            const double echoed = timer.nsecsElapsed() / 1000.0;
            if (i >= WarmUp) {
                channel.push_back(sent);
                bare.push_back(echoed);
            }
        }
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }));
    senders->start();
    app.exec();
    senders->wait();

    if (failures > 0 || moves != WarmUp + Rounds) {
        std::fprintf(stderr, "channel_bench: %d failed exchanges, %d cursor moves of %d\n", failures,
                     moves, WarmUp + Rounds);
        return 1;
    }
    const double text = median(channel);
    const double echoed = median(bare);
    std::printf("command text round trip (connect, send, cursor move, reply): median %.1f us\n", text);
    std::printf("bare local-socket exchange of the same bytes:                median %.1f us\n", echoed);
    BenchTable::row(QStringLiteral("command text round trip"), text,
                    QStringLiteral("bare local-socket exchange"), echoed, QStringLiteral("us"), 2.0);
    BenchTable::row(QStringLiteral("command text round trip"), text, QStringLiteral("limit"), 1000,
                    QStringLiteral("us"), 1.0);
    std::printf("ratio text / bare: %.2f (goal <= 2.00); text under 1 ms: %s\n", text / echoed,
                text < 1000 ? "yes" : "no");
    return 0;
}
