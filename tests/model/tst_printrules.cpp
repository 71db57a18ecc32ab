// The printing rules without a printer: the copies box, the printer file, the page orientation and placement, the job's steps.
#include "fakeprinters.h"
#include "model/print/copiesrule.h"
#include "model/print/printerfile.h"
#include "model/print/printjob.h"
#include "model/print/printlayout.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Button = CopiesRule::Button;

class TestPrintRules : public QObject
{
    Q_OBJECT
private slots:
    void copiesKeys_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("keyCode");
        QTest::addColumn<QString>("after");

        QTest::newRow("Up on 1") << "1" << 38 << "2";
        QTest::newRow("Up on 999 goes past the typing limit") << "999" << 38 << "1000";
        QTest::newRow("Down on 3") << "3" << 40 << "2";
        QTest::newRow("Down on 1 stays 1") << "1" << 40 << "1";
        QTest::newRow("Down on 0") << "0" << 40 << "1";
        QTest::newRow("another key tidies the number") << " 07" << 65 << "7";
        QTest::newRow("halves round to even") << "2.5" << 0 << "2";
        QTest::newRow("3.5 rounds up") << "3.5" << 0 << "4";
        QTest::newRow("Up on 2.5") << "2.5" << 38 << "3";
        QTest::newRow("a negative number becomes 1") << "-4" << 65 << "1";
        QTest::newRow("empty is left alone") << "" << 38 << "";
        QTest::newRow("letters are left alone") << "3a" << 38 << "3a";
        QTest::newRow("beyond the number range is left alone") << "40000" << 38 << "40000";
        QTest::newRow("Up on a full-width 3") << QStringLiteral("３") << 38 << "4";
        QTest::newRow("Down on a full-width 12") << QStringLiteral("１２") << 40 << "11";
        QTest::newRow("another key makes full-width digits half-width")
            << QStringLiteral("０７") << 65 << "7";
    }
    void copiesKeys()
    {
        QFETCH(QString, text);
        QFETCH(int, keyCode);
        QFETCH(QString, after);
        QCOMPARE(CopiesRule::afterKey(text, keyCode), after);
    }

    void copiesButtons_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<QString>("after");

        const QStringList up{"up"}, down{"down"};
        QTest::newRow("▲ on 1") << "1" << up << "2";
        QTest::newRow("▲ ▲ ▼ from 1") << "1" << QStringList{"up", "up", "down"} << "2";
        QTest::newRow("▼ on 4") << "4" << down << "3";
        QTest::newRow("▼ on 3") << "3" << down << "2";
        QTest::newRow("▼ on 2") << "2" << down << "1";
        QTest::newRow("▼ on 1 stays 1") << "1" << down << "1";
        QTest::newRow("fractions are kept") << "2.5" << up << "3.5";
        QTest::newRow("the leading number of a text") << "3部" << up << "4";
        QTest::newRow("no number counts as 0") << "abc" << up << "1";
        QTest::newRow("▲ on 999") << "999" << up << "1000";
    }
    void copiesButtons()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, presses);
        QFETCH(QString, after);
        for (const QString &press : presses)
            text = CopiesRule::afterButton(text, press == "up" ? Button::Up : Button::Down);
        QCOMPARE(text, after);
    }

    void copiesAtClose_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");

        QTest::newRow("full-width two") << QStringLiteral("２") << "2";
        QTest::newRow("full-width digits and sign") << QStringLiteral("１２．５") << "12.5";
        QTest::newRow("full-width letters stay text") << QStringLiteral("３ｂ") << "3b";
        QTest::newRow("full-width zero becomes 1") << QStringLiteral("０") << "1";
        QTest::newRow("empty") << "" << "1";
        QTest::newRow("letters") << "abc" << "1";
        QTest::newRow("a half") << "0.5" << "1";
        QTest::newRow("kept") << "1000" << "1000";
    }
    void copiesAtClose()
    {
        QFETCH(QString, text);
        QFETCH(QString, after);
        QCOMPARE(CopiesRule::atClose(text), after);
    }

    void copiesCount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("copies");

        QTest::newRow("3") << "3" << 3;
        QTest::newRow("2.5 prints two") << "2.5" << 2;
        QTest::newRow("3.5 prints four") << "3.5" << 4;
        QTest::newRow("leading number") << "2部" << 2;
    }
    void copiesCount()
    {
        QFETCH(QString, text);
        QFETCH(int, copies);
        QCOMPARE(CopiesRule::count(text), copies);
    }

    void printerFileField_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("field");

        QTest::newRow("a plain name") << "Office Laser" << "Office Laser";
        QTest::newRow("leading blanks skipped") << "  \tOffice" << "Office";
        QTest::newRow("up to the first comma") << "PDF,draft,x" << "PDF";
        QTest::newRow("quoted runs to the next quote") << "\"A, B\" rest" << "A, B";
        QTest::newRow("an unclosed quote runs to the end") << "\"A, B" << "A, B";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("Japanese") << QStringLiteral("事務所のプリンタ") << QStringLiteral("事務所のプリンタ");
    }
    void printerFileField()
    {
        QFETCH(QString, line);
        QFETCH(QString, field);
        QCOMPARE(PrinterFile::firstField(line), field);
    }

    void printerFileRoundTrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("readBack");

        QTest::newRow("plain") << "somora-pdf" << "somora-pdf";
        QTest::newRow("Japanese") << QStringLiteral("事務所 プリンタ") << QStringLiteral("事務所 プリンタ");
        QTest::newRow("a comma cuts the name") << "somora,pdf" << "somora";
    }
    void printerFileRoundTrip()
    {
        QFETCH(QString, name);
        QFETCH(QString, readBack);
        QTemporaryDir dir;
        const PrinterFile file(PrinterFile::pathIn(dir.path(), "somora"));
        QCOMPARE(file.path(), dir.path() + "/tkprtsomora");
        QVERIFY(!file.read());
        QVERIFY(file.write(name).ok());
        QCOMPARE(file.read(), std::optional<QString>(readBack));

        QFile raw(file.path());
        QVERIFY(raw.open(QIODevice::ReadOnly));
        // The system's code page on Windows, where the other programs of the
        // series read it; UTF-8 elsewhere.
#ifdef Q_OS_WIN
        const QByteArray encoded = name.toLocal8Bit();
#else
        const QByteArray encoded = name.toUtf8();
#endif
        QCOMPARE(raw.readAll(), encoded + "\r\n\r\n\r\n\r\n\r\n");
    }

    void printerFileFaults()
    {
        QTemporaryDir dir;
        const PrinterFile empty(dir.filePath("tkprtempty"));
        QFile(empty.path()).open(QIODevice::WriteOnly);
        QVERIFY(!empty.read());

        const PrinterFile nowhere(dir.filePath("missing/tkprtsomora"));
        const Status written = nowhere.write("somora-pdf");
        QVERIFY(!written.ok());
        QVERIFY(!written.reason().isEmpty());
    }

    void orientation_data()
    {
        QTest::addColumn<QSize>("cells");
        QTest::addColumn<double>("printableWidthMm");
        QTest::addColumn<QPageLayout::Orientation>("orientation");

        const auto P = QPageLayout::Portrait, L = QPageLayout::Landscape;
        QTest::newRow("12 x 10 on 200 mm") << QSize(12, 10) << 200.0 << L;
        QTest::newRow("6 x 3 on 200 mm") << QSize(6, 3) << 200.0 << P;
        QTest::newRow("3 x 24 is higher than wide") << QSize(3, 24) << 200.0 << P;
        QTest::newRow("8 x 3 on 200 mm") << QSize(8, 3) << 200.0 << L;
        QTest::newRow("8 x 3 on 287 mm") << QSize(8, 3) << 287.0 << P;
        QTest::newRow("square") << QSize(10, 10) << 100.0 << P;
        QTest::newRow("width equal to the millimetres") << QSize(6, 3) << 194.0 << P;
    }
    void orientation()
    {
        QFETCH(QSize, cells);
        QFETCH(double, printableWidthMm);
        QFETCH(QPageLayout::Orientation, orientation);
        const QSize outer = cells * 32 + QSize(2, 2);
        QCOMPARE(PrintLayout::orientation(outer, printableWidthMm), orientation);
    }

    // A page's margins are the sheet's, turned with the page the way the
    // driver turns it, and turned back again.
    void marginsTurnWithThePage_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<bool>("clockwise");
        QTest::addColumn<QMarginsF>("page");
        // The sheet's own margins, upright: left 1, top 2, right 3, bottom 4.
        QTest::newRow("portrait") << int(QPageLayout::Portrait) << false << QMarginsF(1, 2, 3, 4);
        QTest::newRow("portrait, clockwise driver")
            << int(QPageLayout::Portrait) << true << QMarginsF(1, 2, 3, 4);
        // The page's top along the sheet's left edge, its left along the bottom.
        QTest::newRow("landscape, counter-clockwise")
            << int(QPageLayout::Landscape) << false << QMarginsF(4, 1, 2, 3);
        // The page's top along the sheet's right edge, its left along the top.
        QTest::newRow("landscape, clockwise")
            << int(QPageLayout::Landscape) << true << QMarginsF(2, 3, 4, 1);
    }
    void marginsTurnWithThePage()
    {
        QFETCH(int, orientation);
        QFETCH(bool, clockwise);
        QFETCH(QMarginsF, page);
        const auto o = QPageLayout::Orientation(orientation);
        const auto turn = clockwise ? PrintLayout::LandscapeTurn::Clockwise
                                    : PrintLayout::LandscapeTurn::CounterClockwise;
        const QMarginsF sheet(1, 2, 3, 4);
        QCOMPARE(PrintLayout::pageMargins(o, sheet, turn), page);
        QCOMPARE(PrintLayout::sheetMargins(o, page, turn), sheet);
    }

    void offsets_data()
    {
        QTest::addColumn<QString>("vertical");
        QTest::addColumn<QString>("horizontal");
        QTest::addColumn<QPointF>("offset");

        QTest::newRow("zero") << "0" << "0" << QPointF(0, 0);
        QTest::newRow("down 10, right 20") << "10" << "20" << QPointF(20, 10);
        QTest::newRow("fractions and minus") << "-2.5" << "1.25" << QPointF(1.25, -2.5);
        QTest::newRow("no number counts as 0") << "abc" << "" << QPointF(0, 0);
        QTest::newRow("leading number") << "5mm" << " 3" << QPointF(3, 5);
    }
    void offsets()
    {
        QFETCH(QString, vertical);
        QFETCH(QString, horizontal);
        QFETCH(QPointF, offset);
        QCOMPARE(PrintLayout::offsetMm(vertical, horizontal), offset);
    }

    void naturalSize()
    {
        const QSizeF cell = PrintLayout::naturalSizeMm(QSize(32, 32));
        QCOMPARE(qRound(cell.width() * 100), 847);
        const QSizeF map = PrintLayout::naturalSizeMm(QSize(384, 320));
        QCOMPARE(qRound(map.width() * 10), 1016);
        QCOMPARE(qRound(map.height() * 10), 847);
    }

    // The page width is read in the orientation the last job left.
    void jobOrientationFollowsTheLastJob()
    {
        FakePrinters printers;
        printers.printers = {"somora-pdf"};
        printers.currentPrinter = "somora-pdf";
        const QImage map(8 * 32, 3 * 32, QImage::Format_RGB32);
        const PrintJob::Request request{map, QSize(258, 98), "1", "0", "0"};
        QVERIFY(PrintJob::run(printers, request).ok());
        QVERIFY(PrintJob::run(printers, request).ok());
        QCOMPARE(printers.jobs.size(), 2);
        QCOMPARE(printers.jobs[0].orientation, QPageLayout::Landscape);
        QCOMPARE(printers.jobs[1].orientation, QPageLayout::Portrait);
    }

    void jobReadsCopiesAndOffsets()
    {
        FakePrinters printers;
        printers.printers = {"somora-pdf"};
        printers.currentPrinter = "somora-pdf";
        const QImage map(12 * 32, 10 * 32, QImage::Format_RGB32);
        QVERIFY(PrintJob::run(printers, {map, QSize(386, 322), "3.5", "10", "-20"}).ok());
        QCOMPARE(printers.jobs.size(), 1);
        QCOMPARE(printers.jobs[0].copies, 4);
        QCOMPARE(printers.jobs[0].offsetMm, QPointF(-20, 10));
        QCOMPARE(printers.jobs[0].picture, map.size());
    }

    void jobFailures()
    {
        FakePrinters printers;
        const QImage map(12 * 32, 10 * 32, QImage::Format_RGB32);
        const Status none = PrintJob::run(printers, {map, QSize(386, 322), "1", "0", "0"});
        QVERIFY(!none.ok());
        QVERIFY(none.reason().contains(QStringLiteral("プリンタ")));
        QVERIFY(printers.jobs.isEmpty());

        printers.printers = {"somora-pdf"};
        printers.currentPrinter = "somora-pdf";
        printers.failure = QStringLiteral("プリンタ「somora-pdf」は停止しています。");
        const Status refused = PrintJob::run(printers, {map, QSize(386, 322), "1", "0", "0"});
        QCOMPARE(refused.reason(), printers.failure);
    }
};

QTEST_MAIN(TestPrintRules)
#include "tst_printrules.moc"
