// The export to the system's paint program: a stand-in paint program on the path gets the desktop file.
#include "commandrecords.h"
#include "core/launcher.h"
#include "core/systemfolders.h"
#include "model/files/paintexport.h"
#include "model/files/paintprogram.h"
#include "scriptedprompter.h"
#include "testimages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

class TestWinPaintProgram : public QObject
{
    Q_OBJECT

    std::unique_ptr<Launcher> launcher = Launcher::create();
    CommandRecords records;
    QString standIn;

private slots:
    void initTestCase()
    {
        QVERIFY(records.isValid());
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/standin");
        standIn = folder + QStringLiteral("/mspaint.exe");
        QVERIFY(QFileInfo(standIn).isFile());
        qputenv("PATH", (QDir::toNativeSeparators(folder) + u';').toLocal8Bit() + qgetenv("PATH"));
        // Nothing of the system's own answers to the name first.
        QCOMPARE(QStandardPaths::findExecutable(QStringLiteral("mspaint.exe")), standIn);
    }

    void exportedFileReachesThePaintProgram()
    {
        const QString desktop = SystemFolders::create()->desktopFolder();
        QVERIFY(QFileInfo(desktop).isDir());
        ScriptedPrompter prompter;
        prompter.inputAnswers = {QStringLiteral("案内図 1:2")};
        const QImage map = TestImages::pattern(QSize(384, 320));
        // Taken before the export, so waitFor looks for the record this start produces.
        const QString record = records.next();

        PaintExport(prompter, *launcher, desktop, QStringLiteral("地図")).exportToPaint(map);

        // The typed name's space, digits and colon appear in full-width form in the saved file
        // name.
        const QString file = desktop + QStringLiteral("/案内図　１：２.bmp");
        QCOMPARE(QImage(file).convertToFormat(QImage::Format_RGB32), map);
        const std::optional<CommandRecords::Record> started = CommandRecords::waitFor(record);
        QVERIFY2(started, "the paint program was not started");
        // Compared lower-cased, since Windows paths ignore case.
        QCOMPARE(started->program.toLower(), QDir::toNativeSeparators(standIn).toLower());
        QCOMPARE(started->arguments, QStringList{QDir::toNativeSeparators(file)});
        // The file goes to the real desktop, so it is removed afterwards.
        QFile::remove(file);
    }

    // However the path is made, the program gets one argument in the
    // system's own form.
    void pathIsOneNativeArgument_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("argument");
        // Slashes become backslashes. Spaces, full-width quotes and a space before a separator are
        // kept, all in one argument.
        QTest::newRow("spaces") << "C:/Users/a b/Desktop/地図 1.bmp"
                                << "C:\\Users\\a b\\Desktop\\地図 1.bmp";
        QTest::newRow("already native") << "C:\\maps\\route.bmp" << "C:\\maps\\route.bmp";
        QTest::newRow("full-width quote kept") << "C:/x/＂ａ＂ ｂ.bmp" << "C:\\x\\＂ａ＂ ｂ.bmp";
        QTest::newRow("trailing space in a folder") << "C:/odd /x.bmp" << "C:\\odd \\x.bmp";
    }
    void pathIsOneNativeArgument()
    {
        QFETCH(QString, path);
        QFETCH(QString, argument);
        const QString record = records.next();
        // The path is handed over as given; the conversion is start's own.
        QVERIFY(PaintProgram::start(*launcher, path).ok());
        const std::optional<CommandRecords::Record> started = CommandRecords::waitFor(record);
        QVERIFY2(started, "the paint program was not started");
        QCOMPARE(started->arguments, QStringList{argument});
    }
};

QTEST_MAIN(TestWinPaintProgram)
#include "tst_winpaintprogram.moc"
