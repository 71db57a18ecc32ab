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

#include <QComboBox>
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
        QImage black(32, 32, QImage::Format_RGB32);
        black.fill(Qt::black);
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

// The margins the queues' drivers give an upright A4 sheet.
QMarginsF driverMargins(const QString &queue)
{
    return queue == u"somora-margins" ? QMarginsF(12.7, 25.4, 6.35, 19.05) : QMarginsF();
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
        QCOMPARE(offered, (QStringList{"somora,pdf", "somora-margins", "somora-pdf", "somora-rejecting", "somora-stopped"}));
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
    // driver puts that, and the offsets counted from there. A landscape page
    // lies on the sheet turned a quarter counter-clockwise: the map's top
    // along the sheet's left edge, its left edge along the bottom.
    void printsAtThePrintableCorner_data()
    {
        QTest::addColumn<QString>("queue");
        QTest::addColumn<QSize>("cells");
        QTest::addColumn<QPointF>("offsetMm");
        for (const QString queue : {"somora-pdf", "somora-margins"}) {
            for (const QSize cells : {QSize(3, 5), QSize(12, 10)}) {
                for (const QPointF offset : {QPointF(0, 0), QPointF(20, 10)}) {
                    QTest::addRow("%s %dx%d at %g/%g", qPrintable(queue), cells.width(),
                                  cells.height(), offset.y(), offset.x())
                        << queue << cells << offset;
                }
            }
        }
    }
    void printsAtThePrintableCorner()
    {
        QFETCH(QString, queue);
        QFETCH(QSize, cells);
        QFETCH(QPointF, offsetMm);
        TestFolders folders;
        Run run(folders);
        run.drawMap(cells);
        run.setOffsets(QString::number(offsetMm.y()), QString::number(offsetMm.x()));
        PdfPages out(outFolder(queue));
        run.print([&](PrintDialog &d) {
            const PrintDialogControls c(d);
            choose(d, queue);
            c.startButton->click();
        });
        QVERIFY(run.prompter.messages.isEmpty());
        const QString pdf = out.waitForNew();
        QVERIFY(!pdf.isEmpty());
        const QSizeF sheet = PdfPages::pageSizeMm(pdf, 1);
        QVERIFY2(qAbs(sheet.width() - 210) < 1 && qAbs(sheet.height() - 297) < 1,
                 qPrintable(QStringLiteral("%1 x %2").arg(sheet.width()).arg(sheet.height())));
        const QRectF ink = PdfPages::inkMm(PdfPages::render(pdf, 1, Dpi));

        const QMarginsF m = driverMargins(queue);
        const QSizeF map = QSizeF(cells) * CellMm;
        const bool landscape = cells.width() > cells.height();
        const QRectF expected =
            landscape ? QRectF(m.left() + offsetMm.y(),
                               sheet.height() - m.bottom() - offsetMm.x() - map.width(),
                               map.height(), map.width())
                      : QRectF(QPointF(m.left() + offsetMm.x(), m.top() + offsetMm.y()), map);
        const auto within = [](double a, double b) { return qAbs(a - b) <= 0.5; };
        QVERIFY2(within(ink.left(), expected.left()) && within(ink.top(), expected.top())
                     && within(ink.right(), expected.right())
                     && within(ink.bottom(), expected.bottom()),
                 qPrintable(describe(ink) + " where " + describe(expected) + " was due"));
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
