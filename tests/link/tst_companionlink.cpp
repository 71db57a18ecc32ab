// The companions' side of the map: their launches, the install question, the paste of a handed-back picture and the hand-over at close.
#include "core/launcher.h"
#include "expectedmessage.h"
#include "link/companionlink.h"
#include "link/companionprogram.h"
#include "model/map/mapdocument.h"
#include "model/map/picturefile.h"
#include "recordinglauncher.h"
#include "scriptedprompter.h"
#include "testimages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The title expected on every message box the link shows; it is handed to the link and compared
// against what the prompter recorded.
const QString Caption = QStringLiteral("♪ソモラ[Tovaki♪ラピコ]");
// The version the install question names, seen as "Ver22" in the expected texts.
constexpr int MajorVersion = 22;

#ifdef Q_OS_WIN
// Added to a companion's name to form its file name in the program folder.
const QString ExecutableSuffix = QStringLiteral(".exe");
#else
// Empty here, so a companion's file is its bare name.
const QString ExecutableSuffix;
#endif

// The values are the button numbers the data rows are named by.
enum class Button { ImagePrint = 5, DecoratedText = 6, Icon = 13 };

// Creates the folder with mkpath, which also makes missing parents, and returns its path.
QString madeFolder(const QTemporaryDir &dir, const QString &name)
{
    const QString path = dir.filePath(name);
    QDir().mkpath(path);
    return path;
}

// Comparing in one fixed format lets a decoded picture match however its decoder chose to store
// the pixels.
QImage rgb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

// Each test builds its own: a temporary folder holding the program and shared folders, a scripted
// prompter, a recording launcher, a 12 x 10 cell map, and the link wired to all of them.
struct Fixture
{
    // Declared first: members are built in declaration order, and both folder members below create
    // their folders inside it.
    QTemporaryDir dir;
    // A space in both, as in many a user's folders.
    const QString programFolder = madeFolder(dir, QStringLiteral("program folder"));
    const QString sharedFolder = madeFolder(dir, QStringLiteral("shared folder"));
    ScriptedPrompter prompter;
    RecordingLauncher launcher;
    MapDocument document;
    int homePageVisits = 0;
    // Declared after everything it refers to, for the same reason of build order; the last
    // argument counts calls to the home-page callback.
    CompanionLink link{{prompter, launcher, document, programFolder, sharedFolder, Caption,
                        MajorVersion, [this] { ++homePageVisits; }}};

    // 12 x 10 cells of 32 pixels give the 384 x 320 map the pattern is made to fill, so later
    // checks run against a map that is not plain white.
    Fixture()
    {
        {
            EditUnit unit = document.beginEdit(EditAction::ResizeMap);
            unit.resize(QSize(12, 10));
        }
        // Undo goes back to the white map until a unit says otherwise.
        EditUnit unit = document.beginEdit(EditAction::PictureToCell);
        unit.pastePicture(TestImages::pattern(QSize(384, 320)), false);
    }

    // The paste as the editor runs it, in its own unit; whether the unit
    // ended inside it.
    bool paste()
    {
        // The unit is opened here and passed in; whether it is still open afterwards tells whether
        // pasteHandedBack ended it itself.
        EditUnit unit = document.beginEdit(EditAction::PasteHandedBack);
        link.pasteHandedBack(unit);
        return !unit.isOpen();
    }

    // The map after Undo: what the last snapshot holds.
    QImage undone()
    {
        // Runs Undo in its own unit and returns the map that results.
        EditUnit unit = document.beginEdit(EditAction::Undo);
        unit.undo();
        return document.image();
    }

    QString shared(const QString &name) const { return sharedFolder + u'/' + name; }

    // Writes a plain text file at the companion's path, which is enough for the link to find it
    // present; it is not a runnable program, which companionThatCannotStartIsTold relies on.
    void install(const QString &name) const
    {
        TestImages::writeFile(programFolder + u'/' + name + ExecutableSuffix, "program");
    }

    // The buttons as the editor runs them, each in the unit of its action.
    void press(Button button)
    {
        // Each case keeps its unit alive in a scope for the length of the call, so the link runs
        // inside an open edit of that action.
        switch (button) {
        case Button::ImagePrint: {
            const EditUnit unit = document.beginEdit(EditAction::CompanionPrint);
            link.printWithImageCompanion();
            break;
        }
        case Button::DecoratedText: {
            const EditUnit unit = document.beginEdit(EditAction::DecoratedTextCompanion);
            link.makeDecoratedText();
            break;
        }
        case Button::Icon: {
            const EditUnit unit = document.beginEdit(EditAction::IconCompanion);
            link.makeIcon();
            break;
        }
        }
    }

    // What a companion leaves before it asks for the paste.
    void handBackPicture(const QByteArray &pictureFile) const
    {
        // The mark comes with the picture: nothingToPaste shows that a picture with no mark is not
        // pasted.
        TestImages::writeFile(shared(QStringLiteral("tapp5m.sys")), "mark");
        TestImages::writeFile(shared(QStringLiteral("mmap.sys")), pictureFile);
    }
};

// A file of ours as the companions read it: a BMP of exactly this map.
bool isBmpOf(const QString &path, const QImage &map)
{
    // The first bytes are checked too, because a file in another format could decode to the same
    // pixels.
    if (!TestImages::readFile(path).startsWith("BM"))
        return false;
    const Expected<QImage> read = PictureFile::load(path);
    return read && rgb(*read) == rgb(map);
}

} // namespace

class TestCompanionLink : public QObject
{
    Q_OBJECT
private slots:
    // The question depends only on the kind and the major version; the row with 7 shows that the
    // version is not fixed.
    void installQuestionWording_data()
    {
        QTest::addColumn<CompanionProgram::Kind>("kind");
        QTest::addColumn<int>("major");
        QTest::addColumn<QString>("question");
        QTest::newRow("image, 22") << CompanionProgram::Kind::Image << 22
                                   << "Tovaki♪ラピコシリーズ ♪ケルノ Ver22 をインストールする必要があります。\n"
                                      "インストールしますか？";
        QTest::newRow("decorated text, 22")
            << CompanionProgram::Kind::DecoratedText << 22
            << "Tovaki♪ラピコシリーズ ♪ピトラ Ver22 をインストールする必要があります。\n"
               "インストールしますか？";
        QTest::newRow("icon, 7") << CompanionProgram::Kind::Icon << 7
                                 << "Tovaki♪ラピコシリーズ ♪ドゥフォ Ver7 をインストールする必要があります。\n"
                                    "インストールしますか？";
    }
    void installQuestionWording()
    {
        QFETCH(CompanionProgram::Kind, kind);
        QFETCH(int, major);
        QFETCH(QString, question);
        QCOMPARE(CompanionProgram(kind).installQuestion(major), question);
    }

    // Three buttons, each answered Yes and No: six rows.
    void missingCompanionAsksToInstall_data()
    {
        QTest::addColumn<Button>("button");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("product");
        QTest::addColumn<Prompter::Answer>("answer");
        for (Prompter::Answer answer : {Prompter::Yes, Prompter::No}) {
            const char *said = answer == Prompter::Yes ? "yes" : "no";
            QTest::addRow("button 5, %s", said) << Button::ImagePrint << "keru" << "♪ケルノ" << answer;
            QTest::addRow("button 6, %s", said)
                << Button::DecoratedText << "pitra" << "♪ピトラ" << answer;
            QTest::addRow("button 13, %s", said) << Button::Icon << "dufo" << "♪ドゥフォ" << answer;
        }
    }
    void missingCompanionAsksToInstall()
    {
        QFETCH(Button, button);
        QFETCH(QString, name);
        QFETCH(QString, product);
        QFETCH(Prompter::Answer, answer);
        Fixture f;
        // The other companions' presence does not count.
        for (const char *other : {"keru", "pitra", "dufo"}) {
            if (name != QLatin1String(other))
                f.install(QString::fromLatin1(other));
        }
        f.prompter.answers = {answer};
        f.press(button);

        // Exactly one question, with the caption as its title; Yes visits the home page once, No
        // never, and nothing is launched either way.
        QCOMPARE(f.prompter.messages.size(), 1);
        QCOMPARE(f.prompter.messages.first(),
                 ExpectedMessage::askedYesNo("Tovaki♪ラピコシリーズ " + product
                                                 + " Ver22 をインストールする必要があります。\nインストールしますか？",
                                             Caption));
        QCOMPARE(f.homePageVisits, answer == Prompter::Yes ? 1 : 0);
        QVERIFY(f.launcher.started.isEmpty());
    }

    void companionStartsFromTheProgramFolder_data()
    {
        QTest::addColumn<Button>("button");
        QTest::addColumn<QString>("name");
        QTest::newRow("button 5") << Button::ImagePrint << "keru";
        QTest::newRow("button 6") << Button::DecoratedText << "pitra";
        QTest::newRow("button 13") << Button::Icon << "dufo";
    }
    // With the companion present, nothing is asked, and exactly one start is recorded: the full
    // path in the program folder, the single argument "somo", and the program folder as working
    // folder.
    void companionStartsFromTheProgramFolder()
    {
        QFETCH(Button, button);
        QFETCH(QString, name);
        Fixture f;
        f.install(name);
        f.press(button);

        QVERIFY(f.prompter.messages.isEmpty());
        QCOMPARE(f.launcher.started.size(), 1);
        const RecordingLauncher::Start &start = f.launcher.started.first();
        QCOMPARE(start.program, f.programFolder + u'/' + name + ExecutableSuffix);
        QCOMPARE(start.arguments, QStringList{"somo"});
        QCOMPARE(start.workingFolder, f.programFolder);
    }

    // A folder at the executable's path must count as no companion, so the install question is
    // asked; answering No keeps the home page closed.
    void folderNamedLikeTheCompanionIsNoCompanion()
    {
        Fixture f;
        QDir().mkpath(f.programFolder + QStringLiteral("/keru") + ExecutableSuffix);
        f.prompter.answers = {Prompter::No};
        f.link.printWithImageCompanion();
        QCOMPARE(f.prompter.messages.size(), 1);
        QVERIFY(f.prompter.messages.first().text.startsWith("Tovaki♪ラピコシリーズ ♪ケルノ Ver22"));
        QVERIFY(f.launcher.started.isEmpty());
    }

    // The real launcher is set as the recording launcher's starter, so that the start is actually
    // tried on the file that install() wrote.
    void companionThatCannotStartIsTold()
    {
        Fixture f;
        // Not a program at all: the system refuses to run it.
        f.install(QStringLiteral("pitra"));
        const std::unique_ptr<Launcher> system = Launcher::create();
        f.launcher.starter = system.get();
        f.press(Button::DecoratedText);
        QCOMPARE(f.prompter.messages.size(), 1);
        const Prompter::Message &told = f.prompter.messages.first();
        // The message names the program folder with the platform's own separators.
        QVERIFY2(told.text.contains(QDir::toNativeSeparators(f.programFolder)),
                 qPrintable(told.text));
        QVERIFY(told.text.contains(QStringLiteral("起動できませんでした")));
        QCOMPARE(told.title, Caption);
    }

    // The image companion takes the map from the shared folder, present or not.
    void imageButtonHandsOverTheMap_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::newRow("installed") << true;
        QTest::newRow("missing") << false;
    }
    // somo.sys already holds other content and must be replaced by a BMP of the current map,
    // whether or not the companion is installed; a launch is recorded only when it is.
    void imageButtonHandsOverTheMap()
    {
        QFETCH(bool, installed);
        Fixture f;
        if (installed)
            f.install(QStringLiteral("keru"));
        TestImages::writeFile(f.shared(QStringLiteral("somo.sys")), "an older map");
        f.link.printWithImageCompanion();
        QVERIFY(isBmpOf(f.shared(QStringLiteral("somo.sys")), f.document.image()));
        QCOMPARE(f.launcher.started.size(), installed ? 1 : 0);
        // Nothing else beside it: the write left no temporary file behind.
        QCOMPARE(QDir(f.sharedFolder).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"somo.sys"});
    }

    void otherButtonsWriteNothing_data()
    {
        QTest::addColumn<Button>("button");
        QTest::newRow("button 6") << Button::DecoratedText;
        QTest::newRow("button 13") << Button::Icon;
    }
    // Buttons 6 and 13 leave the shared folder without any entry, hidden ones included.
    void otherButtonsWriteNothing()
    {
        QFETCH(Button, button);
        Fixture f;
        f.press(button);
        QVERIFY(QDir(f.sharedFolder)
                    .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    // Started without the map, the companion would print an old one.
    void unwritableMapStartsNothing()
    {
        // A folder in somo.sys's place makes the map impossible to write: nothing is launched, and
        // the one message names that path.
        Fixture f;
        f.install(QStringLiteral("keru"));
        QDir().mkpath(f.shared(QStringLiteral("somo.sys")));
        f.link.printWithImageCompanion();
        QVERIFY(f.launcher.started.isEmpty());
        QCOMPARE(f.prompter.messages.size(), 1);
        QVERIFY(f.prompter.messages.first().text.contains(
            QDir::toNativeSeparators(f.shared(QStringLiteral("somo.sys")))));
    }

    // Each format answered Yes and No; JPEG is lossy, so the expected pixels are decoded from the
    // written file, not taken from the original picture.
    void pasteAtTheCursor_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<Prompter::Answer>("answer");
        for (const char *format : {"bmp", "jpg"}) {
            QTest::addRow("%s, yes", format) << format << Prompter::Yes;
            QTest::addRow("%s, no", format) << format << Prompter::No;
        }
    }
    void pasteAtTheCursor()
    {
        QFETCH(QString, format);
        QFETCH(Prompter::Answer, answer);
        Fixture f;
        // Larger than a cell both ways, so it covers cells right of and below the cursor.
        const QImage picture = TestImages::pattern(QSize(70, 45)).mirrored(true, false);
        f.handBackPicture(TestImages::encoded(picture, format.toLatin1().constData()));
        const Expected<QImage> expected = PictureFile::load(f.shared(QStringLiteral("mmap.sys")));
        QVERIFY(expected);
        // One cell right and one down puts the cursor's corner at (32, 32), the corner of the area
        // checked below.
        f.document.moveCursor(CursorStep::Right);
        f.document.moveCursor(CursorStep::Down);
        const QImage before = f.document.image();
        // The map as the paste left it, before any answer.
        QImage seen;
        f.prompter.answers = {answer};
        // Keeps only the first change after the paste starts, which is the map with the picture on
        // it while the question is still open.
        QObject::connect(&f.document, &MapDocument::changed, &f.document, [&] {
            if (seen.isNull())
                seen = f.document.image();
        });

        // The scripted prompter answers during this call.
        const bool ended = f.paste();

        QCOMPARE(f.prompter.messages.size(), 1);
        QCOMPARE(f.prompter.messages.first(),
                 ExpectedMessage::askedYesNo(QStringLiteral("よろしいですか？"), Caption));
        // The picture was on the map while the question stood.
        const QRect area(QPoint(32, 32), expected->size());
        QCOMPARE(rgb(seen.copy(area)), rgb(*expected));
        QVERIFY(TestImages::sameOutside(seen, before, area));
        // A No discards the paste's unit: the snapshot goes back on the map.
        QCOMPARE(ended, answer == Prompter::No);
        if (answer == Prompter::Yes)
            QCOMPARE(rgb(f.document.image()), rgb(seen));
        else
            QCOMPARE(f.document.image(), before);
        // Undo returns to the map from before the paste in both cases, so the paste's unit took a
        // snapshot.
        QCOMPARE(f.undone(), before);
    }

    // 20 steps each way stop at the last cell, (352, 288) = (11 x 32, 9 x 32) on a 12 x 10 map;
    // only the 32 x 32 top-left part of the 80 x 80 picture lands, and the map keeps its size.
    void pasteIsCutOffAtTheMapsEdge()
    {
        Fixture f;
        const QImage picture = TestImages::pattern(QSize(80, 80));
        f.handBackPicture(TestImages::encoded(picture, "bmp"));
        for (int i = 0; i < 20; ++i) {
            f.document.moveCursor(CursorStep::Right);
            f.document.moveCursor(CursorStep::Down);
        }
        QCOMPARE(f.document.cursorPosition(), QPoint(352, 288));
        const QImage before = f.document.image();
        f.paste();
        QCOMPARE(f.document.image().size(), before.size());
        QCOMPARE(rgb(f.document.image().copy(352, 288, 32, 32)), rgb(picture.copy(0, 0, 32, 32)));
        QVERIFY(TestImages::sameOutside(f.document.image(), before, QRect(352, 288, 32, 32)));
    }

    // Nothing to paste: the snapshot is taken all the same, and nobody is asked.
    void nothingToPaste_data()
    {
        QTest::addColumn<bool>("mark");
        QTest::addColumn<QByteArray>("pictureFile");
        QTest::addColumn<bool>("pictureIsFolder");
        const QByteArray bmp = TestImages::encoded(TestImages::pattern(QSize(40, 40)), "bmp");
        QTest::newRow("no mark") << false << bmp << false;
        QTest::newRow("no picture") << true << QByteArray() << false;
        QTest::newRow("empty picture file") << true << QByteArray("") << false;
        QTest::newRow("not a picture") << true << QByteArray("plain words, not pixels") << false;
        QTest::newRow("cut short") << true << bmp.left(bmp.size() / 2) << false;
        QTest::newRow("a folder instead") << true << QByteArray() << true;
    }
    void nothingToPaste()
    {
        QFETCH(bool, mark);
        QFETCH(QByteArray, pictureFile);
        QFETCH(bool, pictureIsFolder);
        Fixture f;
        if (mark)
            TestImages::writeFile(f.shared(QStringLiteral("tapp5m.sys")), "mark");
        if (pictureIsFolder)
            QDir().mkpath(f.shared(QStringLiteral("mmap.sys")));
        else if (!pictureFile.isNull())
            TestImages::writeFile(f.shared(QStringLiteral("mmap.sys")), pictureFile);
        const QImage before = f.document.image();
        // The unit stays open and the map stays as it was, with no question asked.
        QVERIFY(!f.paste());
        QCOMPARE(f.document.image(), before);
        QVERIFY(f.prompter.messages.isEmpty());
        // Undo had gone back to the white map before.
        QCOMPARE(f.undone(), before);
    }

    // Only a command line of exactly "keru" adds keru.sys; any other non-empty line writes only
    // tapp5m.sys; an empty line writes nothing.
    void handBackAtClose_data()
    {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<QStringList>("written");
        QTest::newRow("the image companion")
            << "keru" << QStringList{"keru.sys", "tapp5m.sys"};
        QTest::newRow("another caller") << "pitra" << QStringList{"tapp5m.sys"};
        QTest::newRow("the image companion's name among others")
            << "keru somo" << QStringList{"tapp5m.sys"};
        QTest::newRow("only a blank") << " " << QStringList{"tapp5m.sys"};
        QTest::newRow("no caller") << "" << QStringList{};
    }
    void handBackAtClose()
    {
        QFETCH(QString, commandLine);
        QFETCH(QStringList, written);
        Fixture f;
        // Left from an earlier exchange: replaced, never kept.
        TestImages::writeFile(f.shared(QStringLiteral("tapp5m.sys")), "old");
        f.link.handBack(commandLine);
        QStringList files = QDir(f.sharedFolder).entryList(QDir::Files | QDir::Hidden);
        // With nothing written, the old mark must be left untouched; it is taken off the list so
        // that only new files are compared.
        if (written.isEmpty()) {
            QCOMPARE(TestImages::readFile(f.shared(QStringLiteral("tapp5m.sys"))), "old");
            files.removeOne(QStringLiteral("tapp5m.sys"));
        }
        QCOMPARE(files, written);
        // Each file written is a BMP of the current map.
        for (const QString &name : written)
            QVERIFY2(isBmpOf(f.shared(name), f.document.image()), qPrintable(name));
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // A step that fails is passed over and the next one runs.
    void handBackGoesOnAfterAFailedStep()
    {
        Fixture f;
        // A folder in tapp5m.sys's place makes that step fail; keru.sys must still be written, and
        // nothing is shown to the user.
        QDir().mkpath(f.shared(QStringLiteral("tapp5m.sys")));
        f.link.handBack(QStringLiteral("keru"));
        QVERIFY(QFileInfo(f.shared(QStringLiteral("tapp5m.sys"))).isDir());
        QVERIFY(isBmpOf(f.shared(QStringLiteral("keru.sys")), f.document.image()));
        QVERIFY(f.prompter.messages.isEmpty());
    }

    // Only an exact, case-sensitive "keru" counts: capitals, the suffix or a trailing blank are
    // all refused.
    void bannerCaller_data()
    {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<bool>("imageCompanion");
        QTest::newRow("keru") << "keru" << true;
        QTest::newRow("capitals") << "KERU" << false;
        QTest::newRow("with the executable's suffix") << "keru.exe" << false;
        QTest::newRow("with a blank") << "keru " << false;
        QTest::newRow("another") << "dufo" << false;
        QTest::newRow("none") << "" << false;
    }
    void bannerCaller()
    {
        QFETCH(QString, commandLine);
        QFETCH(bool, imageCompanion);
        QCOMPARE(CompanionLink::calledByImageCompanion(commandLine), imageCompanion);
    }
};

// Builds an application object before the tests run, which the map and picture tests here need.
QTEST_MAIN(TestCompanionLink)
#include "tst_companionlink.moc"
