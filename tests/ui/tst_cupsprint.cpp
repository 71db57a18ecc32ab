// Printing for real: the print dialog and the job through a CUPS server's PDF queues, the pages read back and measured.
#include "model/map/mapdocument.h"
#include "model/map/sizerule.h"
#include "model/print/printerfile.h"
#include "pdfpages.h"
#include "printdialogcontrols.h"
#include "scriptedprompter.h"
#include "testfolders.h"
#include "ui/print/printdialog.h"
#include "ui/print/printflow.h"
#include "ui/print/systemprinters.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QProcess>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

namespace {

constexpr double CellMm = 32 * 25.4 / 96;
// A pixel at the resolution the pages are rendered in is 0.17 mm.
constexpr int Dpi = 150;
constexpr double Tolerance = 0.4;

QString outFolder(const QString &queue)
{
    return qEnvironmentVariable("SOMORA_CUPS_OUT") + u'/' + queue;
}

// One run of the program on the given folders, printing on the system's
// printers: a fresh current printer, a fresh dialog, the same printer file.
struct Run
{
    explicit Run(TestFolders &folders)
        : flow(printers, prompter, PrinterFile(PrinterFile::pathIn(folders.base(), "somora")),
               QIcon(), &owner)
    {
    }

    // A map of the size with black cells at its first and last cell, so its
    // ink spans the whole map.
    void drawMap(QSize cells)
    {
        EditUnit unit = document.beginEdit(EditAction::ResizeMap);
        unit.resize(cells);
        unit.clearAll();
        QImage black(32, 32, QImage::Format_RGB32);
        black.fill(Qt::black);
        document.moveCursorToPoint(QPoint(0, 0));
        unit.stamp(black);
        document.moveCursorToPoint(QPoint(cells.width() * 32 - 1, cells.height() * 32 - 1));
        unit.stamp(black);
    }

    void setOffsets(const QString &vertical, const QString &horizontal)
    {
        offsets = {vertical, horizontal};
    }

    // A print, with the user's part in the dialog.
    void print(std::function<void(PrintDialog &)> user)
    {
        QTimer::singleShot(0, &owner, [this, user] {
            PrintDialog *dialog = owner.findChild<PrintDialog *>();
            QVERIFY(dialog && dialog->isVisible());
            user(*dialog);
        });
        flow.print(document.image(), SizeRule::outerSize(document.cells()), offsets);
    }

    void printCopies(const QString &copies)
    {
        print([copies](PrintDialog &d) {
            const PrintDialogControls c(d);
            c.copiesBox->setText(copies);
            c.startButton->click();
        });
    }

    SystemPrinters printers;
    ScriptedPrompter prompter;
    MapDocument document;
    PrintSettings offsets;
    QWidget owner;
    PrintFlow flow;
};

void choose(PrintDialog &d, const QString &printer)
{
    QComboBox *list = PrintDialogControls(d).printerList;
    const int index = list->findText(printer);
    QVERIFY(index >= 0);
    list->setCurrentIndex(index);
    emit list->activated(index);
}

// The ink of every page of the next PDF the queue writes.
QList<QRectF> inkOfNextJob(PdfPages &queue)
{
    const QString pdf = queue.waitForNew();
    if (pdf.isEmpty())
        return {};
    QList<QRectF> pages;
    for (int page = 1; page <= PdfPages::pageCount(pdf); ++page)
        pages.append(PdfPages::inkMm(PdfPages::render(pdf, page, Dpi)));
    return pages;
}

bool near(double a, double b)
{
    return qAbs(a - b) <= Tolerance;
}

// A queue's sheet as its driver describes it: upright, with the margins it
// cannot print in, and the way it turns landscape pages onto it.
struct QueueSheet
{
    QSizeF sizeMm;
    QMarginsF marginsMm;
    bool clockwise = false;
};

QueueSheet sheetOf(const QString &queue)
{
    const QSizeF a4(210, 297);
    const QMarginsF unequal(12.7, 25.4, 6.35, 19.05);
    if (queue == u"somora-margins")
        return {a4, unequal};
    if (queue == u"somora-clockwise")
        return {a4, unequal, true};
    if (queue == u"somora-letter")
        return {QSizeF(215.9, 279.4), QMarginsF(6.35, 6.35, 6.35, 6.35)};
    if (queue == u"somora-b5")
        return {QSizeF(182, 257), QMarginsF()};
    return {a4, QMarginsF()};
}

// The five queues that print: whole sheet, unequal margins both ways round,
// another paper with margins, and one more paper.
const QStringList PrintingQueues{"somora-pdf", "somora-margins", "somora-clockwise",
                                 "somora-letter", "somora-b5"};

// Where the map's ink is due on the upright sheet: its top-left corner at the
// printable area's, moved by the offsets, the page turned the driver's way.
QRectF dueOnSheet(const QueueSheet &sheet, QSize cells, QPointF offsetMm, bool landscape)
{
    const QMarginsF m = sheet.marginsMm;
    const QSizeF map = QSizeF(cells) * CellMm;
    if (!landscape)
        return QRectF(QPointF(m.left() + offsetMm.x(), m.top() + offsetMm.y()), map);
    if (sheet.clockwise)
        return QRectF(sheet.sizeMm.width() - m.right() - offsetMm.y() - map.height(),
                      m.top() + offsetMm.x(), map.height(), map.width());
    return QRectF(m.left() + offsetMm.y(),
                  sheet.sizeMm.height() - m.bottom() - offsetMm.x() - map.width(), map.height(),
                  map.width());
}

// The ink's top-left corner as the page has it, in millimetres from the
// page's printable corner, read back from where it lies on the sheet.
QPointF cornerOnPage(const QueueSheet &sheet, const QRectF &ink, bool landscape)
{
    const QMarginsF m = sheet.marginsMm;
    if (!landscape)
        return ink.topLeft() - QPointF(m.left(), m.top());
    if (sheet.clockwise)
        return {ink.top() - m.top(), sheet.sizeMm.width() - m.right() - ink.right()};
    return {sheet.sizeMm.height() - m.bottom() - ink.bottom(), ink.left() - m.left()};
}

// OK in the properties dialog of the printer selected, without a change.
void propertiesOk(PrintDialog &d)
{
    bool shown = false;
    QTimer::singleShot(0, &d, [&shown] {
        auto *setup = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        shown = setup && setup->objectName() == u"pageSetup";
        if (setup)
            setup->accept();
    });
    PrintDialogControls(d).propertiesButton->click();
    QVERIFY(shown);
}

// The properties dialog of the printer selected, with the user's part in it.
void inProperties(PrintDialog &d, std::function<void(QDialog &)> user)
{
    bool shown = false;
    QTimer::singleShot(0, &d, [&shown, user] {
        auto *setup = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        shown = setup && setup->objectName() == u"pageSetup";
        if (shown)
            user(*setup);
        if (setup && setup->isVisible())
            setup->reject();
    });
    PrintDialogControls(d).propertiesButton->click();
    QVERIFY(shown);
}

// The margins a page setup shows, as left, top, right, bottom.
QMarginsF shownMargins(const QDialog &setup)
{
    const auto value = [&setup](const char *name) {
        auto *box = setup.findChild<QDoubleSpinBox *>(QLatin1String(name));
        return box ? box->value() : -1.0;
    };
    return {value("leftMargin"), value("topMargin"), value("rightMargin"), value("bottomMargin")};
}

QString describe(const QMarginsF &m)
{
    return QStringLiteral("%1 %2 %3 %4").arg(m.left()).arg(m.top()).arg(m.right()).arg(m.bottom());
}

bool sameMargins(const QMarginsF &a, const QMarginsF &b)
{
    return qAbs(a.left() - b.left()) < 0.01 && qAbs(a.top() - b.top()) < 0.01
           && qAbs(a.right() - b.right()) < 0.01 && qAbs(a.bottom() - b.bottom()) < 0.01;
}

// A map picture that any lossy coding would change: noise, one-pixel lines
// and pure red beside white.
QImage detailedPicture(QSize pixels)
{
    QImage picture(pixels, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            seed = seed * 1103515245u + 12345u;
            QRgb colour = seed >> 8;
            if (x % 7 == 0)
                colour = 0x000000;
            else if (y % 5 == 0)
                colour = x % 2 ? 0xFF0000 : 0xFFFFFF;
            picture.setPixel(x, y, 0xFF000000 | colour);
        }
    }
    return picture;
}

std::optional<QByteArray> runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

QString describe(const QRectF &r)
{
    return QStringLiteral("%1, %2, %3 x %4 mm").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestCupsPrint : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("SOMORA_CUPS_OUT"),
                 "run through ctest: the cups fixture starts the server");
    }

    // The queues are offered with the default selected; a choice is
    // remembered for the next run, except a name the printer file cannot
    // hold whole.
    void choiceRememberedAcrossRuns()
    {
        TestFolders folders;
        QStringList offered;
        QString selected;
        {
            Run first(folders);
            first.print([&](PrintDialog &d) {
                const PrintDialogControls c(d);
                for (int i = 0; i < c.printerList->count(); ++i)
                    offered << c.printerList->itemText(i);
                selected = c.printerList->currentText();
                choose(d, "somora-rejecting");
                c.cancelButton->click();
            });
            QVERIFY(first.prompter.messages.isEmpty());
        }
        std::sort(offered.begin(), offered.end());
        QCOMPARE(offered, (QStringList{"somora,pdf", "somora-b5", "somora-clockwise", "somora-letter",
                                       "somora-margins", "somora-pdf", "somora-rejecting",
                                       "somora-stopped"}));
        QCOMPARE(selected, QStringLiteral("somora-pdf"));

        PdfPages commaQueue(outFolder("somora,pdf"));
        {
            Run second(folders);
            second.drawMap(QSize(3, 3));
            second.print([&](PrintDialog &d) {
                const PrintDialogControls c(d);
                selected = c.printerList->currentText();
                choose(d, "somora,pdf");
                c.startButton->click();
            });
            QVERIFY(second.prompter.messages.isEmpty());
        }
        QCOMPARE(selected, QStringLiteral("somora-rejecting"));
        QCOMPARE(inkOfNextJob(commaQueue).size(), 1);

        Run third(folders);
        third.print([&](PrintDialog &d) {
            const PrintDialogControls c(d);
            selected = c.printerList->currentText();
            c.cancelButton->click();
        });
        QCOMPARE(selected, QStringLiteral("somora-pdf"));
    }

    // One page per copy in one job; the map at its natural size, turned to
    // landscape and so laid across the portrait sheet.
    void copiesAndNaturalSize_data()
    {
        QTest::addColumn<QString>("copies");
        QTest::addColumn<int>("pages");
        QTest::newRow("2") << "2" << 2;
        QTest::newRow("3.5 prints four") << "3.5" << 4;
    }
    void copiesAndNaturalSize()
    {
        QFETCH(QString, copies);
        QFETCH(int, pages);
        TestFolders folders;
        Run run(folders);
        run.drawMap(QSize(12, 10));
        PdfPages queue(outFolder("somora-pdf"));
        run.printCopies(copies);
        QVERIFY(run.prompter.messages.isEmpty());
        const QList<QRectF> ink = inkOfNextJob(queue);
        QCOMPARE(ink.size(), pages);
        for (const QRectF &page : ink) {
            // Turned: the map's 12 cells run down the sheet.
            QVERIFY2(near(page.height(), 12 * CellMm) && near(page.width(), 10 * CellMm),
                     qPrintable(describe(page)));
            QCOMPARE(page, ink.first());
        }
    }

    // Offsets move the map by their millimetres; a negative one cuts the map
    // off at the printable area's edge.
    void offsets()
    {
        TestFolders folders;
        Run run(folders);
        run.drawMap(QSize(3, 3));
        PdfPages queue(outFolder("somora-pdf"));

        run.printCopies("1");
        const QList<QRectF> home = inkOfNextJob(queue);
        run.setOffsets("10", "20");
        run.printCopies("1");
        const QList<QRectF> moved = inkOfNextJob(queue);
        run.setOffsets("0", "-5");
        run.printCopies("1");
        const QList<QRectF> cut = inkOfNextJob(queue);
        QCOMPARE(home.size(), 1);
        QCOMPARE(moved.size(), 1);
        QCOMPARE(cut.size(), 1);

        QVERIFY2(near(home[0].width(), 3 * CellMm) && near(home[0].height(), 3 * CellMm),
                 qPrintable(describe(home[0])));
        QVERIFY2(near(moved[0].left() - home[0].left(), 20) && near(moved[0].top() - home[0].top(), 10),
                 qPrintable(describe(home[0]) + " / " + describe(moved[0])));
        QCOMPARE(moved[0].size(), home[0].size());
        QVERIFY2(near(cut[0].left(), home[0].left()) && near(cut[0].width(), 3 * CellMm - 5),
                 qPrintable(describe(home[0]) + " / " + describe(cut[0])));
    }

    // The map's top-left corner at the printable area's, wherever the
    // driver puts that and whichever way it turns landscape pages, and the
    // offsets counted from there; the same after OK in the properties dialog,
    // whatever orientation the last job left.
    void printsAtThePrintableCorner_data()
    {
        QTest::addColumn<QString>("queue");
        QTest::addColumn<QPointF>("offsetMm");
        for (const QString &queue : PrintingQueues) {
            for (const QPointF offset : {QPointF(0, 0), QPointF(20, 10)})
                QTest::addRow("%s at %g/%g", qPrintable(queue), offset.y(), offset.x())
                    << queue << offset;
        }
    }
    void printsAtThePrintableCorner()
    {
        QFETCH(QString, queue);
        QFETCH(QPointF, offsetMm);
        const QueueSheet sheet = sheetOf(queue);
        TestFolders folders;
        Run run(folders);
        run.setOffsets(QString::number(offsetMm.y()), QString::number(offsetMm.x()));
        PdfPages out(outFolder(queue));
        // Both maps plain, then after OK pressed while the last job left
        // the printer in landscape.
        const QList<QPair<QSize, bool>> jobs{{QSize(12, 10), false},
                                             {QSize(3, 5), false},
                                             {QSize(12, 10), false},
                                             {QSize(12, 10), true},
                                             {QSize(3, 5), true}};
        for (const auto &job : jobs) {
            const QSize cells = job.first;
            const bool afterOk = job.second;
            run.drawMap(cells);
            run.print([&](PrintDialog &d) {
                choose(d, queue);
                if (afterOk)
                    propertiesOk(d);
                PrintDialogControls(d).startButton->click();
            });
            QVERIFY2(run.prompter.messages.isEmpty(),
                     qPrintable(run.prompter.messages.value(0).text));
            const QString pdf = out.waitForNew();
            QVERIFY(!pdf.isEmpty());
            const QSizeF page = PdfPages::pageSizeMm(pdf, 1);
            QVERIFY2(qAbs(page.width() - sheet.sizeMm.width()) < 1
                         && qAbs(page.height() - sheet.sizeMm.height()) < 1,
                     qPrintable(QStringLiteral("%1 x %2").arg(page.width()).arg(page.height())));
            const QRectF ink = PdfPages::inkMm(PdfPages::render(pdf, 1, Dpi));
            const bool landscape = cells.width() > cells.height();
            const QRectF expected = dueOnSheet(sheet, cells, offsetMm, landscape);
            const QPointF corner = cornerOnPage(sheet, ink, landscape);
            qInfo("%s %dx%d %s: corner at %.2f, %.2f mm from the printable corner",
                  qPrintable(queue), cells.width(), cells.height(),
                  afterOk ? "after OK" : "before", corner.x(), corner.y());
            const auto within = [](double a, double b) { return qAbs(a - b) <= 0.5; };
            QVERIFY2(within(ink.left(), expected.left()) && within(ink.top(), expected.top())
                         && within(ink.right(), expected.right())
                         && within(ink.bottom(), expected.bottom()),
                     qPrintable(QStringLiteral("%1x%2 %3: ").arg(cells.width()).arg(cells.height())
                                    .arg(afterOk ? "after OK" : "before")
                                + describe(ink) + " where " + describe(expected) + " was due"));
        }
    }

    // The map reaches the printer as drawn: the job holds it as a picture
    // without lossy coding, and that picture is the canvas, pixel for pixel.
    void pictureIsLossless()
    {
        TestFolders folders;
        Run run(folders);
        const QSize cells(12, 10);
        {
            EditUnit unit = run.document.beginEdit(EditAction::ResizeMap);
            unit.resize(cells);
            run.document.moveCursorToPoint(QPoint(0, 0));
            unit.pastePicture(detailedPicture(cells * 32), false);
        }
        PdfPages queue(outFolder("somora-pdf"));
        run.printCopies("1");
        QVERIFY(run.prompter.messages.isEmpty());
        const QString pdf = queue.waitForNew();
        QVERIFY(!pdf.isEmpty());

        const std::optional<QByteArray> list =
            runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        QVERIFY2(list, "pdfimages -list failed");
        // page num type width height color comp bpc enc ...
        QStringList pictures;
        for (const QByteArray &line : list->split('\n')) {
            const QStringList fields =
                QString::fromUtf8(line).split(QRegularExpression(QStringLiteral("\\s+")),
                                              Qt::SkipEmptyParts);
            if (fields.size() > 8 && fields[0].toInt() > 0)
                pictures << fields[2] + u' ' + fields[3] + u'x' + fields[4] + u' ' + fields[8];
        }
        QCOMPARE(pictures, QStringList{QStringLiteral("image 384x320 image")});

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(runTool(QStringLiteral("pdfimages"),
                        {QStringLiteral("-png"), pdf, dir.filePath(QStringLiteral("picture"))}));
        const QImage printed =
            QImage(dir.filePath(QStringLiteral("picture-000.png"))).convertToFormat(QImage::Format_RGB32);
        const QImage canvas = run.document.image().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(printed.size(), canvas.size());
        int differing = 0;
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x)
                differing += printed.pixel(x, y) != canvas.pixel(x, y);
        }
        QCOMPARE(differing, 0);
    }

    // The page setup shows the page as the next job prints it: the driver's
    // margins turned with the page the way the driver turns it, in the
    // orientation the last job left.
    void propertiesShowThePage_data()
    {
        QTest::addColumn<QString>("queue");
        QTest::addColumn<bool>("afterLandscape");
        QTest::addColumn<QMarginsF>("shown");
        QTest::newRow("portrait") << "somora-margins" << false << QMarginsF(12.7, 25.4, 6.35, 19.05);
        QTest::newRow("landscape, counter-clockwise")
            << "somora-margins" << true << QMarginsF(19.05, 12.7, 25.4, 6.35);
        QTest::newRow("landscape, clockwise")
            << "somora-clockwise" << true << QMarginsF(25.4, 6.35, 19.05, 12.7);
        QTest::newRow("letter") << "somora-letter" << false << QMarginsF(6.35, 6.35, 6.35, 6.35);
    }
    void propertiesShowThePage()
    {
        QFETCH(QString, queue);
        QFETCH(bool, afterLandscape);
        QFETCH(QMarginsF, shown);
        // A page setup drawn in the program's pixel-sized font once warned
        // of a point size below zero.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("QFont|[Pp]oint size")));
        TestFolders folders;
        Run run(folders);
        PdfPages out(outFolder(queue));
        if (afterLandscape) {
            run.drawMap(QSize(12, 10));
            run.print([&](PrintDialog &d) {
                choose(d, queue);
                PrintDialogControls(d).startButton->click();
            });
            QVERIFY(!out.waitForNew().isEmpty());
        }
        QMarginsF margins;
        bool landscape = false;
        run.print([&](PrintDialog &d) {
            choose(d, queue);
            inProperties(d, [&](QDialog &setup) {
                QVERIFY(QTest::qWaitForWindowExposed(&setup));
                margins = shownMargins(setup);
                landscape = setup.findChild<QRadioButton *>(QStringLiteral("landscapeButton"))->isChecked();
                // Turning the page turns its margins with it, and back.
                auto *portrait = setup.findChild<QRadioButton *>(QStringLiteral("portraitButton"));
                auto *across = setup.findChild<QRadioButton *>(QStringLiteral("landscapeButton"));
                (landscape ? portrait : across)->click();
                (landscape ? across : portrait)->click();
                QVERIFY2(sameMargins(shownMargins(setup), margins), qPrintable(describe(shownMargins(setup))));
            });
            PrintDialogControls(d).cancelButton->click();
        });
        QCOMPARE(landscape, afterLandscape);
        QVERIFY2(sameMargins(margins, shown), qPrintable(describe(margins)));
    }

    // Margins and paper set in the page setup take effect on the next job
    // and stay with that printer, whichever printers are used between.
    void propertiesSettingsStayWithThePrinter()
    {
        TestFolders folders;
        Run run(folders);
        run.drawMap(QSize(3, 5));
        PdfPages margins(outFolder("somora-margins"));
        PdfPages whole(outFolder("somora-pdf"));
        run.print([&](PrintDialog &d) {
            choose(d, "somora-margins");
            inProperties(d, [](QDialog &setup) {
                auto *paper = setup.findChild<QComboBox *>(QStringLiteral("paperList"));
                const int a5 = paper->findText(QStringLiteral("A5"));
                QVERIFY(a5 >= 0);
                paper->setCurrentIndex(a5);
                emit paper->activated(a5);
                setup.findChild<QDoubleSpinBox *>(QStringLiteral("topMargin"))->setValue(40);
                setup.accept();
            });
            PrintDialogControls(d).startButton->click();
        });
        const auto checkA5 = [&](const char *when) {
            const QString pdf = margins.waitForNew();
            QVERIFY2(!pdf.isEmpty(), when);
            const QSizeF sheet = PdfPages::pageSizeMm(pdf, 1);
            QVERIFY2(qAbs(sheet.width() - 148.5) < 1 && qAbs(sheet.height() - 210) < 1,
                     qPrintable(QStringLiteral("%1: %2 x %3").arg(when).arg(sheet.width()).arg(sheet.height())));
            const QRectF ink = PdfPages::inkMm(PdfPages::render(pdf, 1, Dpi));
            QVERIFY2(qAbs(ink.top() - 40) < 0.5 && qAbs(ink.left()) < 0.5,
                     qPrintable(QString::fromLatin1(when) + ": " + describe(ink)));
        };
        checkA5("first job");

        run.print([&](PrintDialog &d) {
            choose(d, "somora-pdf");
            PrintDialogControls(d).startButton->click();
        });
        QVERIFY(!whole.waitForNew().isEmpty());
        run.print([&](PrintDialog &d) {
            choose(d, "somora-margins");
            PrintDialogControls(d).startButton->click();
        });
        checkA5("back on the printer");
        QVERIFY(run.prompter.messages.isEmpty());
    }

    // A printer chosen from the list and removed before the job starts: the
    // message a vanished current printer gets, for its properties as for the
    // job, and no job on any queue.
    void removedChosenPrinter()
    {
        const QString gone = QStringLiteral("somora-gone");
        QVERIFY(QProcess::execute(QStringLiteral("lpadmin"),
                                  {QStringLiteral("-p"), gone, QStringLiteral("-E"),
                                   QStringLiteral("-v"), QStringLiteral("pdfout:/") + gone,
                                   QStringLiteral("-P"),
                                   QStringLiteral(SOMORA_SOURCE_FOLDER "/tests/cups/pdfqueue.ppd")})
                == 0);
        QList<std::shared_ptr<PdfPages>> queues;
        for (const QString &queue : PrintingQueues)
            queues.append(std::make_shared<PdfPages>(outFolder(queue)));
        TestFolders folders;
        Run run(folders);
        run.drawMap(QSize(3, 3));
        run.print([&](PrintDialog &d) {
            QVERIFY(QProcess::execute(QStringLiteral("lpadmin"), {QStringLiteral("-x"), gone}) == 0);
            choose(d, gone);
            // Its properties cannot be shown either, and say so.
            PrintDialogControls(d).propertiesButton->click();
            PrintDialogControls(d).startButton->click();
        });
        const QString missing =
            QStringLiteral("プリンタ「somora-gone」が見つかりません。プリンタの設定を確認して下さい。");
        QCOMPARE(run.prompter.messages.size(), 2);
        for (const Prompter::Message &message : run.prompter.messages) {
            QCOMPARE(message.text, missing);
            QCOMPARE(message.icon, Prompter::Icon::Critical);
        }
        for (const auto &queue : queues)
            QVERIFY(queue->waitForNew(300).isEmpty());
    }

    // The page width is read in the orientation the last job left: an 8 x 3
    // map is wider than the portrait width but not the landscape one.
    void orientationFollowsTheLastJob()
    {
        TestFolders folders;
        Run run(folders);
        run.drawMap(QSize(8, 3));
        PdfPages queue(outFolder("somora-pdf"));
        run.printCopies("1");
        const QList<QRectF> first = inkOfNextJob(queue);
        run.printCopies("1");
        const QList<QRectF> second = inkOfNextJob(queue);
        QCOMPARE(first.size(), 1);
        QCOMPARE(second.size(), 1);
        QVERIFY2(near(first[0].height(), 8 * CellMm), qPrintable(describe(first[0])));
        QVERIFY2(near(second[0].width(), 8 * CellMm), qPrintable(describe(second[0])));
    }

    // A queue that cannot take the job: a message naming it, nothing printed,
    // the map as it was.
    void queueThatCannotPrint_data()
    {
        QTest::addColumn<QString>("queue");
        QTest::addColumn<QString>("says");
        QTest::newRow("stopped") << "somora-stopped" << QStringLiteral("停止");
        QTest::newRow("rejecting jobs") << "somora-rejecting" << QStringLiteral("受け付けて");
    }
    void queueThatCannotPrint()
    {
        QFETCH(QString, queue);
        QFETCH(QString, says);
        TestFolders folders;
        Run run(folders);
        run.drawMap(QSize(3, 3));
        const QImage before = run.document.image();
        PdfPages out(outFolder(queue));
        run.print([&](PrintDialog &d) {
            const PrintDialogControls c(d);
            choose(d, queue);
            c.startButton->click();
        });
        QCOMPARE(run.prompter.messages.size(), 1);
        const Prompter::Message &m = run.prompter.messages[0];
        QVERIFY2(m.text.contains(QStringLiteral("「%1」").arg(queue)) && m.text.contains(says),
                 qPrintable(m.text));
        QCOMPARE(m.title, QStringLiteral("印刷"));
        QCOMPARE(m.icon, Prompter::Icon::Critical);
        QCOMPARE(run.document.image(), before);
        QVERIFY(out.waitForNew(1500).isEmpty());
    }
};

QTEST_MAIN(TestCupsPrint)
#include "tst_cupsprint.moc"
