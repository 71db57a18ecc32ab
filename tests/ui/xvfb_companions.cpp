// The editor with stand-in companions running beside it: launches, the paste a companion asks for, and the hand-over at close.
#include "companionrecords.h"
#include "core/launcher.h"
#include "editor/mapeditor.h"
#include "editorfixture.h"
#include "expectedmessage.h"
#include "link/commandreceiver.h"
#include "link/commandtext.h"
#include "model/map/mapdocument.h"
#include "model/map/picturefile.h"
#include "standinsheets.h"
#include "testimages.h"
#include "ui/keypreview.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <functional>

namespace {

#ifdef Q_OS_WIN
// Appended to companion names to form the executable file names that are copied and started.
const QString ExecutableSuffix = QStringLiteral(".exe");
#else
const QString ExecutableSuffix;
#endif

// Both sides of an image comparison are brought to RGB32, so a decoded file and the map match by
// their pixels rather than failing on different formats.
QImage rgb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

// True only for data that starts with the BMP signature, decodes as BMP and matches the map pixel
// for pixel. Empty data fails at the first check.
bool isBmpOf(const QByteArray &file, const QImage &map)
{
    QImage read;
    return file.startsWith("BM") && read.loadFromData(file, "BMP") && rgb(read) == rgb(map);
}

// A window that only carries the program's caption, whose handle the editor
// listens under, as it does under the main window's.
struct CaptionWindow : QWidget
{
    // The title is set and the window shown before winId is handed to listen, so the handle
    // belongs to a visible window that carries the program's caption.
    explicit CaptionWindow(MapEditor &editor)
    {
        setWindowTitle(MapEditor::caption());
        show();
        editor.listen(winId());
    }
};

// Answers after a while, running the event loop meanwhile as a real message
// box does, so texts from other programs reach the editor during the wait.
class LatePrompter final : public Prompter
{
public:
    // Every message asked, in the order asked.
    QList<Message> messages;
    // Queued answers, taken one per message; Ok is returned once they run out.
    QList<Answer> answers;
    // Runs while the question stands.
    std::function<void()> whileAsking;

    // Records the message and runs whileAsking while the question stands. Only after that does it
    // return the next queued answer, or Ok when none is left.
    Answer message(const Message &message) override
    {
        messages.append(message);
        if (whileAsking)
            whileAsking();
        return answers.isEmpty() ? Ok : answers.takeFirst();
    }
    // The other prompts give empty results and ask nothing.
    QString input(const QString &, const QString &) override { return QString(); }
    QString openFile(const QString &, const QString &) override { return QString(); }
    std::optional<Bgr> chooseColour(Bgr) override { return std::nullopt; }
};

// A program folder with the sheets and the chosen stand-in companions, and a
// folder for what the stand-ins write down.
struct CompanionFolders
{
    StandInSheets sheets;
    QTemporaryDir recordDir;
    // Declared after recordDir, because it is built from that folder's path.
    CompanionRecords records{recordDir.path()};

    // Each named companion executable is copied from the build's companion folder into the program
    // folder under its own name. The record folder is then put in the environment, which companion
    // processes started later inherit.
    explicit CompanionFolders(const QStringList &companions)
    {
        for (const QString &name : companions)
            QFile::copy(QStringLiteral(SOMORA_COMPANION_FOLDER "/") + name + ExecutableSuffix,
                        program(name));
        qputenv(CompanionRecords::FolderVariable, recordDir.path().toUtf8());
    }
    QString folder() const { return sheets.folder(); }
    QString program(const QString &name) const { return folder() + u'/' + name + ExecutableSuffix; }
    // Where the editor beside them finds its shared folder: told to the
    // stand-ins before they start.
    void shareWith(const MapEditor &editor) const
    {
        // Must run before any companion starts, since a process takes the environment as it stands
        // when it starts.
        qputenv(CompanionRecords::SharedVariable, editor.folders().sharedFolder().toUtf8());
    }
};

// The record expected from a companion started with this single argument beside this program
// folder.
QByteArray startRecord(const QString &argument, const QString &folder)
{
    return CompanionRecords::startRecord({argument}, folder);
}

} // namespace

class TestCompanions : public QObject
{
    Q_OBJECT

    std::unique_ptr<Launcher> m_system = Launcher::create();

private slots:
    // The picture maker's send returns only once the question is answered;
    // a second program's text meanwhile is handled at once, inside the wait.
    void pictureMakerAsksForThePaste_data()
    {
        QTest::addColumn<Prompter::Answer>("answer");
        QTest::newRow("yes") << Prompter::Yes;
        QTest::newRow("no") << Prompter::No;
    }
    // The launcher here really starts programs, and the captioned window lets texts from other
    // programs reach the editor. The two keys pressed first decide where the picture lands,
    // checked below at (32, 32).
    void pictureMakerAsksForThePaste()
    {
        QFETCH(Prompter::Answer, answer);
        CompanionFolders companions({QStringLiteral("pitra")});
        TestFolders folders;
        folders.launcher.starter = m_system.get();
        LatePrompter prompter;
        FakePrinting printing;
        NoFillTile fillTiles;
        MapEditor editor({prompter, folders.launcher, folders, fillTiles, printing},
                         companions.folder(), QString());
        CaptionWindow window(editor);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        companions.shareWith(editor);
        MapDocument &document = editor.document();
        editor.keyDown(39, 0);
        editor.keyDown(40, 0);
        const QImage before = document.image();
        const CompanionRecords &records = companions.records;

        QImage shownWhileAsking;
        bool returnedWhileAsking = true;
        bool secondHandled = false;
        QByteArray secondSent;
        QPoint cursorWhileAsking;
        prompter.answers = {answer};
        // Runs while the question stands. A second copy of the picture maker sends its text, which
        // must be handled within 20 s. The shown image and the cursor are read at that moment.
        // After a further 300 ms the first sender must still not have recorded its return.
        prompter.whileAsking = [&] {
            shownWhileAsking = document.image();
            QProcess second;
            second.start(companions.program(QStringLiteral("pitra")),
                         {QStringLiteral("send"), QStringLiteral("39_0")});
            secondHandled = QTest::qWaitFor(
                [&] { return records.has(QStringLiteral("pitra.sent")); }, 20000);
            secondSent = records.read(QStringLiteral("pitra.sent")).value_or(QByteArray());
            cursorWhileAsking = document.cursorPosition();
            second.waitForFinished(5000);
            // Time enough for a sender that did not wait to have said so.
            QTest::qWait(300);
            returnedWhileAsking = records.has(QStringLiteral("pitra.returned"));
        };

        // The command starts the picture maker, whose request raises the question. Its return is
        // then awaited for up to 20 s.
        editor.command(Command::DecoratedTextCompanion);
        QTRY_VERIFY_WITH_TIMEOUT(records.has(QStringLiteral("pitra.returned")), 20000);

        // Exactly one program start went through the launcher, and its record shows it was given
        // "somo" and the program folder.
        QCOMPARE(folders.launcher.started.size(), 1);
        QCOMPARE(records.read(QStringLiteral("pitra.started")).value_or(QByteArray()),
                 startRecord(QStringLiteral("somo"), companions.folder()));
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages.first(),
                 ExpectedMessage::askedYesNo(QStringLiteral("よろしいですか？"), MapEditor::caption()));

        QVERIFY(secondHandled);
        QCOMPARE(secondSent, QByteArray("delivered"));
        // A cursor read at (64, 32) during the wait shows the second text acted on the map while
        // the first was still unanswered.
        QCOMPARE(cursorWhileAsking, QPoint(64, 32));
        QVERIFY2(!returnedWhileAsking, "the picture maker's send returned before the answer");
        QCOMPARE(records.read(QStringLiteral("pitra.returned")).value_or(QByteArray()),
                 QByteArray("delivered"));

        // The picture is the shared folder's mmap.sys. While the question stands, the map already
        // shows it at (32, 32) and is unchanged elsewhere. Yes keeps that image, and No returns
        // the map to its state before the command.
        const Expected<QImage> picture =
            PictureFile::load(editor.folders().sharedFolder() + QStringLiteral("/mmap.sys"));
        QVERIFY(picture);
        const QRect area(QPoint(32, 32), picture->size());
        QCOMPARE(rgb(shownWhileAsking.copy(area)), rgb(*picture));
        QVERIFY(TestImages::sameOutside(shownWhileAsking, before, area));
        QCOMPARE(document.image(), answer == Prompter::Yes ? shownWhileAsking : before);
    }

    // The user's Shift+F12 pastes as the command text does; no other shift state pastes.
    void pasteKeyFromKeyboardOrText_data()
    {
        // Typed rows press F12 with the given modifiers in a real window, and the others feed the
        // text through CommandText::parse. Only Shift alone and the text 123_1 paste.
        QTest::addColumn<bool>("typed");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("pastes");
        const int shift = int(Qt::ShiftModifier);
        QTest::newRow("Shift+F12") << true << shift << "" << true;
        const int ctrl = int(Qt::ControlModifier);
        QTest::newRow("Ctrl+Shift+F12") << true << (shift | ctrl) << "" << false;
        QTest::newRow("F12") << true << int(Qt::NoModifier) << "" << false;
        QTest::newRow("text 123_1") << false << 0 << "123_1" << true;
        QTest::newRow("text 123_3") << false << 0 << "123_3" << false;
        QTest::newRow("text 123_0") << false << 0 << "123_0" << false;
    }
    void pasteKeyFromKeyboardOrText()
    {
        QFETCH(bool, typed);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(bool, pastes);
        StandInSheets sheets;
        EditorFixture f(sheets.folder());
        // Keys pressed in a window reach the key table as the main window's do.
        QWidget window;
        // Keys pressed in this window are turned into a key code and shift state for keyDown, the
        // same entry that the text rows use.
        const KeyPreview keys(&window, [&f](int keyCode, int shiftState) {
            f.editor.keyDown(keyCode, shiftState);
        });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The picture file and tapp5m.sys are written into the shared folder before any key is
        // pressed.
        const QString shared = f.editor.folders().sharedFolder();
        const QImage picture = TestImages::pattern(QSize(50, 40));
        QVERIFY(TestImages::writeFile(shared + QStringLiteral("/mmap.sys"),
                                      TestImages::encoded(picture, "bmp")));
        QVERIFY(TestImages::writeFile(shared + QStringLiteral("/tapp5m.sys"), "mark"));
        f.editor.keyDown(39, 0);
        const QImage before = f.editor.document().image();
        f.prompter.answers = {Prompter::Yes};

        // A text that fails to parse sends no key at all, and its row then expects no paste.
        if (typed)
            QTest::keyClick(window.windowHandle(), Qt::Key_F12, Qt::KeyboardModifiers(modifiers));
        else if (const std::optional<CommandText::Key> key = CommandText::parse(text))
            f.editor.keyDown(key->code, key->shift);

        // A paste asks one question, answered Yes. A row that does not paste must leave both the
        // messages and the map untouched.
        QCOMPARE(f.prompter.messages.size(), pastes ? 1 : 0);
        const QImage after = f.editor.document().image();
        if (!pastes) {
            QCOMPARE(after, before);
            return;
        }
        // After the single key pressed beforehand, the 50 x 40 picture lands at (32, 0).
        const QRect area(QPoint(32, 0), picture.size());
        QCOMPARE(rgb(after.copy(area)), rgb(picture));
        QVERIFY(TestImages::sameOutside(after, before, area));
        // A later undo takes the picture away.
        f.editor.command(Command::Undo);
        QCOMPARE(f.editor.document().image(), before);
    }

    // The print command starts the real image companion. That companion must record its start
    // arguments and a BMP of the map as keru.somo.sys, and no question may be asked.
    void imageCompanionTakesTheMap()
    {
        CompanionFolders companions({QStringLiteral("keru")});
        EditorFixture f(companions.folder());
        f.folders.launcher.starter = m_system.get();
        companions.shareWith(f.editor);
        f.editor.keyDown(46, 0);
        f.editor.keyDown(13, 0);
        const QImage printed = f.editor.document().image();
        f.editor.command(Command::CompanionPrint);
        // The print's snapshot replaced the stamp's: Undo keeps the map as it is.
        f.editor.command(Command::Undo);
        QCOMPARE(f.editor.document().image(), printed);
        // The companion runs as a separate process, so its file is awaited for up to 20 s.
        QTRY_VERIFY_WITH_TIMEOUT(companions.records.has(QStringLiteral("keru.somo.sys")), 20000);
        QCOMPARE(companions.records.read(QStringLiteral("keru.started")).value_or(QByteArray()),
                 startRecord(QStringLiteral("somo"), companions.folder()));
        QVERIFY(isBmpOf(*companions.records.read(QStringLiteral("keru.somo.sys")),
                        f.editor.document().image()));
        QVERIFY(f.prompter.messages.isEmpty());
    }

    void missingCompanionOffersTheHomePage_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<QString>("product");
        QTest::addColumn<Prompter::Answer>("answer");
        QTest::newRow("button 5, yes") << Command::CompanionPrint << "♪ケルノ" << Prompter::Yes;
        QTest::newRow("button 6, no") << Command::DecoratedTextCompanion << "♪ピトラ" << Prompter::No;
        QTest::newRow("button 13, yes") << Command::IconCompanion << "♪ドゥフォ" << Prompter::Yes;
    }
    // Only the companion for the command is left out of the folder. The question names its product
    // and the major version. A Yes opens the home page once, and no program is ever started.
    void missingCompanionOffersTheHomePage()
    {
        QFETCH(Command, command);
        QFETCH(QString, product);
        QFETCH(Prompter::Answer, answer);
        // The other two are there.
        QStringList others{"keru", "pitra", "dufo"};
        // Indexes 0, 1 and 2 remove keru, pitra and dufo for CompanionPrint,
        // DecoratedTextCompanion and any other command (IconCompanion here).
        others.removeAt(command == Command::CompanionPrint ? 0
                        : command == Command::DecoratedTextCompanion ? 1
                                                                     : 2);
        CompanionFolders companions(others);
        EditorFixture f(companions.folder());
        // The number of the version bar.
        const QString major = QString::number(MapEditor::MajorVersion);
        f.prompter.answers = {answer};
        f.editor.command(command);

        QCOMPARE(f.prompter.messages.size(), 1);
        QCOMPARE(f.prompter.messages.first(),
                 ExpectedMessage::askedYesNo("Tovaki♪ラピコシリーズ " + product + " Ver" + major
                                                 + " をインストールする必要があります。\nインストールしますか？",
                                             MapEditor::caption()));
        const QStringList visited{MapEditor::homePageAddress()};
        QCOMPARE(f.folders.launcher.opened, answer == Prompter::Yes ? visited : QStringList{});
        QVERIFY(f.folders.launcher.started.isEmpty());
    }

    // Started by a companion, the program hands its map back as it closes:
    // by the time the editor has closed, the image companion has had its
    // "122_1" and found its files complete.
    void handBackAtClose_data()
    {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<bool>("banner");
        QTest::addColumn<bool>("forImageCompanion");
        QTest::newRow("keru") << "keru" << true << true;
        QTest::newRow("another caller") << "pitra" << false << false;
    }
    // A keru companion listens while the map is edited and the editor closed. In both rows it
    // receives 122_1, and tapp5m.sys holds the map as a BMP. keru.sys is written only when the
    // command line named keru.
    void handBackAtClose()
    {
        QFETCH(QString, commandLine);
        QFETCH(bool, banner);
        QFETCH(bool, forImageCompanion);
        CompanionFolders companions({QStringLiteral("keru")});
        // The command line names the caller, and only keru here shows the caller banner.
        EditorFixture f(companions.folder(), commandLine);
        QCOMPARE(f.editor.callerBanner(), banner);
        companions.shareWith(f.editor);
        QProcess companion;
        companion.start(companions.program(QStringLiteral("keru")), {QStringLiteral("listen")});
        // Waits until the companion reports that it listens, so the text sent at close has a
        // listener.
        QTRY_VERIFY_WITH_TIMEOUT(companions.records.has(QStringLiteral("keru.listening")), 20000);
        f.editor.keyDown(13, 0);
        f.editor.keyDown(39, 0);
        f.editor.keyDown(13, 0);
        const QImage map = f.editor.document().image();

        // The records below are read at once without waiting, so the hand-over must be complete by
        // the time close returns.
        f.editor.close();

        const CompanionRecords &records = companions.records;
        QCOMPARE(records.read(QStringLiteral("keru.received")).value_or(QByteArray()),
                 QByteArray("122_1\n"));
        const QString shared = f.editor.folders().sharedFolder();
        QVERIFY(isBmpOf(TestImages::readFile(shared + QStringLiteral("/tapp5m.sys")), map));
        if (forImageCompanion) {
            QVERIFY(isBmpOf(TestImages::readFile(shared + QStringLiteral("/keru.sys")), map));
            // Complete when the companion heard from us.
            QVERIFY(isBmpOf(*records.read(QStringLiteral("keru.keru.sys")), map));
        } else {
            QVERIFY(!QFileInfo::exists(shared + QStringLiteral("/keru.sys")));
            QVERIFY(!records.has(QStringLiteral("keru.keru.sys")));
        }
        // The companion must exit on its own within 10 s.
        QVERIFY(companion.waitForFinished(10000));
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // Without a command line, closing sends no text and leaves the shared folder empty.
    void noCallerSendsNothingAtClose()
    {
        CompanionFolders companions({QStringLiteral("keru")});
        EditorFixture f(companions.folder());
        companions.shareWith(f.editor);
        QProcess companion;
        companion.start(companions.program(QStringLiteral("keru")), {QStringLiteral("listen")});
        QTRY_VERIFY_WITH_TIMEOUT(companions.records.has(QStringLiteral("keru.listening")), 20000);
        f.editor.close();
        // A text on its way would have arrived well within this.
        QTest::qWait(500);
        QVERIFY(!companions.records.has(QStringLiteral("keru.received")));
        QVERIFY(QDir(f.editor.folders().sharedFolder()).isEmpty());
        // This companion never received a text, so it is killed rather than waited for.
        companion.kill();
        companion.waitForFinished(5000);
    }
};

QTEST_MAIN(TestCompanions)
#include "xvfb_companions.moc"
