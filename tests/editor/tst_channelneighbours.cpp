// The channel of the real programs under hostile or unlucky neighbours: floods of nested questions, another user's folders, a stopped program, a lost caption and signals at awkward moments.
#include "core/folders.h"
#include "core/systemfolders.h"
#include "link/channeladdress.h"
#include "link/commandreceiver.h"
#include "link/commandsender.h"
#include "backgroundsend.h"
#include "sanitizedbuild.h"
#include "link/companionlink.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <atomic>
#include <vector>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const QString Caption = QStringLiteral("♪ソモラ[Tovaki♪ラピコ]");
const QString OtherCaption = QStringLiteral("♪テスト[neighbours]");
const QString Program = QStringLiteral(SOMORA_PROGRAM_FOLDER "/somora");
const QString SendTool = QStringLiteral(SOMORA_PROGRAM_FOLDER "/somora-send");
constexpr char Reply = 0x06;
// What somora-send says when the program takes no more nested texts.
constexpr int TooDeepExit = 6;

struct ToolRun
{
    int exitCode = -1;
    QString errors;
};

ToolRun run(const QStringList &command, const QProcessEnvironment &environment =
                                            QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    QSignalSpy finished(&process, &QProcess::finished);
    process.start(command.first(), command.mid(1));
    if (!finished.wait(40000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

ToolRun send(const QStringList &arguments,
             const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    return run(QStringList{SendTool} + arguments, environment);
}

bool actingAsNobodyPossible()
{
    return ::getuid() == 0 && ::getpwnam("nobody")
           && !QStandardPaths::findExecutable("runuser").isEmpty();
}

ToolRun asNobody(const QStringList &command)
{
    return run(QStringList{"runuser", "-u", "nobody", "--"} + command);
}

// The program with its standard error kept for reading.
struct RunningProgram
{
    QProcess process;
    QByteArray errors;

    explicit RunningProgram(const QStringList &arguments = {},
                            const QProcessEnvironment &environment =
                                QProcessEnvironment::systemEnvironment(),
                            rlim_t stack = 0)
    {
        process.setProcessEnvironment(environment);
        if (stack) {
            process.setChildProcessModifier([stack] {
                const rlimit limit{stack, stack};
                ::setrlimit(RLIMIT_STACK, &limit);
            });
        }
        QObject::connect(&process, &QProcess::readyReadStandardError, &process,
                         [this] { errors += process.readAllStandardError(); });
        process.start(Program, arguments);
    }
    ~RunningProgram()
    {
        if (process.state() != QProcess::NotRunning) {
            ::kill(pid_t(process.processId()), SIGCONT);
            process.kill();
            process.waitForFinished();
        }
    }
    pid_t pid() const { return pid_t(process.processId()); }
    QString told() const { return QString::fromUtf8(errors); }
};

// Who listens under the caption: the process id the socket's peer gives,
// 0 when nobody does.
pid_t listener(const QString &caption)
{
    const QByteArray path = QFile::encodeName(ChannelAddress::socketPath(caption));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    pid_t pid = 0;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0) {
        ucred peer{};
        socklen_t size = sizeof peer;
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0)
            pid = peer.pid;
    }
    ::close(fd);
    return pid;
}

// A connection that has written its whole text and is not read back.
int sendWithoutWaiting(const QByteArray &path, const QByteArray &text)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
        || ::send(fd, text.constData(), size_t(text.size()), MSG_NOSIGNAL) != text.size()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Where the program started from the build folder finds the companions' files.
QString programSharedFolder()
{
    const std::unique_ptr<SystemFolders> system = SystemFolders::create();
    Folders folders(*system, QFileInfo(Program).canonicalPath());
    return folders.resolveSharedFolder();
}

// A companion's red picture ready for the paste, and the mark that allows it.
void preparePaste(const QDir &shared)
{
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(shared.filePath("mmap.sys"), "BMP"));
    QImage mark(8, 8, QImage::Format_RGB32);
    mark.fill(Qt::blue);
    QVERIFY(mark.save(shared.filePath("tapp5m.sys"), "BMP"));
}

// The map handed back at close is the starting map, white, but perhaps for
// the cursor's cell, where a paste may have stayed.
bool handedBackWhite(const QDir &shared, bool butCursorCell)
{
    const QImage map(shared.filePath("tapp5m.sys"), "BMP");
    if (map.size() != QSize(12 * 32, 10 * 32))
        return false;
    const QImage rgb = map.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            const bool pasted = butCursorCell && x < 32 && y < 32;
            if (!pasted && rgb.pixel(x, y) != qRgb(255, 255, 255))
                return false;
        }
    }
    return true;
}

// A shared temporary folder of its own, where anyone may make a folder as in
// /tmp, for the runs without a runtime folder.
struct SharedTemporary
{
    QByteArray path = QByteArray("/tmp/somora-neighbours-XXXXXX");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();

    SharedTemporary()
    {
        if (!::mkdtemp(path.data()) || ::chmod(path.constData(), 01777) != 0)
            path.clear();
        environment.remove("XDG_RUNTIME_DIR");
        environment.insert("TMPDIR", QString::fromLocal8Bit(path));
    }
    ~SharedTemporary()
    {
        if (!path.isEmpty())
            QDir(QString::fromLocal8Bit(path)).removeRecursively();
    }
    QString channelFolder() const
    {
        return QString::fromLocal8Bit(path) + "/somora-" + QString::number(::getuid());
    }
};

} // namespace

class TestChannelNeighbours : public QObject
{
    Q_OBJECT
private slots:
    // A companion, or anyone of this user, sends the paste text a hundred
    // times a second without waiting for answers: questions nest only so
    // deep, the texts beyond are refused at once, and the program lives on
    // with its map as it was.
    void nestedPasteFlood()
    {
        const QDir shared(programSharedFolder());
        preparePaste(shared);
        // A quarter of the usual stack: nesting without a bound would use it
        // up within the first thousand texts of the flood. A sanitized build
        // puts far more on the stack for each call, so it keeps the usual
        // stack; the bound is what it checks.
        RunningProgram program({"pitra"}, QProcessEnvironment::systemEnvironment(),
                               rlim_t(Sanitized ? 8 : 2) << 20);
        QTRY_VERIFY_WITH_TIMEOUT(CommandSender::send(Caption, "SEND") == CommandSender::Result::Delivered,
                                 20000);

        const QByteArray path = QFile::encodeName(ChannelAddress::socketPath(Caption));
        constexpr int Texts = 3000;
        int sent = 0;
        QElapsedTimer clock;
        clock.start();
        while (sent < Texts && program.process.state() == QProcess::Running) {
            const int fd = sendWithoutWaiting(path, QByteArray("123_1", 6));
            if (fd >= 0) {
                ::close(fd);
                ++sent;
            }
            // A hundred a second.
            const qint64 due = qint64(sent) * 10;
            QTest::qWait(int(qMax<qint64>(1, due - clock.elapsed())));
        }
        QTest::qWait(1000);
        qInfo("%d paste texts sent in %lld ms; the program %s", sent, clock.elapsed(),
              program.process.state() == QProcess::Running ? "runs" : "ended");
        QCOMPARE(program.process.state(), QProcess::Running);
        QCOMPARE(sent, Texts);

        // A further one is refused at once, and the sending tool says so.
        QElapsedTimer refusal;
        refusal.start();
        const ToolRun tool = send({"123_1"});
        QCOMPARE(tool.exitCode, TooDeepExit);
        QVERIFY2(refusal.elapsed() < 5000, qPrintable(QString::number(refusal.elapsed())));
        QCOMPARE(tool.errors.count(u'\n'), 1);
        QVERIFY2(tool.errors.contains(Caption), qPrintable(tool.errors));

        // Ended, every question open is answered No and the map goes back.
        // Each paste took the one undo snapshot afresh, so an outer No puts
        // back the map with the pastes before it: only the cursor's cell differs.
        QFile::remove(shared.filePath("tapp5m.sys"));
        QCOMPARE(::kill(program.pid(), SIGTERM), 0);
        QTRY_VERIFY_WITH_TIMEOUT(program.process.state() == QProcess::NotRunning, 20000);
        QCOMPARE(program.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.process.exitCode(), 0);
        QVERIFY(handedBackWhite(shared, true));
    }

    // Without a runtime folder, another user makes the program's shared
    // folder first and removes it once the program has settled elsewhere;
    // or a cleaner removes the program's folder and another user takes its
    // name. Either way the program stays reachable, and says where it went.
    void deafeningTricks_data()
    {
        QTest::addColumn<bool>("decoyFirst");
        QTest::newRow("decoy made first, then removed") << true;
        QTest::newRow("folder cleaned away, name taken") << false;
    }
    void deafeningTricks()
    {
        QFETCH(bool, decoyFirst);
        if (!actingAsNobodyPossible())
            QSKIP("Acting as another user needs root, runuser and a user \"nobody\".");
        SharedTemporary temporary;
        QVERIFY(!temporary.path.isEmpty());
        const QString folder = temporary.channelFolder();
        if (decoyFirst) {
            const ToolRun squat = asNobody({"mkdir", "-m", "0777", folder});
            QVERIFY2(squat.exitCode == 0, qPrintable(squat.errors));
        }
        RunningProgram program({}, temporary.environment);
        QTRY_COMPARE_WITH_TIMEOUT(send({"SEND"}, temporary.environment).exitCode, 0, 20000);
        if (decoyFirst) {
            const ToolRun gone = asNobody({"rmdir", folder});
            QVERIFY2(gone.exitCode == 0, qPrintable(gone.errors));
        } else {
            QVERIFY(QFileInfo(folder).isDir());
            QVERIFY(QDir(folder).removeRecursively());
            const ToolRun squat = asNobody({"mkdir", "-m", "0777", folder});
            QVERIFY2(squat.exitCode == 0, qPrintable(squat.errors));
        }
        // Reachable again within the listener's look at its folder, and for good.
        QElapsedTimer clock;
        clock.start();
        QTRY_COMPARE_WITH_TIMEOUT(send({"39_0"}, temporary.environment).exitCode, 0, 6000);
        qInfo("reachable again after %lld ms", clock.elapsed());
        for (int i = 0; i < 3; ++i) {
            QTest::qWait(1000);
            QCOMPARE(send({"39_0"}, temporary.environment).exitCode, 0);
        }
        if (!decoyFirst)
            QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        // Where it listens instead, said once: at the start, or when it moved.
        QCOMPARE(program.told().count("somora: "), 1);
        QVERIFY2(program.told().contains(ChannelAddress::privateFolder()), qPrintable(program.told()));
        QCOMPARE(program.process.state(), QProcess::Running);
    }

    // Senders that wrote their whole texts while the program could not take
    // them in (stopped, as a busy or swapped-out program is) are all answered
    // once it goes on.
    void queuedBehindStoppedProgram()
    {
        RunningProgram program;
        QTRY_VERIFY_WITH_TIMEOUT(CommandSender::send(Caption, "SEND") == CommandSender::Result::Delivered,
                                 20000);
        QCOMPARE(::kill(program.pid(), SIGSTOP), 0);
        constexpr int Senders = 200;
        std::vector<std::unique_ptr<BackgroundSend>> senders;
        for (int i = 0; i < Senders; ++i)
            senders.push_back(std::make_unique<BackgroundSend>(Caption, QStringLiteral("0_0")));
        // Time for every one to connect and write.
        QTest::qWait(1500);
        QCOMPARE(::kill(program.pid(), SIGCONT), 0);
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(senders.begin(), senders.end(),
                                             [](const auto &s) { return s->finished(); }),
                                 40000);
        const int delivered = int(std::count_if(senders.begin(), senders.end(), [](const auto &s) {
            return s->result() == CommandSender::Result::Delivered;
        }));
        qInfo("%d of %d queued senders answered", delivered, Senders);
        QCOMPARE(delivered, Senders);
    }

    // The same with a receiver that is busy rather than stopped: complete
    // texts are handled, none dropped, in the order they arrived.
    void queuedInArrivalOrder()
    {
        QStringList handled;
        auto receiver = CommandReceiver::create();
        QVERIFY(receiver->start(OtherCaption, 0, [&](CommandText::Key key) {
            handled.append(CommandText::format(key.code, key.shift));
        }));
        const QByteArray path = QFile::encodeName(ChannelAddress::socketPath(OtherCaption));
        std::vector<int> senders;
        const auto close = qScopeGuard([&] {
            for (int fd : senders)
                ::close(fd);
        });
        QStringList expected;
        // An idle neighbour among them, which may be let go.
        senders.push_back(sendWithoutWaiting(path, QByteArray()));
        for (int i = 1; i <= 200; ++i) {
            const QByteArray text = QByteArray::number(i) + "_0";
            senders.push_back(sendWithoutWaiting(path, text + '\0'));
            QVERIFY(senders.back() >= 0);
            expected.append(QString::fromLatin1(text));
        }
        QTRY_COMPARE_WITH_TIMEOUT(handled.size(), 200, 10000);
        QCOMPARE(handled, expected);
        for (std::size_t i = 1; i < senders.size(); ++i) {
            char answer = 0;
            QVERIFY(QTest::qWaitFor([&] { return ::recv(senders[i], &answer, 1, MSG_DONTWAIT) == 1; }));
            QCOMPARE(answer, Reply);
        }
    }

    // Two programs under one caption; the channel folder is removed and the
    // second takes the caption. Once the second ends, the first answers again.
    void twoInstancesLoss()
    {
        RunningProgram first;
        QTRY_VERIFY_WITH_TIMEOUT(listener(Caption) == first.pid(), 20000);
        RunningProgram second;
        QTRY_VERIFY_WITH_TIMEOUT(second.told().contains("somora: "), 20000);

        // The first stopped meanwhile, so that the second gets there first.
        QCOMPARE(::kill(first.pid(), SIGSTOP), 0);
        QVERIFY(QDir(ChannelAddress::folder()).removeRecursively());
        QTRY_VERIFY_WITH_TIMEOUT(listener(Caption) == second.pid(), 10000);
        QCOMPARE(::kill(first.pid(), SIGCONT), 0);
        QTRY_VERIFY_WITH_TIMEOUT(first.told().contains("somora: "), 5000);
        QCOMPARE(listener(Caption), second.pid());

        QCOMPARE(::kill(second.pid(), SIGTERM), 0);
        QVERIFY(second.process.waitForFinished(10000));
        QElapsedTimer clock;
        clock.start();
        QTRY_VERIFY_WITH_TIMEOUT(listener(Caption) == first.pid(), 8000);
        qInfo("the first answers again %lld ms after the second ended", clock.elapsed());
        QCOMPARE(send({"39_0"}).exitCode, 0);
        QCOMPARE(first.told().count("somora: "), 1);
        QCOMPARE(first.process.state(), QProcess::Running);
    }

    // Asked to end while the paste question is open: the question is
    // answered No first, the sender hears back, and the map goes back
    // without the paste.
    void signalDuringPasteQuestion()
    {
        const QDir shared(programSharedFolder());
        preparePaste(shared);
        RunningProgram program({"pitra"});
        QTRY_VERIFY_WITH_TIMEOUT(CommandSender::send(Caption, "SEND") == CommandSender::Result::Delivered,
                                 20000);
        BackgroundSend paste(Caption, QStringLiteral("123_1"));
        // The question is open, and the sender waits for it.
        QTest::qWait(1500);
        QVERIFY(!paste.finished());
        QCOMPARE(::kill(program.pid(), SIGTERM), 0);
        QTRY_VERIFY_WITH_TIMEOUT(program.process.state() == QProcess::NotRunning, 10000);
        QCOMPARE(program.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.process.exitCode(), 0);
        QTRY_VERIFY(paste.finished());
        QCOMPARE(paste.result(), CommandSender::Result::Delivered);
        QVERIFY(handedBackWhite(shared, false));
    }

    // Asked to end as soon as the program can hear it, long before its
    // window is up: it still hands its map back and ends as closed.
    void signalDuringStartUp()
    {
        const QDir shared(programSharedFolder());
        QFile::remove(shared.filePath("tapp5m.sys"));
        QStringList texts;
        auto companion = CommandReceiver::create();
        QVERIFY(companion->start(CompanionLink::imageCompanionCaption(), 0, [&](CommandText::Key key) {
            texts.append(CommandText::format(key.code, key.shift));
        }));
        RunningProgram program({"pitra"});
        QVERIFY(program.process.waitForStarted());
        // Caught once the terminate signal shows among those it catches.
        const QString status = QStringLiteral("/proc/%1/status").arg(program.pid());
        const auto catches = [&] {
            QFile file(status);
            if (!file.open(QIODevice::ReadOnly))
                return false;
            for (const QByteArray &line : file.readAll().split('\n')) {
                if (line.startsWith("SigCgt:"))
                    return (line.mid(7).trimmed().toULongLong(nullptr, 16) & (1ULL << (SIGTERM - 1))) != 0;
            }
            return false;
        };
        QElapsedTimer clock;
        clock.start();
        while (!catches() && clock.elapsed() < 20000)
            QThread::usleep(200);
        QCOMPARE(::kill(program.pid(), SIGTERM), 0);
        qInfo("terminated %lld ms after it started", clock.elapsed());
        QTRY_VERIFY_WITH_TIMEOUT(program.process.state() == QProcess::NotRunning, 20000);
        QCOMPARE(program.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.process.exitCode(), 0);
        QVERIFY(handedBackWhite(shared, false));
        QCOMPARE(texts, QStringList{"122_1"});
    }

    // The folder opened up for others, or put aside with a link in its place:
    // senders refuse it until the listener's next look puts it right.
    void folderPutRight_data()
    {
        QTest::addColumn<bool>("swapped");
        QTest::newRow("loosened to 0755") << false;
        QTest::newRow("swapped for a link") << true;
    }
    void folderPutRight()
    {
        QFETCH(bool, swapped);
        QStringList texts;
        auto receiver = CommandReceiver::create();
        QVERIFY(receiver->start(OtherCaption, 0, [&](CommandText::Key key) {
            texts.append(CommandText::format(key.code, key.shift));
        }));
        const QString folder = ChannelAddress::folder();
        const QByteArray native = QFile::encodeName(folder);
        const QString aside = folder + ".aside";
        const auto tidy = qScopeGuard([&] { QDir(aside).removeRecursively(); });
        if (swapped) {
            QVERIFY(QDir().rename(folder, aside));
            QVERIFY(::chmod(QFile::encodeName(aside).constData(), 0755) == 0);
            QVERIFY(QFile::link(aside, folder));
        } else {
            QCOMPARE(::chmod(native.constData(), 0755), 0);
        }
        // At once, before the listener has looked: nothing is sent there.
        QCOMPARE(CommandSender::send(OtherCaption, "39_0"), CommandSender::Result::Refused);
        QElapsedTimer clock;
        clock.start();
        QTRY_COMPARE_WITH_TIMEOUT(send({"39_0", OtherCaption}).exitCode, 0, 4000);
        qInfo("put right within %lld ms", clock.elapsed());
        struct stat info = {};
        QCOMPARE(::lstat(native.constData(), &info), 0);
        QVERIFY(S_ISDIR(info.st_mode));
        QCOMPARE(info.st_mode & 07777, mode_t(0700));
        QVERIFY(!texts.isEmpty());
        QCOMPARE(texts.count("39_0"), texts.size());
    }
};

QTEST_MAIN(TestChannelNeighbours)
#include "tst_channelneighbours.moc"
