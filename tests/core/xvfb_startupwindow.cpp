// The program started as a new user starts it, found by its caption and checked pixel by pixel.
#include "core/ids.h"
#include "tooloutput.h"

#include <QColorSpace>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

class TestStartupWindow : public QObject
{
    Q_OBJECT

    QProcess program;
    QImage shot;

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("import")).isEmpty())
            QSKIP("xdotool and ImageMagick are needed to find and grab the window");
        program.start(QStringLiteral(SOMORA_PROGRAM_FOLDER "/somora"), {});
        QVERIFY(program.waitForStarted());
        QString window;
        for (int i = 0; i < 100 && window.isEmpty(); ++i) {
            QTest::qWait(100);
            window = toolOutput(QStringLiteral("xdotool"),
                         {QStringLiteral("search"), QStringLiteral("--name"),
                          QStringLiteral("^♪ソモラ\\[Tovaki♪ラピコ\\]$")})
                         .section(u'\n', 0, 0);
        }
        QVERIFY2(!window.isEmpty(), "no window with the program's caption");
        // Give the first paint time to reach the screen.
        QTest::qWait(700);
        const QString file = QDir::temp().filePath(QStringLiteral("somora-startup-%1.png")
                                                       .arg(QCoreApplication::applicationPid()));
        toolOutput(QStringLiteral("import"), {QStringLiteral("-window"), window, QStringLiteral("-depth"),
                                       QStringLiteral("8"), file});
        shot = QImage(file).convertToFormat(QImage::Format_RGB32);
        // The grabber tags its file with a gamma; only the pixel values matter here.
        shot.setColorSpace(QColorSpace());
        QFile::remove(file);
        QCOMPARE(shot.size(), QSize(730, 516));
    }

    void cleanupTestCase()
    {
        program.kill();
        program.waitForFinished();
    }

    void pixels_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QRgb>("colour");
        const QRgb form = qRgb(0xC0, 0xFF, 0xC0), bar = qRgb(0x40, 0x40, 0x40);
        const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0), red = qRgb(255, 0, 0);
        const QRgb shadow = qRgb(0, 0x80, 0x80);
        // The canvas: 386 x 322 centred in the viewport at (232, 88).
        const QPoint canvas(232 + 27, 88 + 23);
        QTest::newRow("version bar") << QPoint(400, 5) << bar;
        QTest::newRow("version bar bottom") << QPoint(400, 63) << bar;
        QTest::newRow("form below the bar") << QPoint(400, 64) << form;
        QTest::newRow("no banner") << QPoint(352, 6) << bar;
        QTest::newRow("viewport left of canvas") << QPoint(240, 200) << form;
        QTest::newRow("canvas frame") << canvas << black;
        QTest::newRow("canvas frame far corner") << canvas + QPoint(385, 321) << black;
        QTest::newRow("cursor") << canvas + QPoint(1, 1) << red;
        QTest::newRow("cursor inner edge") << canvas + QPoint(3, 3) << red;
        QTest::newRow("inside the cursor") << canvas + QPoint(4, 4) << white;
        QTest::newRow("map") << canvas + QPoint(100, 100) << white;
        QTest::newRow("shadow right") << canvas + QPoint(388, 100) << shadow;
        QTest::newRow("shadow bottom") << canvas + QPoint(100, 324) << shadow;
        QTest::newRow("no shadow above-right") << canvas + QPoint(388, 2) << form;
        QTest::newRow("no vertical bar") << QPoint(680, 300) << form;
        QTest::newRow("no horizontal bar") << QPoint(400, 465) << form;
        QTest::newRow("no file panel") << QPoint(150, 68) << form;
        QTest::newRow("no settings panel") << QPoint(690, 400) << form;
        QTest::newRow("palette marker frame") << QPoint(8, 72) << QRgb(0);
    }
    void pixels()
    {
        QFETCH(QPoint, at);
        QFETCH(QRgb, colour);
        if (colour == 0) {
            // The marker keeps only the red of the tile under its 3-pixel frame.
            QCOMPARE(qGreen(shot.pixel(at)), 0);
            QCOMPARE(qBlue(shot.pixel(at)), 0);
            return;
        }
        QCOMPARE(shot.pixel(at), colour);
    }

    void toolbarPicturesAtTheirPlaces()
    {
        const QImage strip = QImage(QStringLiteral(SOMORA_PROGRAM_FOLDER "/toolbar.bmp"))
                                 .convertToFormat(QImage::Format_RGB32);
        QVERIFY(!strip.isNull());
        QImage plainStrip = strip;
        plainStrip.setColorSpace(QColorSpace());
        // Slot k of the strip shows the button of the command numbered k.
        const struct { Command command; QPoint at; } buttons[] = {
            {Command::New, {0, 16}}, {Command::Open, {48, 16}}, {Command::Save, {96, 16}},
            {Command::Copy, {144, 16}}, {Command::Undo, {192, 16}}, {Command::Preview, {240, 16}},
            {Command::Print, {288, 16}}, {Command::HomePage, {584, 16}},
            {Command::Manual, {632, 16}}, {Command::Settings, {680, 16}},
            {Command::DecoratedTextCompanion, {8, 460}}, {Command::IconCompanion, {64, 460}},
            {Command::CompanionPrint, {120, 460}}, {Command::PaintExport, {176, 460}},
        };
        for (const auto &b : buttons) {
            const int slot = int(b.command);
            const QImage expected = plainStrip.copy(slot * 48, 0, 48, 48);
            QVERIFY2(shot.copy(QRect(b.at, QSize(48, 48))) == expected,
                     qPrintable(QStringLiteral("button picture %1").arg(slot)));
        }
    }
};

QTEST_MAIN(TestStartupWindow)
#include "xvfb_startupwindow.moc"
