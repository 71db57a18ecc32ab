// The private CUPS server the printing suites print on, and CupsQueue against its queues.
#include "model/print/cupsqueue.h"
#include "pdfpages.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>

#include <memory>

class TestCupsQueue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void listsTheServersQueues();
    void ready_data();
    void ready();
    void readyTellsAServerThatIsDown();
    void describe_data();
    void describe();
    void submit_data();
    void submit();

private:
    QTemporaryDir m_dir;
    QString m_pdf;
    QString m_out;
};

void TestCupsQueue::initTestCase()
{
    m_out = qEnvironmentVariable("SOMORA_CUPS_OUT");
    QVERIFY2(!m_out.isEmpty(), "run through ctest: the cups fixture sets SOMORA_CUPS_OUT");
    QVERIFY(m_dir.isValid());

    // Two A4 pages; the first carries a black box 20 mm from the left and 30 mm
    // from the top, 50 x 40 mm, to find again in what the queue writes.
    m_pdf = m_dir.filePath(QStringLiteral("two.pdf"));
    QPdfWriter writer(m_pdf);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    writer.setResolution(254);
    QPainter painter(&writer);
    painter.fillRect(QRect(200, 300, 500, 400), Qt::black);
    writer.newPage();
    painter.fillRect(QRect(100, 100, 100, 100), Qt::black);
}

// The sheet and the margins the driver cannot print in, the other sheets it
// takes and its turn for landscape, as the server reports them; the comma in
// a name is escaped on the way.
void TestCupsQueue::describe_data()
{
    QTest::addColumn<QString>("queue");
    QTest::addColumn<QSizeF>("sheet");
    QTest::addColumn<QMarginsF>("margins");
    QTest::addColumn<bool>("clockwise");
    const QSizeF a4(210, 297);
    QTest::newRow("whole sheet") << "somora,pdf" << a4 << QMarginsF() << false;
    QTest::newRow("unequal margins")
        << "somora-margins" << a4 << QMarginsF(12.7, 25.4, 6.35, 19.05) << false;
    QTest::newRow("turning clockwise")
        << "somora-clockwise" << a4 << QMarginsF(12.7, 25.4, 6.35, 19.05) << true;
    QTest::newRow("letter") << "somora-letter" << QSizeF(215.9, 279.4)
                            << QMarginsF(6.35, 6.35, 6.35, 6.35) << false;
    QTest::newRow("jis b5") << "somora-b5" << QSizeF(182, 257) << QMarginsF() << false;
}

void TestCupsQueue::describe()
{
    QFETCH(QString, queue);
    QFETCH(QSizeF, sheet);
    QFETCH(QMarginsF, margins);
    QFETCH(bool, clockwise);
    const std::optional<CupsQueue::Description> description = CupsQueue(queue).describe();
    QVERIFY(description && description->defaultMedia);
    QCOMPARE(description->landscapeTurn, clockwise ? PrintLayout::LandscapeTurn::Clockwise
                                                   : PrintLayout::LandscapeTurn::CounterClockwise);
    const CupsQueue::Media *media = &*description->defaultMedia;
    QVERIFY2(qAbs(media->sizeMm.width() - sheet.width()) < 0.3
                 && qAbs(media->sizeMm.height() - sheet.height()) < 0.3,
             qPrintable(QStringLiteral("%1 x %2").arg(media->sizeMm.width()).arg(media->sizeMm.height())));
    // Every paper of the driver, A5 among them.
    QCOMPARE(description->media.size(), 5);
    QVERIFY(std::any_of(description->media.cbegin(), description->media.cend(), [](const auto &m) {
        return qAbs(m.sizeMm.width() - 148.5) < 0.5 && qAbs(m.sizeMm.height() - 210) < 0.5;
    }));
    const QMarginsF got = media->marginsMm;
    QVERIFY2(qAbs(got.left() - margins.left()) < 0.01 && qAbs(got.top() - margins.top()) < 0.01
                 && qAbs(got.right() - margins.right()) < 0.01
                 && qAbs(got.bottom() - margins.bottom()) < 0.01,
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(got.left()).arg(got.top()).arg(got.right()).arg(got.bottom())));
    QVERIFY(!CupsQueue(QStringLiteral("somora-missing")).describe());
}

void TestCupsQueue::listsTheServersQueues()
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    names.sort();
    QCOMPARE(names, (QStringList{"somora,pdf", "somora-b5", "somora-clockwise", "somora-letter",
                                 "somora-margins", "somora-pdf", "somora-rejecting",
                                 "somora-stopped"}));
    QCOMPARE(QPrinterInfo::defaultPrinterName(), QStringLiteral("somora-pdf"));
    // The toolkit reads the queue's paper sizes from its driver.
    QVERIFY(QPrinterInfo::printerInfo(QStringLiteral("somora,pdf"))
                .supportedPageSizes()
                .contains(QPageSize(QPageSize::A4)));
}

void TestCupsQueue::ready_data()
{
    QTest::addColumn<QString>("queue");
    QTest::addColumn<QString>("reason");

    QTest::newRow("accepting") << "somora-pdf" << "";
    QTest::newRow("comma in the name") << "somora,pdf" << "";
    QTest::newRow("stopped") << "somora-stopped"
                             << "プリンタ「somora-stopped」は停止しています。プリンタの状態を確認して下さい。";
    QTest::newRow("rejecting") << "somora-rejecting"
                               << "プリンタ「somora-rejecting」は現在印刷を受け付けていません。"
                                  "プリンタの設定を確認して下さい。";
    QTest::newRow("missing") << "somora-missing"
                             << "プリンタ「somora-missing」が見つかりません。プリンタの設定を確認して下さい。";
    QTest::newRow("no name") << "" << "印刷するプリンタが設定されていません。プリンタを設定して下さい。";
}

void TestCupsQueue::ready()
{
    QFETCH(QString, queue);
    QFETCH(QString, reason);

    const Status status = CupsQueue(queue).ready();
    QCOMPARE(status.ok(), reason.isEmpty());
    QCOMPARE(status.reason(), reason);
}

void TestCupsQueue::readyTellsAServerThatIsDown()
{
    // libcups reads the server's address once per thread.
    const QByteArray server = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", QFile::encodeName(m_dir.filePath(QStringLiteral("nobody.sock"))));
    Status status;
    std::unique_ptr<QThread> thread(
        QThread::create([&status] { status = CupsQueue(QStringLiteral("somora-pdf")).ready(); }));
    thread->start();
    thread->wait();
    qputenv("CUPS_SERVER", server);
    QCOMPARE(status.reason(),
             QStringLiteral("プリンタ「somora-pdf」を使えません。印刷サービス（CUPS）に接続できませんでした。"));
}

void TestCupsQueue::submit_data()
{
    QTest::addColumn<QString>("queue");
    QTest::addColumn<bool>("printed");

    QTest::newRow("accepting") << "somora-pdf" << true;
    QTest::newRow("comma in the name") << "somora,pdf" << true;
    QTest::newRow("rejecting") << "somora-rejecting" << false;
}

void TestCupsQueue::submit()
{
    QFETCH(QString, queue);
    QFETCH(bool, printed);

    PdfPages out(m_out + u'/' + queue);
    const Status status =
        CupsQueue(queue).submit(m_pdf, QStringLiteral("two pages"), {{"media", "A4"}});
    if (!printed) {
        QVERIFY(!status);
        QVERIFY2(status.reason().startsWith(
                     QStringLiteral("プリンタ「%1」で印刷できませんでした。\n").arg(queue)),
                 qPrintable(status.reason()));
        QVERIFY(status.reason().size() > status.reason().indexOf(u'\n') + 1);
        return;
    }
    QVERIFY2(status, qPrintable(status.reason()));
    const QString pdf = out.waitForNew();
    QVERIFY2(!pdf.isEmpty(), "no PDF landed");
    QCOMPARE(PdfPages::pageCount(pdf), 2);
    const QSizeF page = PdfPages::pageSizeMm(pdf, 1);
    QVERIFY2(qAbs(page.width() - 210) < 1 && qAbs(page.height() - 297) < 1,
             qPrintable(QStringLiteral("%1 x %2 mm").arg(page.width()).arg(page.height())));
    const QRectF ink = PdfPages::inkMm(PdfPages::render(pdf, 1, 100));
    QVERIFY2(qAbs(ink.left() - 20) < 1 && qAbs(ink.top() - 30) < 1 && qAbs(ink.width() - 50) < 1
                 && qAbs(ink.height() - 40) < 1,
             qPrintable(QStringLiteral("ink at %1, %2, %3 x %4 mm")
                            .arg(ink.left())
                            .arg(ink.top())
                            .arg(ink.width())
                            .arg(ink.height())));
}

QTEST_MAIN(TestCupsQueue)
#include "tst_cupsqueue.moc"
