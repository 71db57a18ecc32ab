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
#include <QProcess>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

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
        for (const bool afterOk : {false, true}) {
            for (const QSize cells : {QSize(12, 10), QSize(3, 5)}) {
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
