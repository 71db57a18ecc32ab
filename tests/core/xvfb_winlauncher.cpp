// The launcher on Windows: programs started through the system and documents opened by their type's program.
#include "commandrecords.h"
#include "core/launcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTest>

namespace {

const QString DocumentType = QStringLiteral("SomoraTest.Document");
const QString Suffix = QStringLiteral(".somoratest");

} // namespace

class TestWinLauncher : public QObject
{
    Q_OBJECT

    std::unique_ptr<Launcher> launcher = Launcher::create();
    CommandRecords work;
    QString recorder;

private slots:
    void initTestCase()
    {
        QVERIFY(work.isValid());
        recorder = QCoreApplication::applicationDirPath()
                   + QStringLiteral("/recorder dir/commandrecorder.exe");
        QVERIFY(QFileInfo(recorder).isFile());
        // The recorder opens documents of a type of its own, as the
        // user's programs are registered for theirs; among the machine's
        // classes, as Wine looks up no others.
        QSettings classes(QStringLiteral("HKEY_CLASSES_ROOT"), QSettings::NativeFormat);
        classes.setValue(Suffix + QStringLiteral("/."), DocumentType);
        classes.setValue(DocumentType + QStringLiteral("/shell/open/command/."),
                         u'"' + QDir::toNativeSeparators(recorder) + QStringLiteral("\" \"%1\""));
        classes.sync();
        QCOMPARE(classes.status(), QSettings::NoError);
    }

    void cleanupTestCase()
    {
        QSettings classes(QStringLiteral("HKEY_CLASSES_ROOT"), QSettings::NativeFormat);
        classes.remove(Suffix);
        classes.remove(DocumentType);
    }

    // The program's path holds a space; each argument arrives as it was given.
    void startPassesEachArgumentWhole_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("a path with spaces") << QStringList{"C:\\Users\\a b\\Desktop\\地図 1.bmp"};
        QTest::newRow("several") << QStringList{"one", "two words", "三"};
        QTest::newRow("quotes") << QStringList{"say \"hi\"", "\""};
        QTest::newRow("trailing backslash") << QStringList{"C:\\a b\\", "C:\\x\\"};
        QTest::newRow("empty") << QStringList{"", "after empty"};
        QTest::newRow("none") << QStringList{};
    }
    void startPassesEachArgumentWhole()
    {
        QFETCH(QStringList, arguments);
        const QString record = work.next();
        QVERIFY(launcher->start(recorder, arguments).ok());
        const std::optional<CommandRecords::Record> started = CommandRecords::waitFor(record);
        QVERIFY2(started, "the program was not started");
        QCOMPARE(started->program.toLower(), QDir::toNativeSeparators(recorder).toLower());
        QCOMPARE(started->arguments, arguments);
    }

    void startOfAMissingProgramFails()
    {
        const Status status = launcher->start(work.filePath(QStringLiteral("none here.exe")), {});
        QVERIFY(!status.ok());
        QVERIFY(!status.reason().isEmpty());
    }

    void findProgramSearchesThePath()
    {
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", (QDir::toNativeSeparators(QFileInfo(recorder).path()) + u';').toLocal8Bit()
                            + path);
        const QString found = launcher->findProgram(QStringLiteral("commandrecorder"));
        qputenv("PATH", path);
        QCOMPARE(found.toLower(), recorder.toLower());
        QCOMPARE(launcher->findProgram(QStringLiteral("no-such-program-here")), QString());
    }

    // The document goes to the program registered for its type, its path
    // one argument in the system's form.
    void openWithDefaultUsesTheTypesProgram()
    {
        const QString document = work.filePath(QStringLiteral("案内 図") + Suffix);
        QFile file(document);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QString record = work.next();
        QVERIFY(launcher->openWithDefault(document).ok());
        const std::optional<CommandRecords::Record> opened = CommandRecords::waitFor(record);
        QVERIFY2(opened, "the document's program was not started");
        QCOMPARE(opened->program.toLower(), QDir::toNativeSeparators(recorder).toLower());
        QCOMPARE(opened->arguments, QStringList{QDir::toNativeSeparators(document)});
    }

    void openWithDefaultFailsWithoutAProgram()
    {
        const QString document = work.filePath(QStringLiteral("plain.nosuchtype"));
        QFile file(document);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const Status status = launcher->openWithDefault(document);
        QVERIFY(!status.ok());
        QVERIFY(status.reason().contains(document));
    }
};

QTEST_MAIN(TestWinLauncher)
#include "xvfb_winlauncher.moc"
