// The export to a paint program: the desktop file, the message and the program started.
#include "expectedmessage.h"
#include "model/files/paintexport.h"
#include "scriptedprompter.h"
#include "testfolders.h"
#include "testimages.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

namespace {

const QString Caption = QStringLiteral("地図の窓");

struct Fixture
{
    TestFolders folders;
    ScriptedPrompter prompter;
    // Every pixel its own, so a file that is not exactly this map shows.
    const QImage map = TestImages::pattern(QSize(384, 320));

    // A desktop whose name has a space, as many do.
    Fixture() { folders.desktop = makeDesktop(QStringLiteral("Desk top")); }

    QString makeDesktop(const QString &name) const
    {
        const QString path = folders.base() + u'/' + name;
        QDir().mkpath(path);
        return path;
    }

    void exportMap(const QString &desktop)
    {
        PaintExport(prompter, folders.launcher, desktop, Caption).exportToPaint(map);
    }
    void exportMap() { exportMap(folders.desktop); }

    QImage saved(const QString &path) const
    {
        return QImage(path).convertToFormat(QImage::Format_RGB32);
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
#ifdef Q_OS_WIN
        QTest::newRow("the system's own, whatever else is installed")
            << QStringList{"gimp", "kolourpaint"} << "mspaint.exe";
#else
        QTest::newRow("kolourpaint first") << QStringList{"mtpaint", "gimp", "kolourpaint"}
                                           << "/usr/bin/kolourpaint";
        QTest::newRow("pinta before gimp") << QStringList{"gimp", "pinta"} << "/usr/bin/pinta";
        QTest::newRow("gimp") << QStringList{"gimp", "mtpaint"} << "/usr/bin/gimp";
        QTest::newRow("mtpaint") << QStringList{"mtpaint"} << "/usr/bin/mtpaint";
        QTest::newRow("none: the default program") << QStringList{} << "";
#endif
    }
    void programChosen()
    {
        QFETCH(QStringList, installed);
        QFETCH(QString, program);
        Fixture f;
        for (const QString &name : installed)
            f.folders.launcher.installed.insert(name, "/usr/bin/" + name);
        f.prompter.inputAnswers = {"route map"};

        f.exportMap();

        QCOMPARE(f.prompter.inputs.size(), 1);
        QCOMPARE(f.prompter.inputs.first().prompt,
                 QStringLiteral("先にbmp形式でデスクトップにファイル保存します。ファイル名を指定して下さい"));
        QCOMPARE(f.prompter.inputs.first().title, QStringLiteral("MSペイント起動"));
        const QString path = f.folders.desktop + QStringLiteral("/route map.bmp");
        QCOMPARE(f.saved(path), f.map);
        QCOMPARE(f.prompter.messages.size(), 1);
        QCOMPARE(f.prompter.messages.first(),
                 ExpectedMessage::told(QStringLiteral("ペイントを起動します"), Caption));
        // The path is one argument, spaces and all, in the system's own form:
        // no shell, no quotes.
        if (program.isEmpty()) {
            QCOMPARE(f.folders.launcher.opened, QStringList{path});
            QVERIFY(f.folders.launcher.started.isEmpty());
        } else {
            QCOMPARE(f.folders.launcher.started.size(), 1);
            QCOMPARE(f.folders.launcher.started.first().program, program);
            QCOMPARE(f.folders.launcher.started.first().arguments,
                     QStringList{QDir::toNativeSeparators(path)});
            QVERIFY(f.folders.launcher.opened.isEmpty());
        }
    }

    void replacesWithoutAQuestionAndCleansTheName()
    {
        Fixture f;
        const QString path = f.folders.desktop + QStringLiteral("/ａ：ｂ.bmp");
        QVERIFY(TestImages::writeFile(path, "old export"));
        f.prompter.inputAnswers = {"a:b"};
        f.exportMap();
        QCOMPARE(f.prompter.messages.size(), 1);
        QCOMPARE(f.saved(path), f.map);
        // Opened as a document or given to a paint program, as the system goes.
        const RecordingLauncher &launcher = f.folders.launcher;
        const QStringList handed = launcher.started.isEmpty() ? launcher.opened
                                                              : launcher.started.first().arguments;
        QCOMPARE(handed, QStringList{QDir::toNativeSeparators(path)});
        QCOMPARE(QDir(f.folders.desktop).entryList(QDir::Files), QStringList{"ａ：ｂ.bmp"});
    }

    void quietEnds_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("desktop"); // "-": the fixture's own, which exists
        QTest::newRow("cancelled") << "" << "-";
        QTest::newRow("no desktop at all") << "map" << "";
    }
    void quietEnds()
    {
        QFETCH(QString, answer);
        QFETCH(QString, desktop);
        Fixture f;
        if (desktop == QLatin1String("-"))
            desktop = f.folders.desktop;
        f.prompter.inputAnswers = {answer};
        f.exportMap(desktop);
        QCOMPARE(f.prompter.inputs.size(), 1);
        QVERIFY(f.prompter.messages.isEmpty());
        QVERIFY(f.folders.launcher.opened.isEmpty());
        QVERIFY(f.folders.launcher.started.isEmpty());
        // Nothing written: not on the desktop, not beside it, no missing desktop made.
        QCOMPARE(QDir(f.folders.desktop).entryList(QDir::Files), QStringList());
        QCOMPARE(QDir(f.folders.base()).entryList(QDir::Files), QStringList());
    }

    // A minimal desktop has no desktop folder until something makes it: the
    // export makes it, saves and starts Paint.
    void missingDesktopMade()
    {
        Fixture f;
        const QString desktop = f.folders.base() + QStringLiteral("/new home/Desktop");
        f.prompter.inputAnswers = {QStringLiteral("map")};
        f.exportMap(desktop);
        QCOMPARE(f.saved(desktop + QStringLiteral("/map.bmp")), f.map);
        QCOMPARE(f.prompter.messages.first(),
                 ExpectedMessage::told(QStringLiteral("ペイントを起動します"), Caption));
        QCOMPARE(f.folders.launcher.started.size() + f.folders.launcher.opened.size(), 1);
    }

    // A file that cannot be written is told under a title that says what
    // failed, with its path and why; Paint is not started.
    void saveFailureTold()
    {
        Fixture f;
        // A file where the desktop's parent should be: nothing can make it.
        QVERIFY(TestImages::writeFile(f.folders.base() + QStringLiteral("/blocked"), "file"));
        const QString desktop = f.folders.base() + QStringLiteral("/blocked/Desktop");
        f.prompter.inputAnswers = {QStringLiteral("map")};
        f.exportMap(desktop);
        QCOMPARE(f.prompter.messages.size(), 1);
        const Prompter::Message &m = f.prompter.messages[0];
        QCOMPARE(m.title, QStringLiteral("デスクトップへの保存"));
        QVERIFY2(m.text.contains(QDir::toNativeSeparators(desktop + QStringLiteral("/map.bmp"))),
                 qPrintable(m.text));
        QCOMPARE(m.icon, Prompter::Icon::Warning);
        QVERIFY(f.folders.launcher.started.isEmpty());
    }
};

QTEST_MAIN(TestPaintExport)
#include "tst_paintexport.moc"
