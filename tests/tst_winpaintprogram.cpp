// The export to the system's paint program: a stand-in paint program on the path gets the desktop file.
#include "core/launcher.h"
#include "core/systemfolders.h"
#include "files/paintexport.h"
#include "files/paintprogram.h"
#include "scriptedprompter.h"
#include "testimages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What the stand-in wrote down about how it was started.
struct Record
{
    QString program;
    QStringList arguments;
};

// The stand-in runs on its own; its record appears whole once it is done.
std::optional<Record> waitForRecord(const QString &path)
{
    for (int i = 0; i < 200 && !QFileInfo::exists(path); ++i)
        QTest::qWait(50);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    Record record;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("program ")))
            record.program = line.mid(8);
        else if (line.startsWith(QLatin1String("arg ")))
            record.arguments.append(line.mid(4));
    }
    return record;
}

} // namespace

class TestWinPaintProgram : public QObject
{
    Q_OBJECT

    std::unique_ptr<Launcher> launcher = Launcher::create();
    QTemporaryDir records;
    QString standIn;
    int recordCount = 0;

    QString nextRecord()
    {
        const QString path = records.filePath(QStringLiteral("record%1.txt").arg(++recordCount));
        qputenv("SOMORA_RECORD", QDir::toNativeSeparators(path).toUtf8());
        return path;
    }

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
        const QString record = nextRecord();

        PaintExport(prompter, *launcher, desktop, QStringLiteral("地図")).exportToPaint(map);

        const QString file = desktop + QStringLiteral("/案内図　１：２.bmp");
        QCOMPARE(QImage(file).convertToFormat(QImage::Format_RGB32), map);
        const std::optional<Record> started = waitForRecord(record);
        QVERIFY2(started, "the paint program was not started");
        QCOMPARE(started->program.toLower(), QDir::toNativeSeparators(standIn).toLower());
        QCOMPARE(started->arguments, QStringList{QDir::toNativeSeparators(file)});
        QFile::remove(file);
    }

    // However the path is made, the program gets one argument in the
    // system's own form.
    void pathIsOneNativeArgument_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("argument");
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
        const QString record = nextRecord();
        QVERIFY(PaintProgram::start(*launcher, path).ok());
        const std::optional<Record> started = waitForRecord(record);
        QVERIFY2(started, "the paint program was not started");
        QCOMPARE(started->arguments, QStringList{argument});
    }
};

QTEST_MAIN(TestWinPaintProgram)
#include "tst_winpaintprogram.moc"
