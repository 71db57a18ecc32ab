// The program started on a map as a file manager starts it, somora --open FILE: the map shows, and closing writes nothing.
#include "testimages.h"
#include "tooloutput.h"

#include <QColorSpace>
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Every file under the user's folders, with its size and time, so that any
// write shows; the runtime folder's socket comes and goes with the program.
QStringList filesOfTheUser()
{
    QStringList files;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    for (const QString &root : {QDir::homePath(), qEnvironmentVariable("XDG_DATA_HOME"),
                                qEnvironmentVariable("XDG_CONFIG_HOME")}) {
        if (root.isEmpty())
            continue;
        QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            if (!runtime.isEmpty() && info.filePath().startsWith(runtime))
                continue;
            files << info.filePath() + u' ' + QString::number(info.size()) + u' '
                         + info.lastModified().toString(Qt::ISODateWithMs);
        }
    }
    files.sort();
    return files;
}

QString windowOf(const QProcess &program)
{
    QString window;
    for (int i = 0; i < 100 && window.isEmpty(); ++i) {
        QTest::qWait(100);
        window = xdotool({QStringLiteral("search"), QStringLiteral("--pid"),
                          QString::number(program.processId()), QStringLiteral("--name"),
                          QStringLiteral("^♪ソモラ\\[Tovaki♪ラピコ\\]$")})
                     .section(u'\n', 0, 0);
    }
    return window;
}

QImage shotOf(const QString &window)
{
    const QString file = QDir::temp().filePath(
        QStringLiteral("somora-open-%1.png").arg(QCoreApplication::applicationPid()));
    toolOutput(QStringLiteral("import"),
               {QStringLiteral("-window"), window, QStringLiteral("-depth"), QStringLiteral("8"), file});
    QImage shot = QImage(file).convertToFormat(QImage::Format_RGB32);
    shot.setColorSpace(QColorSpace());
    QFile::remove(file);
    return shot;
}

} // namespace

class TestOpenFile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("import")).isEmpty())
            QFAIL("xdotool and ImageMagick are needed to find and grab the window");
    }

    void theMapShowsAndNothingIsWrittenAtClose()
    {
        QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());
        // 5 x 4 cells of one colour, somewhere outside the maps folder, its
        // name with a space as file managers pass them.
        const QString path = elsewhere.filePath(QStringLiteral("駅前 案内.bmp"));
        QVERIFY(TestImages::filled(QSize(160, 128), 0x3080C0).save(path, "BMP"));

        QProcess program;
        program.start(QStringLiteral(SOMORA_PROGRAM_FOLDER "/somora"),
                      {QStringLiteral("--open"), path});
        QVERIFY(program.waitForStarted());
        const QString window = windowOf(program);
        QVERIFY2(!window.isEmpty(), "no window with the program's caption");
        QTest::qWait(700);
        const QImage shot = shotOf(window);
        QCOMPARE(shot.size(), QSize(730, 516));
        // The 162 x 130 canvas centred in the viewport at (232, 88).
        const QPoint canvas(232 + (441 - 162) / 2, 88 + (369 - 130) / 2);
        const QRgb map = qRgb(0xC0, 0x80, 0x30);
        QCOMPARE(shot.pixel(canvas + QPoint(80, 64)), map);
        QCOMPARE(shot.pixel(canvas + QPoint(160, 128)), map);
        QCOMPARE(shot.pixel(canvas + QPoint(161, 129)), qRgb(0, 0, 0));
        // No caller's banner in the version bar.
        QCOMPARE(shot.pixel(352, 6), qRgb(0x40, 0x40, 0x40));

        const QStringList whileOpen = filesOfTheUser();
        program.terminate();
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(filesOfTheUser(), whileOpen);
        for (const QString &file : whileOpen)
            QVERIFY2(!file.contains(QStringLiteral("tapp5m.sys")), qPrintable(file));
    }
};

QTEST_MAIN(TestOpenFile)
#include "xvfb_openfile.moc"
