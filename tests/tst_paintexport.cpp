// The export to a paint program: the desktop file, the message and the program started.
#include "app/mainwindow.h"
#include "map/mapcanvas.h"
#include "scriptedprompter.h"
#include "testfolders.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Tests command 12, which asks for a file name, saves the map as a BMP on the desktop, shows a
// message and then starts a program with that file. The fixture places the desktop in a folder
// whose name contains a space and paints one tile, so the saved picture differs from a blank map.
// The launcher records which program was started or which file was opened. Tests check the choice
// of program, the handling of an unusable name and an existing file, and that cancelling or a
// missing desktop ends without messages, files or launches.
struct Fixture
{
    TestFolders folders;
    ScriptedPrompter prompter;
    std::unique_ptr<MainWindow> window;

    explicit Fixture(const QString &desktopName = QStringLiteral("Desk top"))
    {
        // The space in the default name checks that paths with spaces reach the launcher
        // unchanged.
        folders.desktop = folders.base() + u'/' + desktopName;
        QDir().mkpath(folders.desktop);
        window = folders.makeWindow(prompter);
        QImage tile(32, 32, QImage::Format_RGB32);
        tile.fill(qRgb(10, 120, 230));
        window->canvas()->paintAtCursor(tile);
    }
};

} // namespace

class TestPaintExport : public QObject
{
    Q_OBJECT
private slots:
    void programChosen_data()
    {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("program");
        // The rows give the preference kolourpaint, then pinta, then gimp, then mtpaint, whatever
        // the order of installation.
        QTest::newRow("kolourpaint first") << QStringList{"mtpaint", "gimp", "kolourpaint"}
                                           << "/usr/bin/kolourpaint";
        QTest::newRow("pinta before gimp") << QStringList{"gimp", "pinta"} << "/usr/bin/pinta";
        QTest::newRow("gimp") << QStringList{"gimp", "mtpaint"} << "/usr/bin/gimp";
        QTest::newRow("mtpaint") << QStringList{"mtpaint"} << "/usr/bin/mtpaint";
        // With none installed the file is handed to the launcher's opened list rather than started
        // with a program.
        QTest::newRow("none: the default program") << QStringList{} << "";
    }
    void programChosen()
    {
        QFETCH(QStringList, installed);
        QFETCH(QString, program);
        Fixture f;
        for (const QString &name : installed)
            f.folders.launcher.installed.insert(name, "/usr/bin/" + name);
        // The answer becomes the file name on the desktop, with .bmp appended.
        f.prompter.inputAnswers = {"route map"};

        f.window->command(12);

        QCOMPARE(f.prompter.inputs.size(), 1);
        QCOMPARE(f.prompter.inputs.first().prompt,
                 QStringLiteral("先にbmp形式でデスクトップにファイル保存します。ファイル名を指定して下さい"));
        QCOMPARE(f.prompter.inputs.first().title, QStringLiteral("MSペイント起動"));
        const QString path = f.folders.desktop + QStringLiteral("/route map.bmp");
        QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32), f.window->canvas()->mapImage());
        QCOMPARE(f.prompter.messages.size(), 1);
        const Prompter::Message m = f.prompter.messages.first();
        QCOMPARE(m.text, QStringLiteral("ペイントを起動します"));
        QCOMPARE(m.title, MainWindow::caption());
        QCOMPARE(m.icon, Prompter::Icon::None);
        QCOMPARE(m.buttons, Prompter::Buttons::Ok);
        // The path is one argument as it stands, spaces and all: no shell, no quotes.
        if (program.isEmpty()) {
            QCOMPARE(f.folders.launcher.opened, QStringList{path});
            QVERIFY(f.folders.launcher.started.isEmpty());
        } else {
            QCOMPARE(f.folders.launcher.started.size(), 1);
            QCOMPARE(f.folders.launcher.started.first().program, program);
            QCOMPARE(f.folders.launcher.started.first().arguments, QStringList{path});
            QVERIFY(f.folders.launcher.opened.isEmpty());
        }
    }

    // The colon and the letters become full-width characters: a:b is saved as ａ：ｂ.bmp, replacing
    // the old file without asking, so the only message is the start message.
    void replacesWithoutAQuestionAndCleansTheName()
    {
        Fixture f;
        const QString path = f.folders.desktop + QStringLiteral("/ａ：ｂ.bmp");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old export");
        old.close();
        f.prompter.inputAnswers = {"a:b"};
        f.window->command(12);
        QCOMPARE(f.prompter.messages.size(), 1);
        QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32), f.window->canvas()->mapImage());
        QCOMPARE(f.folders.launcher.opened, QStringList{path});
    }

    void quietEnds_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("desktopMissing");
        // An empty answer counts as cancelling, and a missing desktop ends just as silently after
        // the name is given.
        QTest::newRow("cancelled") << "" << false;
        QTest::newRow("desktop missing") << "map" << true;
    }
    void quietEnds()
    {
        QFETCH(QString, answer);
        QFETCH(bool, desktopMissing);
        Fixture f;
        if (desktopMissing)
            QVERIFY(QDir(f.folders.desktop).removeRecursively());
        f.prompter.inputAnswers = {answer};
        f.window->command(12);
        QCOMPARE(f.prompter.inputs.size(), 1);
        QVERIFY(f.prompter.messages.isEmpty());
        QVERIFY(f.folders.launcher.opened.isEmpty());
        QVERIFY(f.folders.launcher.started.isEmpty());
        // The desktop folder holds no file, or it does not exist and lists nothing.
        QCOMPARE(QDir(f.folders.desktop).entryList(QDir::Files), QStringList());
    }
};

QTEST_MAIN(TestPaintExport)
#include "tst_paintexport.moc"
