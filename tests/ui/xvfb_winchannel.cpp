// The command channel on Windows: WM_COPYDATA blocks between separate programs, found by their Japanese captions in code page 932.
#include "editor/mapeditor.h"
#include "link/commandreceiver.h"
#include "link/commandsender.h"
#include "model/map/mapdocument.h"
#include "windowfixture.h"

#include <QAbstractNativeEventFilter>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <thread>

#include <windows.h>

namespace {

const QString KeruCaption = QStringLiteral("♪ケルノ[Tovaki♪ラピコ]");
// Far longer than any step of a passing run: a failure shows as a failed
// check, not as a suite killed by its time limit.
const int Patience = 30000;

HWND handle(QWidget *window)
{
    return reinterpret_cast<HWND>(window->winId());
}

// Every WM_COPYDATA block this program receives, as it arrived. Installed
// after the receiver, it sees each block first, and passes it on.
class CopyDataRecorder final : public QAbstractNativeEventFilter
{
public:
    struct Block
    {
        HWND window = nullptr;
        ULONG_PTR tag = 0;
        QByteArray bytes;
    };
    QList<Block> blocks;

    CopyDataRecorder() { QCoreApplication::instance()->installNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        const MSG *msg = static_cast<const MSG *>(message);
        if (eventType != "windows_generic_MSG" || msg->message != WM_COPYDATA)
            return false;
        const auto *block = reinterpret_cast<const COPYDATASTRUCT *>(msg->lParam);
        blocks.append({msg->hwnd, block->dwData,
                       QByteArray(static_cast<const char *>(block->lpData), int(block->cbData))});
        return false;
    }
};

// Waits with the event loop running: a sender stays inside its send until
// this program has handled the block, which only a running loop does.
bool waitUntilEnded(QProcess &process, int milliseconds = Patience)
{
    const QDeadlineTimer deadline(milliseconds);
    while (process.state() != QProcess::NotRunning && !deadline.hasExpired())
        QTest::qWait(20);
    return process.state() == QProcess::NotRunning;
}

// The sending tool, to the main window's caption unless told another.
std::unique_ptr<QProcess> startSender(const QString &text, const QString &caption = QString())
{
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    QStringList arguments{text};
    if (!caption.isEmpty())
        arguments.append(caption);
    process->start(QStringLiteral(SOMORA_PROGRAM_FOLDER "/somora-send.exe"), arguments);
    return process;
}

// As another program sends it: from a thread of its own, so the block is
// delivered by this program's message loop.
LRESULT sendBlock(HWND window, QByteArray bytes, DWORD count)
{
    COPYDATASTRUCT block{};
    block.cbData = count;
    block.lpData = bytes.data();
    std::atomic<bool> done = false;
    LRESULT result = 0;
    std::thread sender([&] {
        result = SendMessageA(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block));
        done = true;
    });
    while (!done)
        QTest::qWait(10);
    sender.join();
    return result;
}

// The top-level window of that process with the caption, not a message box
// it may have open under the same title.
HWND mainWindowOf(const QProcess &process, const QString &caption)
{
    struct Search
    {
        DWORD processId;
        std::wstring caption;
        HWND found;
    } search{DWORD(process.processId()), caption.toStdWString(), nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto *s = reinterpret_cast<Search *>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            wchar_t title[256] = {};
            GetWindowTextW(window, title, 256);
            if (owner != s->processId || GetWindow(window, GW_OWNER) || s->caption != title)
                return TRUE;
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The image companion's window, noting what it is sent: one line a block,
// "dwData cbData hex-bytes".
class KeruWindow
{
public:
    explicit KeruWindow(int handlingDelay = 0)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        m_process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/keruwindow.exe"),
                        {QDir::toNativeSeparators(recordPath()), QStringLiteral("120"),
                         QString::number(handlingDelay)});
    }
    ~KeruWindow()
    {
        if (const HWND window = mainWindowOf(m_process, KeruCaption))
            PostMessageW(window, WM_CLOSE, 0, 0);
        if (!waitUntilEnded(m_process, 5000))
            m_process.kill();
    }

    bool waitForWindow()
    {
        const QDeadlineTimer deadline(Patience);
        while (!mainWindowOf(m_process, KeruCaption) && !deadline.hasExpired())
            QTest::qWait(20);
        return mainWindowOf(m_process, KeruCaption) != nullptr;
    }

    QStringList lines() const
    {
        QFile file(recordPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    QString recordPath() const { return m_folder.filePath(QStringLiteral("received.txt")); }

    QTemporaryDir m_folder;
    QProcess m_process;
};

// The stand-in's line for a block of these bytes, the NUL included, with dwData 0.
QString recordLine(const QByteArray &bytesWithNul)
{
    return QStringLiteral("0 %1 %2")
        .arg(bytesWithNul.size())
        .arg(QString::fromLatin1(bytesWithNul.toHex()));
}

} // namespace

class TestWinChannel : public QObject
{
    Q_OBJECT

    // One window for the whole suite: each one takes seconds to make under Wine.
    std::unique_ptr<WindowFixture> f;

    int cursorColumn() const { return f->editor().document().cursorPosition().x() / MapDocument::Cell; }

private slots:
    void initTestCase()
    {
        f = std::make_unique<WindowFixture>();
        QVERIFY(f->show());
    }

    // Away from the first column, so that a step left shows.
    void init()
    {
        while (cursorColumn() > 0)
            f->editor().document().moveCursor(CursorStep::Left);
        for (int i = 0; i < 3; ++i)
            f->editor().document().moveCursor(CursorStep::Right);
        QCOMPARE(cursorColumn(), 3);
    }

    // Found by its Japanese caption, which only code page 932 holds; each
    // text acts once, the same text again acts again.
    void textFromAnotherProgramActsAsTheKey_data()
    {
        QTest::addColumn<int>("sends");
        QTest::newRow("once") << 1;
        QTest::newRow("the same text twice") << 2;
    }
    void textFromAnotherProgramActsAsTheKey()
    {
        QFETCH(int, sends);
        CopyDataRecorder recorder;
        for (int i = 0; i < sends; ++i) {
            const std::unique_ptr<QProcess> sender = startSender(QStringLiteral("37_0"));
            QVERIFY(waitUntilEnded(*sender));
            QCOMPARE(sender->exitStatus(), QProcess::NormalExit);
            QCOMPARE(sender->exitCode(), 0);
            QCOMPARE(cursorColumn(), 3 - (i + 1));
        }
        QCOMPARE(recorder.blocks.size(), sends);
        for (const CopyDataRecorder::Block &block : recorder.blocks) {
            QCOMPARE(block.window, handle(f->window.get()));
            QCOMPARE(block.tag, ULONG_PTR(0));
            QCOMPARE(block.bytes, QByteArray("37_0", 5));
        }
    }

    // Only the bytes the block counts are read; a block over the longest
    // text is refused unread.
    void blocksAreReadWithinTheirCount_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("steps");
        QTest::addColumn<bool>("refused");
        const QByteArray longest = "37_0" + QByteArray(1020, ' ');
        QTest::newRow("text and NUL") << QByteArray("37_0", 5) << 5 << 1 << false;
        QTest::newRow("no NUL") << QByteArray("37_0") << 4 << 1 << false;
        QTest::newRow("count ends before the _") << QByteArray("37_0", 5) << 2 << 0 << false;
        QTest::newRow("bytes after the NUL") << QByteArray("37_0\0" "39_0", 9) << 9 << 1 << false;
        QTest::newRow("longest text") << longest + '\0' << 1025 << 1 << false;
        QTest::newRow("one byte over") << longest + " " + '\0' << 1026 << 0 << true;
        QTest::newRow("far over") << QByteArray(1 << 20, '7') << (1 << 20) << 0 << true;
        QTest::newRow("empty") << QByteArray() << 0 << 0 << false;
        QTest::newRow("no _") << QByteArray("abc", 4) << 4 << 0 << false;
        QTest::newRow("the idle mailbox") << QByteArray("SEND", 5) << 5 << 0 << false;
    }
    void blocksAreReadWithinTheirCount()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, count);
        QFETCH(int, steps);
        QFETCH(bool, refused);
        const LRESULT result = sendBlock(handle(f->window.get()), bytes, DWORD(count));
        QCOMPARE(result, refused ? LRESULT(FALSE) : LRESULT(TRUE));
        QCOMPARE(cursorColumn(), 3 - steps);
    }

    // The sender stays in its send while the handling waits on a question
    // titled like the window, and a second text arriving meanwhile is handled
    // at once, inside that wait, although the second sender finds the
    // question first.
    void sendWaitsForTheHandlingAndTextsNest()
    {
        // Apart from the suite's main window, which would answer to its own.
        const QString caption = QStringLiteral("♪テスト[Tovaki♪ラピコ]");
        QWidget window;
        window.setWindowTitle(caption);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        std::unique_ptr<QProcess> first;
        std::unique_ptr<QProcess> second;
        QStringList handled;
        QList<int> depths;
        int depth = 0;
        bool firstWaitedForTheQuestion = false;
        bool secondEndedInsideTheQuestion = false;
        const std::unique_ptr<CommandReceiver> receiver = CommandReceiver::create();
        QVERIFY(receiver->start(caption, window.winId(), [&](CommandText::Key key) {
            const QString text = CommandText::format(key.code, key.shift);
            ++depth;
            handled.append(text);
            depths.append(depth);
            if (text == QStringLiteral("123_1")) {
                QMessageBox question(QMessageBox::NoIcon, caption,
                                     QStringLiteral("よろしいですか？"),
                                     QMessageBox::Yes | QMessageBox::No, &window);
                QTimer::singleShot(0, &question, [&] {
                    second = startSender(QStringLiteral("37_0"), caption);
                    secondEndedInsideTheQuestion = waitUntilEnded(*second);
                    firstWaitedForTheQuestion = first->state() != QProcess::NotRunning;
                    question.done(QMessageBox::Yes);
                });
                question.exec();
            }
            --depth;
        }));
        CopyDataRecorder recorder;

        first = startSender(QStringLiteral("123_1"), caption);
        QVERIFY(waitUntilEnded(*first));
        QCOMPARE(first->exitCode(), 0);
        QCOMPARE(handled, QStringList({QStringLiteral("123_1"), QStringLiteral("37_0")}));
        QCOMPARE(depths, QList<int>({1, 2}));
        QCOMPARE(recorder.blocks.size(), 2);
        QCOMPARE(recorder.blocks[0].window, handle(&window));
        QVERIFY(recorder.blocks[1].window != handle(&window));
        QVERIFY(secondEndedInsideTheQuestion);
        QCOMPARE(second->exitCode(), 0);
        QVERIFY(firstWaitedForTheQuestion);
    }

    // Each text sends the next from inside its handling, as texts arriving
    // while questions wait do: they nest only so deep, and the one beyond is
    // answered at once with the refusal, nothing run for it.
    void nestingIsBounded()
    {
        const QString caption = QStringLiteral("♪テスト[nesting]");
        QWidget window;
        window.setWindowTitle(caption);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        int depth = 0;
        int deepest = 0;
        int handled = 0;
        QList<LRESULT> answers;
        const std::unique_ptr<CommandReceiver> receiver = CommandReceiver::create();
        QVERIFY(receiver->start(caption, window.winId(), [&](CommandText::Key) {
            ++depth;
            ++handled;
            deepest = qMax(deepest, depth);
            answers.append(sendBlock(handle(&window), QByteArray("37_0", 5), 5));
            --depth;
        }));
        QCOMPARE(sendBlock(handle(&window), QByteArray("37_0", 5), 5), LRESULT(TRUE));
        QCOMPARE(deepest, CommandReceiver::MaxNesting);
        QCOMPARE(handled, CommandReceiver::MaxNesting);
        // The innermost answer comes first.
        QCOMPARE(answers.size(), CommandReceiver::MaxNesting);
        QCOMPARE(answers.first(), LRESULT(CommandText::TooDeep));
        QCOMPARE(answers.count(LRESULT(TRUE)), CommandReceiver::MaxNesting - 1);
    }

    // Once the window is closing the channel is deaf.
    void closedWindowHandlesNoMore()
    {
        WindowFixture closing;
        QVERIFY(closing.show());
        closing.editor().document().moveCursor(CursorStep::Right);
        QVERIFY(closing.window->close());
        sendBlock(handle(closing.window.get()), QByteArray("37_0", 5), 5);
        QCOMPARE(closing.editor().document().cursorPosition().x() / MapDocument::Cell, 1);
    }

    // Out in the ANSI code page with one NUL counted; the send returns when
    // the receiver is done, however long it takes.
    void sendDeliversTheTextWithItsNul_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("wire");
        QTest::newRow("the hand-over") << QStringLiteral("122_1") << QByteArray("122_1", 6);
        // ♪ケルノ in code page 932.
        QTest::newRow("Japanese") << QStringLiteral("♪ケルノ")
                                  << QByteArray("\x81\xf4\x83\x50\x83\x8b\x83\x6d", 9);
        QTest::newRow("longest text") << QStringLiteral("1").repeated(1024)
                                      << QByteArray(1024, '1') + '\0';
    }
    void sendDeliversTheTextWithItsNul()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, wire);
        const int delay = 500;
        KeruWindow keru(delay);
        QVERIFY(keru.waitForWindow());
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(CommandSender::send(KeruCaption, text), CommandSender::Result::Delivered);
        QVERIFY(clock.elapsed() >= delay);
        QCOMPARE(keru.lines(), QStringList{recordLine(wire)});
    }

    void sendFindingNoWindowSendsNothing()
    {
        QCOMPARE(CommandSender::send(QStringLiteral("♪ないもの[Tovaki♪ラピコ]"),
                                     QStringLiteral("122_1")),
                 CommandSender::Result::NoWindow);
    }

    void sendRefusesATextOverTheLongest()
    {
        KeruWindow keru;
        QVERIFY(keru.waitForWindow());
        QCOMPARE(CommandSender::send(KeruCaption, QStringLiteral("1").repeated(1025)),
                 CommandSender::Result::Failed);
        QCOMPARE(keru.lines(), QStringList());
    }

    // Started by a companion, the program tells the image companion at
    // close that its picture is ready; started by the user it says nothing.
    void closingInCallerModeTellsTheImageCompanion_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("received");
        const QStringList handOver{recordLine(QByteArray("122_1", 6))};
        QTest::newRow("keru") << QStringList{QStringLiteral("keru")} << handOver;
        QTest::newRow("another caller") << QStringList{QStringLiteral("pitra")} << handOver;
        QTest::newRow("started by the user") << QStringList() << QStringList();
    }
    void closingInCallerModeTellsTheImageCompanion()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, received);
        KeruWindow keru;
        QVERIFY(keru.waitForWindow());
        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QStringLiteral(SOMORA_PROGRAM_FOLDER "/somora.exe"), arguments);
        const QDeadlineTimer deadline(Patience);
        HWND window = nullptr;
        while (!(window = mainWindowOf(program, MapEditor::caption())) && !deadline.hasExpired())
            QTest::qWait(20);
        QVERIFY2(window, "the program's window did not appear");
        PostMessageW(window, WM_CLOSE, 0, 0);
        QVERIFY(waitUntilEnded(program));
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(keru.lines(), received);
    }
};

QTEST_MAIN(TestWinChannel)
#include "xvfb_winchannel.moc"
