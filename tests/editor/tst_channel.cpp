// The command channel on Linux: the address, the bytes on the wire, who may speak, one owner per caption, slow and silent peers, nesting, the editor acting on texts, and the program handing back at close however it is ended.
#include "editor/mapeditor.h"
#include "core/folders.h"
#include "core/systemfolders.h"
#include "link/companionlink.h"
#include "link/channeladdress.h"
#include "link/commandreceiver.h"
#include "link/commandsender.h"
#include "backgroundsend.h"
#include "sanitizedbuild.h"
#include "model/map/mapdocument.h"
#include "editorfixture.h"
#include "reachablecopy.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <vector>

#include <csignal>
#include <cstring>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString Caption = QStringLiteral("♪ソモラ[Tovaki♪ラピコ]");
const QString OtherCaption = QStringLiteral("♪テスト[channel]");
const QString Program = QStringLiteral(SOMORA_PROGRAM_FOLDER "/somora");
const QString SendTool = QStringLiteral(SOMORA_PROGRAM_FOLDER "/somora-send");
constexpr int Reply = 0x06;

struct ToolRun
{
    int exitCode = -1;
    QString errors;
};

// A command line run to its end while this process keeps serving.
ToolRun run(const QStringList &command)
{
    QProcess process;
    QSignalSpy finished(&process, &QProcess::finished);
    process.start(command.first(), command.mid(1));
    if (!finished.wait(20000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

ToolRun send(const QStringList &arguments)
{
    return run(QStringList{SendTool} + arguments);
}

// The program itself, on this test's throwaway folders.
void startProgram(QProcess &program, const QStringList &arguments = {})
{
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(Program, arguments);
}

// Where the program started from the build folder hands its map back.
QString programSharedFolder()
{
    const std::unique_ptr<SystemFolders> system = SystemFolders::create();
    Folders folders(*system, QFileInfo(Program).canonicalPath());
    return folders.resolveSharedFolder();
}

// The channel's folder as a receiver leaves it, for listeners made here:
// senders trust no other.
bool makeChannelFolder()
{
    const QString folder = ChannelAddress::folder();
    return QDir().mkpath(folder) && ::chmod(QFile::encodeName(folder).constData(), 0700) == 0;
}

// Takes the image companion's connections in and never answers, as a
// companion that hangs.
struct SilentCompanion
{
    QLocalServer server;
    bool listen()
    {
        return makeChannelFolder()
               && server.listen(ChannelAddress::socketPath(CompanionLink::imageCompanionCaption()));
    }
};

// Raw bytes, for what the sending tool would never send.
QByteArray exchange(const QString &caption, const QByteArray &payload, bool *closed)
{
    QLocalSocket socket;
    socket.connectToServer(ChannelAddress::socketPath(caption));
    if (!socket.waitForConnected(1000))
        return "not connected";
    socket.write(payload);
    socket.flush();
    *closed = QTest::qWaitFor([&] { return socket.state() == QLocalSocket::UnconnectedState; }, 5000);
    return socket.readAll();
}

// An editor listening for texts as the program's does once its window is up;
// no window is needed where the handle carries no caption.
struct ListeningEditor : EditorFixture
{
    explicit ListeningEditor(const QString &commandLine = QString())
        : EditorFixture(QStringLiteral(SOMORA_PROGRAM_FOLDER), commandLine)
    {
        editor.listen(0);
    }
};

struct Recorder
{
    QStringList texts;
    CommandReceiver::Handler handler()
    {
        return [this](CommandText::Key key) { texts.append(CommandText::format(key.code, key.shift)); };
    }
};

} // namespace

class TestChannel : public QObject
{
    Q_OBJECT
private slots:
    void address()
    {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        QCOMPARE(ChannelAddress::folder(), runtime + "/somora");
        QCOMPARE(ChannelAddress::fileName(Caption), QStringLiteral("714ff6ee791a3a4723c882fc193ec1a5.sock"));
        QCOMPARE(ChannelAddress::socketPath(Caption),
                 runtime + "/somora/714ff6ee791a3a4723c882fc193ec1a5.sock");
        QCOMPARE(ChannelAddress::lockPath(Caption),
                 runtime + "/somora/714ff6ee791a3a4723c882fc193ec1a5.lock");

        qunsetenv("XDG_RUNTIME_DIR");
        const QString fallback = ChannelAddress::folder();
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
        QCOMPARE(fallback, QDir::tempPath() + "/somora-" + QString::number(::getuid()));
    }

    void senderWireBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<CommandSender::Result>("result");
        QTest::newRow("five characters and a NUL")
            << "122_1" << QByteArray("122_1", 6) << true << CommandSender::Result::Delivered;
        QTest::newRow("UTF-8") << "あ_1" << QByteArray("\xE3\x81\x82_1", 6) << true
                               << CommandSender::Result::Delivered;
        QTest::newRow("closed without an answer")
            << "37_0" << QByteArray("37_0", 5) << false << CommandSender::Result::Failed;
    }
    void senderWireBytes()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, answered);
        QFETCH(CommandSender::Result, result);

        QVERIFY(makeChannelFolder());
        QLocalServer server;
        QVERIFY(server.listen(ChannelAddress::socketPath(OtherCaption)));
        BackgroundSend sending(OtherCaption, text);
        QVERIFY(server.waitForNewConnection(5000));
        QLocalSocket *socket = server.nextPendingConnection();
        QTRY_COMPARE(socket->bytesAvailable(), bytes.size());
        QCOMPARE(socket->readAll(), bytes);
        // Not a byte more: the sender waits for the answer.
        QTest::qWait(50);
        QCOMPARE(socket->bytesAvailable(), 0);
        QVERIFY(!sending.finished());
        if (answered)
            socket->write(QByteArray(1, char(Reply)));
        socket->disconnectFromServer();
        QTRY_VERIFY(sending.finished());
        QCOMPARE(sending.result(), result);
    }

    void noWindow()
    {
        QCOMPARE(CommandSender::send(OtherCaption, "39_0"), CommandSender::Result::NoWindow);
        const ToolRun tool = send({"39_0", OtherCaption});
        QCOMPARE(tool.exitCode, 1);
        QCOMPARE(tool.errors.count(u'\n'), 1);
        QVERIFY2(tool.errors.contains(OtherCaption), qPrintable(tool.errors));

        // Stopped, the address is gone with the socket.
        Recorder recorder;
        auto receiver = CommandReceiver::create();
        QVERIFY(receiver->start(OtherCaption, 0, recorder.handler()));
        QVERIFY(QFileInfo::exists(ChannelAddress::socketPath(OtherCaption)));
        receiver->stop();
        QVERIFY(!QFileInfo::exists(ChannelAddress::socketPath(OtherCaption)));
        QCOMPARE(send({"39_0", OtherCaption}).exitCode, 1);
        QVERIFY(recorder.texts.isEmpty());
    }

    void toolArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("handled");
        QTest::newRow("delivered") << QStringList{"39_0", OtherCaption} << 0 << "39_0";
        // Delivered, but it names no key.
        QTest::newRow("idle word") << QStringList{"SEND", OtherCaption} << 0 << QString();
        QTest::newRow("nothing") << QStringList{} << 2 << QString();
        QTest::newRow("three") << QStringList{"39_0", OtherCaption, "x"} << 2 << QString();
        QTest::newRow("no _") << QStringList{"39", OtherCaption} << 2 << QString();
        QTest::newRow("beyond 16 bits") << QStringList{"39_40000", OtherCaption} << 2 << QString();
        QTest::newRow("over 1 KB") << QStringList{"39_" + QString(1022, u'0'), OtherCaption} << 2
                                   << QString();
        QTest::newRow("empty caption") << QStringList{"39_0", ""} << 2 << QString();
    }
    void toolArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, handled);
        Recorder recorder;
        auto receiver = CommandReceiver::create();
        QVERIFY(receiver->start(OtherCaption, 0, recorder.handler()));
        const ToolRun tool = send(arguments);
        QCOMPARE(tool.exitCode, exitCode);
        QCOMPARE(tool.errors.count(u'\n'), exitCode == 0 ? 0 : 1);
        QCOMPARE(recorder.texts, handled.isEmpty() ? QStringList() : QStringList{handled});
    }

    // Asked alone, either program answers on its standard output and ends
    // before any window or channel, in Japanese under a Japanese locale and
    // in English under any other; with anything beside it, the option is
    // part of a caller's command line.
    void helpAndVersion_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("says");
        // The minor number in two digits, as the window's version bar writes it.
        const QString version =
            QStringLiteral(" %1.%2").arg(SOMORA_VERSION_MAJOR).arg(SOMORA_VERSION_MINOR, 2, 10, QChar(u'0'));
        QTest::newRow("somora --help") << Program << "--help" << "C.UTF-8" << "Usage: somora [CALLER]";
        QTest::newRow("somora --help, Japanese")
            << Program << "--help" << "ja_JP.UTF-8" << QStringLiteral("使い方: somora [呼び出し元]");
        QTest::newRow("somora --version") << Program << "--version" << "C.UTF-8" << "Somora" + version;
        QTest::newRow("somora --version, Japanese")
            << Program << "--version" << "ja_JP.UTF-8" << QStringLiteral("♪ソモラ") + version;
        QTest::newRow("somora-send --help") << SendTool << "--help" << "de_DE.UTF-8"
                                            << "Usage: somora-send COMMAND";
        QTest::newRow("somora-send --help, Japanese")
            << SendTool << "--help" << "ja_JP.UTF-8" << QStringLiteral("使い方: somora-send 命令文");
        QTest::newRow("somora-send --version") << SendTool << "--version" << "C.UTF-8" << "Somora" + version;
    }
    void helpAndVersion()
    {
        QFETCH(QString, program);
        QFETCH(QString, option);
        QFETCH(QString, locale);
        QFETCH(QString, says);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LC_ALL"), locale);
        process.setProcessEnvironment(environment);
        process.start(program, {option});
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        QVERIFY2(out.startsWith(says), qPrintable(out));
        QVERIFY(!QFileInfo::exists(ChannelAddress::socketPath(Caption)));
    }

    // Its messages, one line each, are Japanese under a Japanese locale and
    // English under any other.
    void sendToolSpeaksTheLocale_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("says");
        QTest::newRow("no window") << QStringList{"39_0", OtherCaption} << "C.UTF-8" << "No window";
        QTest::newRow("no window, Japanese")
            << QStringList{"39_0", OtherCaption} << "ja_JP.UTF-8" << QStringLiteral("という画面が見つかりません");
        QTest::newRow("usage") << QStringList{} << "C.UTF-8" << "usage: somora-send COMMAND";
        QTest::newRow("usage, Japanese") << QStringList{} << "ja_JP.UTF-8" << QStringLiteral("使い方: somora-send");
    }
    void sendToolSpeaksTheLocale()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, locale);
        QFETCH(QString, says);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LC_ALL"), locale);
        process.setProcessEnvironment(environment);
        process.start(SendTool, arguments);
        QVERIFY(process.waitForFinished(10000));
        const QString errors = QString::fromUtf8(process.readAllStandardError());
        QVERIFY2(errors.startsWith(QStringLiteral("somora-send: ")) && errors.contains(says), qPrintable(errors));
        QCOMPARE(errors.count(u'\n'), 1);
    }

    void receivedBytes_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QString>("handled");
        QTest::newRow("text and NUL") << QByteArray("39_0", 5) << true << "39_0";
        QTest::newRow("after the NUL is ignored") << QByteArray("39_0\0" "40_0", 9) << true << "39_0";
        QTest::newRow("UTF-8") << QByteArray("\xE3\x81\x82_1", 6) << true << "0_1";
        QTest::newRow("names no key") << QByteArray("SEND", 5) << true << QString();
        QTest::newRow("1024 bytes") << QByteArray("7_") + QByteArray(1022, '0') + '\0' << true
                                    << "7_0";
        QTest::newRow("1025 bytes") << QByteArray("7_") + QByteArray(1023, '0') + '\0' << false
                                    << QString();
        QTest::newRow("no end") << QByteArray(3000, '7') << false << QString();
    }
    void receivedBytes()
    {
        QFETCH(QByteArray, payload);
        QFETCH(bool, answered);
        QFETCH(QString, handled);
        Recorder recorder;
        auto receiver = CommandReceiver::create();
        QVERIFY(receiver->start(OtherCaption, 0, recorder.handler()));
        bool closed = false;
        const QByteArray answer = exchange(OtherCaption, payload, &closed);
        QVERIFY(closed);
        QCOMPARE(answer, answered ? QByteArray(1, char(Reply)) : QByteArray());
        QCOMPARE(recorder.texts, handled.isEmpty() ? QStringList() : QStringList{handled});
    }

    void sameTextTwice()
    {
        Recorder recorder;
        auto receiver = CommandReceiver::create();
        QVERIFY(receiver->start(OtherCaption, 0, recorder.handler()));
        QCOMPARE(send({"39_0", OtherCaption}).exitCode, 0);
        QCOMPARE(send({"39_0", OtherCaption}).exitCode, 0);
        QCOMPARE(recorder.texts, (QStringList{"39_0", "39_0"}));
    }

    void nestedHandling()
    {
        QStringList events;
        QProcess first;
        QProcess second;
        bool firstStillWaiting = false;
        auto receiver = CommandReceiver::create();
        QVERIFY(receiver->start(OtherCaption, 0, [&](CommandText::Key key) {
            const QString text = CommandText::format(key.code, key.shift);
            events.append("begin " + text);
            if (text == u"1_0") {
                // Waits as a question does, while the second text comes in.
                QEventLoop question;
                QObject::connect(&second, &QProcess::finished, &question, [&] {
                    // Some time for a reply that should not come yet.
                    QTimer::singleShot(300, &question, &QEventLoop::quit);
                });
                QTimer::singleShot(20000, &question, &QEventLoop::quit);
                second.start(SendTool, {"2_0", OtherCaption});
                question.exec();
                firstStillWaiting = first.state() == QProcess::Running;
            }
            events.append("end " + text);
        }));
        first.start(SendTool, {"1_0", OtherCaption});
        QTRY_VERIFY_WITH_TIMEOUT(first.state() == QProcess::NotRunning, 30000);
        QCOMPARE(events, (QStringList{"begin 1_0", "begin 2_0", "end 2_0", "end 1_0"}));
        QCOMPARE(second.exitCode(), 0);
        QVERIFY(firstStillWaiting);
        QCOMPARE(first.exitCode(), 0);
    }

    void senderGoneBeforeAnswer()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        QLocalSocket impatient;
        QStringList texts;
        auto receiver = CommandReceiver::create();
        QVERIFY(receiver->start(OtherCaption, 0, [&](CommandText::Key key) {
            texts.append(CommandText::format(key.code, key.shift));
            impatient.abort();
            QTest::qWait(100);
        }));
        impatient.connectToServer(ChannelAddress::socketPath(OtherCaption));
        QVERIFY(impatient.waitForConnected(1000));
        impatient.write(QByteArray("39_0", 5));
        impatient.flush();
        QTRY_COMPARE(texts, QStringList{"39_0"});
        QCOMPARE(send({"37_0", OtherCaption}).exitCode, 0);
        QCOMPARE(texts, (QStringList{"39_0", "37_0"}));
    }

    void slowSendersDropped()
    {
        Recorder recorder;
        auto receiver = CommandReceiver::create();
        QVERIFY(receiver->start(OtherCaption, 0, recorder.handler()));
        QElapsedTimer clock;
        clock.start();
        QLocalSocket silent;
        QLocalSocket half;
        for (QLocalSocket *socket : {&silent, &half}) {
            socket->connectToServer(ChannelAddress::socketPath(OtherCaption));
            QVERIFY(socket->waitForConnected(1000));
        }
        half.write("39_");
        half.flush();

        // Meanwhile a whole text is handled at once.
        QElapsedTimer delivery;
        delivery.start();
        QCOMPARE(send({"37_0", OtherCaption}).exitCode, 0);
        QVERIFY2(delivery.elapsed() < 1000, qPrintable(QString::number(delivery.elapsed())));
        QCOMPARE(recorder.texts, QStringList{"37_0"});

        QTRY_VERIFY_WITH_TIMEOUT(silent.state() == QLocalSocket::UnconnectedState
                                     && half.state() == QLocalSocket::UnconnectedState,
                                 5000);
        const qint64 dropped = clock.elapsed();
        QVERIFY2(dropped >= 1500 && dropped < 4000, qPrintable(QString::number(dropped)));
        QCOMPARE(silent.bytesAvailable(), 0);
        QCOMPARE(half.bytesAvailable(), 0);
        QCOMPARE(recorder.texts, QStringList{"37_0"});
    }

    void folderKeptPrivate()
    {
        const QString folder = ChannelAddress::folder();
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::setPermissions(folder, QFile::Permissions(0x7777)));
        Recorder recorder;
        auto receiver = CommandReceiver::create();
        QVERIFY(receiver->start(OtherCaption, 0, recorder.handler()));
        const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                             | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
        QCOMPARE(QFileInfo(folder).permissions(), ownerOnly);
        receiver->stop();

        const passwd *nobody = ::getpwnam("nobody");
        if (::getuid() != 0 || !nobody)
            QSKIP("Handing the folder to another user needs root and a user \"nobody\".");
        const QByteArray native = QFile::encodeName(folder);
        QCOMPARE(::chown(native.constData(), nobody->pw_uid, nobody->pw_gid), 0);
        const auto giveBack = qScopeGuard([&] {
            QCOMPARE(::chown(native.constData(), ::getuid(), ::getgid()), 0);
        });
        const Status refused = receiver->start(OtherCaption, 0, recorder.handler());
        QVERIFY(!refused);
        QVERIFY2(refused.reason().contains(folder), qPrintable(refused.reason()));
        QVERIFY(!QFileInfo::exists(ChannelAddress::socketPath(OtherCaption)));
    }

    void otherUserRefused()
    {
        const passwd *nobody = ::getpwnam("nobody");
        if (::getuid() != 0 || !nobody || QStandardPaths::findExecutable("runuser").isEmpty())
            QSKIP("Acting as another user needs root, runuser and a user \"nobody\".");
        if (Sanitized && run({"runuser", "-u", "nobody", "--", "test", "-r", "/proc/self/environ"}).exitCode != 0)
            QSKIP("A sanitized sending tool cannot run as a user this machine closes /proc to.");
        Recorder recorder;
        auto receiver = CommandReceiver::create();
        QVERIFY(receiver->start(OtherCaption, 0, recorder.handler()));

        // Everything opened up, so that only the receiver's own check stands in the way.
        const QString socketPath = ChannelAddress::socketPath(OtherCaption);
        QDir up = QFileInfo(ChannelAddress::folder()).dir();
        for (; up.path() != u"/" && up.path() != QDir::tempPath(); up.cdUp())
            QVERIFY(::chmod(QFile::encodeName(up.path()).constData(), 0711) == 0);
        QVERIFY(::chmod(QFile::encodeName(ChannelAddress::folder()).constData(), 0777) == 0);
        QVERIFY(::chmod(QFile::encodeName(socketPath).constData(), 0777) == 0);

        const ReachableCopy sendTool(SendTool);
        QVERIFY(!sendTool.path().isEmpty());
        const ToolRun other = run({"runuser", "-u", "nobody", "--", "env",
                                   "XDG_RUNTIME_DIR=" + qEnvironmentVariable("XDG_RUNTIME_DIR"),
                                   sendTool.path(), "39_0", OtherCaption});
        // 5: the folder is not the sender's own, so it sends nothing there.
        QVERIFY2(other.exitCode == 5, qPrintable(QString::number(other.exitCode) + other.errors));
        QVERIFY(recorder.texts.isEmpty());

        // A folder others may enter is no place to trust a socket in, even
        // for its owner: someone may have put theirs in the receiver's place.
        // Run without this thread's events, so that the listener's next
        // look does not close the folder again meanwhile.
        QVERIFY(::chmod(QFile::encodeName(ChannelAddress::folder()).constData(), 0777) == 0);
        QProcess tool;
        tool.start(SendTool, {"39_0", OtherCaption});
        QVERIFY(tool.waitForFinished(10000));
        QCOMPARE(tool.exitCode(), 5);
        const QString loosened = QString::fromUtf8(tool.readAllStandardError());
        QVERIFY2(loosened.contains(QStringLiteral("another user")), qPrintable(loosened));
        QVERIFY(::chmod(QFile::encodeName(ChannelAddress::folder()).constData(), 0700) == 0);
        QCOMPARE(send({"39_0", OtherCaption}).exitCode, 0);
        QCOMPARE(recorder.texts, QStringList{"39_0"});
    }

    // A second program says once why it cannot listen, and answers to the
    // caption as soon as the first lets go of it.
    void secondTakesOverWhenFirstEnds()
    {
        Recorder recorder;
        auto first = CommandReceiver::create();
        QVERIFY(first->start(Caption, 0, recorder.handler()));
        QProcess program;
        program.start(Program, {});
        QVERIFY(program.waitForStarted());
        const auto end = qScopeGuard([&] {
            program.kill();
            program.waitForFinished();
        });
        QByteArray told;
        QTRY_VERIFY_WITH_TIMEOUT((told += program.readAllStandardError()).contains("somora: "), 10000);
        QVERIFY2(QString::fromUtf8(told).contains(QStringLiteral("ほかのプログラム")), told.constData());
        first->stop();
        QTRY_COMPARE_WITH_TIMEOUT(send({"0_0"}).exitCode, 0, 10000);
        QVERIFY(recorder.texts.isEmpty());
        QCOMPARE(program.state(), QProcess::Running);
    }

    // With no runtime folder, another user who makes the shared fallback
    // folder's name first neither silences the program nor receives its texts.
    void squattedFallbackFolder()
    {
        const passwd *nobody = ::getpwnam("nobody");
        if (::getuid() != 0 || !nobody || QStandardPaths::findExecutable("runuser").isEmpty())
            QSKIP("Acting as another user needs root, runuser and a user \"nobody\".");
        if (!QFileInfo(QDir::tempPath()).permissions().testFlag(QFile::WriteOther))
            QSKIP("Another user cannot make folders in this temporary folder.");
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        qunsetenv("XDG_RUNTIME_DIR");
        const QString squatted = QDir::tempPath() + "/somora-" + QString::number(::getuid());
        QDir(squatted).removeRecursively();
        const ToolRun squat = run({"runuser", "-u", "nobody", "--", "mkdir", "-m", "0777", squatted});
        QVERIFY2(squat.exitCode == 0, qPrintable(squat.errors));
        QCOMPARE(QFileInfo(squatted).ownerId(), nobody->pw_uid);
        const auto restore = qScopeGuard([&] {
            QDir(squatted).removeRecursively();
            qputenv("XDG_RUNTIME_DIR", runtime);
        });

        QVERIFY(ChannelAddress::folder() != squatted);
        const QString cache = qEnvironmentVariable("XDG_CACHE_HOME", QDir::homePath() + "/.cache");
        QCOMPARE(ChannelAddress::folder(), cache + "/somora-channel");
        Recorder recorder;
        auto receiver = CommandReceiver::create();
        const Status started = receiver->start(OtherCaption, 0, recorder.handler());
        QVERIFY2(started, qPrintable(started.reason()));
        QCOMPARE(QDir(squatted).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        QCOMPARE(send({"39_0", OtherCaption}).exitCode, 0);
        QCOMPARE(recorder.texts, QStringList{"39_0"});
    }

    void secondStartLeavesFirst()
    {
        Recorder recorder;
        auto first = CommandReceiver::create();
        QVERIFY(first->start(Caption, 0, recorder.handler()));

        auto second = CommandReceiver::create();
        const Status taken = second->start(Caption, 0, [](CommandText::Key) {});
        QVERIFY(!taken);
        QVERIFY2(taken.reason().contains(Caption), qPrintable(taken.reason()));
        second.reset();
        QVERIFY(QFileInfo::exists(ChannelAddress::socketPath(Caption)));

        // A second program: the address keeps answering here all through its start.
        QProcess program;
        startProgram(program);
        QVERIFY(program.waitForStarted());
        QElapsedTimer clock;
        clock.start();
        int sent = 0;
        while (clock.elapsed() < 4000) {
            BackgroundSend probe(Caption, "0_0");
            QTRY_VERIFY(probe.finished());
            QCOMPARE(probe.result(), CommandSender::Result::Delivered);
            ++sent;
        }
        QCOMPARE(recorder.texts.size(), sent);
        // Deaf, but still running.
        QCOMPARE(program.state(), QProcess::Running);
        program.kill();
        program.waitForFinished();
        QCOMPARE(send({"39_0"}).exitCode, 0);
        QCOMPARE(recorder.texts.last(), QStringLiteral("39_0"));
    }

    void staleSocketTakenOver()
    {
        QProcess program;
        startProgram(program);
        QTRY_VERIFY_WITH_TIMEOUT(CommandSender::send(Caption, "SEND") == CommandSender::Result::Delivered,
                                 20000);
        program.kill();
        QVERIFY(program.waitForFinished());
        QVERIFY(QFileInfo::exists(ChannelAddress::socketPath(Caption)));
        QCOMPARE(CommandSender::send(Caption, "SEND"), CommandSender::Result::NoWindow);

        Recorder recorder;
        auto receiver = CommandReceiver::create();
        QVERIFY(receiver->start(Caption, 0, recorder.handler()));
        QCOMPARE(send({"39_0"}).exitCode, 0);
        QCOMPARE(recorder.texts, QStringList{"39_0"});
    }

    // A cleaner of temporary files removes the socket, or its whole folder:
    // the listener makes it again and keeps the caption.
    void lostSocketMadeAgain()
    {
        Recorder recorder;
        auto receiver = CommandReceiver::create();
        QVERIFY(receiver->start(OtherCaption, 0, recorder.handler()));
        QVERIFY(QFile::remove(ChannelAddress::socketPath(OtherCaption)));
        QCOMPARE(CommandSender::send(OtherCaption, "SEND"), CommandSender::Result::NoWindow);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(ChannelAddress::socketPath(OtherCaption)), 5000);
        QCOMPARE(send({"39_0", OtherCaption}).exitCode, 0);

        QVERIFY(QDir(ChannelAddress::folder()).removeRecursively());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(ChannelAddress::socketPath(OtherCaption)), 5000);
        QCOMPARE(send({"40_0", OtherCaption}).exitCode, 0);
        QCOMPARE(recorder.texts, QStringList({"39_0", "40_0"}));
        auto second = CommandReceiver::create();
        QVERIFY(!second->start(OtherCaption, 0, [](CommandText::Key) {}));
    }

    void editorActsOnTexts_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QPoint>("cursor");
        QTest::newRow("right") << QByteArray("39_0", 5) << true << QPoint(32, 0);
        QTest::newRow("down") << QByteArray("40_0", 5) << true << QPoint(0, 32);
        QTest::newRow("39.5 is 40, down") << QByteArray("39.5_0", 7) << true << QPoint(0, 32);
        QTest::newRow("leading number") << QByteArray("39abc_0", 8) << true << QPoint(32, 0);
        QTest::newRow("idle word") << QByteArray("SEND", 5) << true << QPoint(0, 0);
        QTest::newRow("no _") << QByteArray("39", 3) << true << QPoint(0, 0);
        QTest::newRow("beyond 16 bits") << QByteArray("39_40000", 9) << true << QPoint(0, 0);
        QTest::newRow("over 1 KB") << QByteArray("39_0") + QByteArray(1021, ' ') + '\0' << false
                                   << QPoint(0, 0);
    }
    void editorActsOnTexts()
    {
        QFETCH(QByteArray, payload);
        QFETCH(bool, answered);
        QFETCH(QPoint, cursor);
        ListeningEditor f;
        bool closed = false;
        const QByteArray answer = exchange(Caption, payload, &closed);
        QVERIFY(closed);
        QCOMPARE(answer.size(), answered ? 1 : 0);
        QCOMPARE(f.document().cursorPosition(), cursor);
    }

    void editorSameTextTwice()
    {
        ListeningEditor f;
        QCOMPARE(send({"39_0"}).exitCode, 0);
        QCOMPARE(send({"39_0"}).exitCode, 0);
        QCOMPARE(f.document().cursorPosition(), QPoint(64, 0));
    }

    // Idle connections by the thousand, as a careless or hostile neighbour
    // makes them, from a program started under the usual soft limit of
    // descriptors: the channel keeps listening.
    void floodOfIdleConnections()
    {
        rlimit saved{};
        QCOMPARE(::getrlimit(RLIMIT_NOFILE, &saved), 0);
        if (saved.rlim_max < 4096)
            QSKIP("The flood needs a hard limit of at least 4096 descriptors.");
        rlimit usual = saved;
        usual.rlim_cur = 1024;
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &usual), 0);
        std::vector<int> idle;
        const auto restore = qScopeGuard([&] {
            for (int fd : idle)
                ::close(fd);
            ::setrlimit(RLIMIT_NOFILE, &saved);
        });
        ListeningEditor f;

        const QByteArray path = QFile::encodeName(ChannelAddress::socketPath(Caption));
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < 2000; ++i) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            if (fd < 0)
                break;
            idle.push_back(fd);
            ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
            if (i % 100 == 0)
                QCoreApplication::processEvents();
        }
        QCOMPARE(int(idle.size()), 2000);
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(send({"39_0"}).exitCode, 0);
        QCOMPARE(f.document().cursorPosition(), QPoint(32, 0));
    }

    void editorDropsWhilePanelShown()
    {
        ListeningEditor f;
        f.editor.command(Command::Settings);
        QCOMPARE(send({"39_0"}).exitCode, 0);
        QCOMPARE(f.document().cursorPosition(), QPoint(0, 0));
        // Dropped, not kept for later.
        f.editor.command(Command::CloseSettings);
        QCOMPARE(send({"40_0"}).exitCode, 0);
        QCOMPARE(f.document().cursorPosition(), QPoint(0, 32));
    }

    // The close waits a few seconds at most for the image companion, then
    // ends all the same, its files written.
    void closeWithHungCompanion()
    {
        SilentCompanion companion;
        QVERIFY(companion.listen());
        ListeningEditor f(QStringLiteral("keru"));
        const QDir shared(f.editor.folders().sharedFolder());
        QElapsedTimer clock;
        clock.start();
        f.editor.close();
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(companion.server.waitForNewConnection(1000));
        QVERIFY(shared.exists(QStringLiteral("tapp5m.sys")));
        QVERIFY(shared.exists(QStringLiteral("keru.sys")));
    }

    void silentReceiverTimesOut()
    {
        QVERIFY(makeChannelFolder());
        QLocalServer server;
        QVERIFY(server.listen(ChannelAddress::socketPath(OtherCaption)));
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(CommandSender::send(OtherCaption, "39_0", std::chrono::milliseconds(300)),
                 CommandSender::Result::TimedOut);
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));

        // The tool waits long enough for a question to be answered, not for ever.
        QProcess tool;
        QSignalSpy finished(&tool, &QProcess::finished);
        clock.restart();
        tool.start(SendTool, {"39_0", OtherCaption});
        QVERIFY(finished.wait(int(CommandSender::AnswerTime.count()) + 15000));
        QVERIFY(clock.elapsed() >= CommandSender::AnswerTime.count());
        QCOMPARE(tool.exitCode(), 4);
        const QString errors = QString::fromUtf8(tool.readAllStandardError());
        QCOMPARE(errors.count(u'\n'), 1);
        QVERIFY2(errors.contains(OtherCaption), qPrintable(errors));
    }

    // The program ended by a signal goes through its close as with the close
    // box; its command line is the arguments as given, whatever the toolkit
    // would make of them.
    void programEndsAndHandsBack_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("ending");
        QTest::addColumn<bool>("answering");
        QTest::addColumn<bool>("forImageCompanion");
        QTest::newRow("keru, terminated") << QStringList{"keru"} << SIGTERM << true << true;
        QTest::newRow("keru, hung up") << QStringList{"keru"} << SIGHUP << true << true;
        QTest::newRow("another caller, interrupted") << QStringList{"pitra"} << SIGINT << true << false;
        QTest::newRow("-reverse keru") << QStringList{"-reverse", "keru"} << SIGTERM << true << false;
        QTest::newRow("-style fusion keru") << QStringList{"-style", "fusion", "keru"} << SIGTERM << true << false;
        QTest::newRow("hung companion") << QStringList{"keru"} << SIGTERM << false << true;
    }
    void programEndsAndHandsBack()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, ending);
        QFETCH(bool, answering);
        QFETCH(bool, forImageCompanion);
        const QDir shared(programSharedFolder());
        for (const QString &name : {QStringLiteral("tapp5m.sys"), QStringLiteral("keru.sys")})
            QFile::remove(shared.filePath(name));
        Recorder recorder;
        auto receiver = CommandReceiver::create();
        SilentCompanion silent;
        if (answering)
            QVERIFY(receiver->start(CompanionLink::imageCompanionCaption(), 0, recorder.handler()));
        else
            QVERIFY(silent.listen());

        QProcess program;
        startProgram(program, arguments);
        QTRY_VERIFY_WITH_TIMEOUT(CommandSender::send(Caption, "SEND") == CommandSender::Result::Delivered,
                                 20000);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(::kill(pid_t(program.processId()), ending), 0);
        QTRY_VERIFY_WITH_TIMEOUT(program.state() == QProcess::NotRunning, 10000);
        QVERIFY2(clock.elapsed() < 6000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY(shared.exists(QStringLiteral("tapp5m.sys")));
        QCOMPARE(shared.exists(QStringLiteral("keru.sys")), forImageCompanion);
        if (answering)
            QCOMPARE(recorder.texts, QStringList{"122_1"});
        else
            QVERIFY(silent.server.waitForNewConnection(1000));
    }

    void closedEditorStopsListening()
    {
        ListeningEditor f;
        f.editor.close();
        QCOMPARE(send({"39_0"}).exitCode, 1);
        QCOMPARE(f.document().cursorPosition(), QPoint(0, 0));
    }
};

QTEST_MAIN(TestChannel)
#include "tst_channel.moc"
