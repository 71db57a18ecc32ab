// Printing a 32 x 24 map, from the print dialog's start button until CUPS has the job, against the toolkit writing the same picture into a PDF and lp handing it to the queue.
#include "bench/benchtable.h"
#include "core/sheetfiles.h"
#include "model/map/mapdocument.h"
#include "model/map/picturefile.h"
#include "model/map/sizerule.h"
#include "model/print/cupsqueue.h"
#include "model/print/printerfile.h"
#include "model/print/printjob.h"
#include "model/print/printlayout.h"
#include "printdialogcontrols.h"
#include "scriptedprompter.h"
#include "testfolders.h"
#include "ui/print/printdialog.h"
#include "ui/print/printflow.h"
#include "ui/print/systemprinters.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>

#include <cups/cups.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr char Queue[] = "somora-pdf";
constexpr int PdfResolution = 1200;
constexpr int IdleTimeoutMs = 60000;
// The exit code when this machine cannot run the benchmark now, which
// bench/run reports as skipped rather than failed; the last line on the
// standard error says why.
constexpr int CannotRunHere = 2;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double msSince(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// The shell command that stops the server, made before any signal can come,
// since a signal handler may not allocate.
std::string stopCommand;

void stopServer()
{
    if (stopCommand.empty())
        return;
    const pid_t child = fork();
    if (child == 0) {
        execl("/bin/sh", "sh", "-c", stopCommand.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    if (child > 0)
        waitpid(child, nullptr, 0);
}

// The server runs in a session of its own, so an interrupted or crashed
// benchmark would leave it behind.
void stopServerAndDie(int signal)
{
    stopServer();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// The tests' private CUPS server with its PDF queues, its state, like the
// benchmark's home, in a throwaway folder; stopped, and the folder removed,
// when this goes out of scope or the process is killed.
class CupsServer
{
public:
    explicit CupsServer(const QString &folder)
        : m_state(folder + QStringLiteral("/cups"))
    {
        const QString script = QStringLiteral(SOMORA_SOURCE_FOLDER "/tests/cups/cupsserver.sh");
        stopCommand = QStringLiteral("'%1' stop '%2' >/dev/null 2>&1; rm -rf '%3'")
                          .arg(script, m_state, folder)
                          .toStdString();
        for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE})
            std::signal(signal, stopServerAndDie);
        QProcess start;
        start.setProcessChannelMode(QProcess::MergedChannels);
        start.start(script, {QStringLiteral("start"), m_state});
        m_running = start.waitForFinished(60000) && start.exitStatus() == QProcess::NormalExit
                    && start.exitCode() == 0;
        if (!m_running)
            std::fprintf(stderr, "%s", start.readAll().constData());
    }
    ~CupsServer() { stopServer(); }

    bool running() const { return m_running; }
    QString socket() const { return m_state + QStringLiteral("/cups.sock"); }
    QString serverRoot() const { return m_state + QStringLiteral("/etc"); }

private:
    QString m_state;
    bool m_running = false;
};

// A run's figures are the job's alone: the queue turns each job into a PDF in
// the background, so the next run waits until that is done.
bool waitForIdleQueue()
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < IdleTimeoutMs) {
        cups_job_t *jobs = nullptr;
        const int active = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, Queue, 0, CUPS_WHICHJOBS_ACTIVE);
        cupsFreeJobs(std::max(active, 0), jobs);
        if (active == 0)
            return true;
        QThread::msleep(5);
    }
    return false;
}

// The map as a user leaves it: every cell stamped with a tile from the
// first tile sheet beside the program.
bool stampMap(MapDocument &document)
{
    EditUnit unit = document.beginEdit(EditAction::StampTile);
    unit.resize(SizeRule::largestCells());
    const Expected<QImage> read = PictureFile::load(QCoreApplication::applicationDirPath() + u'/'
                                                    + SheetFiles::tilePage(0));
    if (!read)
        return false;
    const QImage &sheet = *read;
    const int columns = sheet.width() / SizeRule::Cell;
    const int tiles = columns * (sheet.height() / SizeRule::Cell);
    if (tiles == 0)
        return false;
    const QSize cells = document.cells();
    for (int cell = 0; cell < cells.width() * cells.height(); ++cell) {
        document.moveCursorToPoint(SizeRule::Cell
                                   * QPoint(cell % cells.width(), cell / cells.width()));
        const int tile = (cell * 37) % tiles;
        unit.stamp(sheet.copy(SizeRule::Cell * (tile % columns), SizeRule::Cell * (tile / columns),
                              SizeRule::Cell, SizeRule::Cell));
    }
    QCoreApplication::processEvents();
    const QImage &map = document.image();
    QSet<QRgb> colours;
    for (int y = 0; y < map.height(); y += 3)
        for (int x = 0; x < map.width(); x += 3)
            colours.insert(map.pixel(x, y));
    return map.size() == QSize(1024, 768) && colours.size() > 8;
}

// The page the job lands on: the queue's paper, turned as the job turns it.
QPageLayout jobLayout(QPageLayout::Orientation orientation)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(QLatin1String(Queue));
    printer.setPageOrientation(orientation);
    return printer.pageLayout();
}

// The pages into a PDF as the program renders them before handing them over.
bool renderAsTheProgramDoes(QTemporaryFile &pdf, const QPageLayout &layout, const QImage &map)
{
    if (!pdf.open())
        return false;
    {
        QPdfWriter writer(&pdf);
        writer.setResolution(PdfResolution);
        writer.setPageLayout(layout);
        writer.setTitle(QStringLiteral("♪ソモラ"));
        writer.setCreator(QStringLiteral("♪ソモラ"));
        if (!PrintLayout::paintPages(writer, map, QPointF(), 1))
            return false;
    }
    return pdf.flush();
}

// The floor: the toolkit's PDF writer with the picture on one page, closed.
bool writePlainPdf(const QString &path, const QPageLayout &layout, const QImage &map)
{
    QPdfWriter writer(path);
    writer.setResolution(PdfResolution);
    writer.setPageLayout(layout);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    const double unitsPerPixel = writer.logicalDpiX() / PrintLayout::PixelsPerInch;
    painter.drawImage(QRectF(QPointF(), QSizeF(map.size()) * unitsPerPixel), map);
    return painter.end();
}

// What a user without the program would do: the same PDF, handed to the
// queue with the system's own command.
bool submitWithLp(const QString &path, const QList<QPair<QByteArray, QByteArray>> &options)
{
    QStringList arguments{QStringLiteral("-d"), QLatin1String(Queue), QStringLiteral("-t"),
                          QStringLiteral("♪ソモラ")};
    for (const auto &[name, value] : options) {
        arguments << QStringLiteral("-o")
                  << QString::fromUtf8(value.isEmpty() ? name : name + '=' + value);
    }
    QProcess lp;
    lp.setProcessChannelMode(QProcess::MergedChannels);
    lp.start(QStringLiteral("lp"), arguments << path);
    return lp.waitForFinished(30000) && lp.exitStatus() == QProcess::NormalExit
           && lp.exitCode() == 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(5, atoi(argv[1])) : 20;

    // Under a server started by root the filters run as another user, who
    // must reach the server's folder.
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/print_bench-XXXXXX"));
    if (!folder.isValid()
        || !QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                     | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                                     | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                     | QFileDevice::ExeOther))
        return 1;
    const CupsServer server(folder.path());
    if (!server.running()) {
        std::fprintf(stderr, "could not start the private CUPS server\n");
        return CannotRunHere;
    }
    // libcups reads these at its first call, which comes later. The client
    // settings come from the server's folder, and a stale lpoptions in the
    // real home could name another default printer.
    qputenv("CUPS_SERVER", server.socket().toLocal8Bit());
    qputenv("CUPS_SERVERROOT", server.serverRoot().toLocal8Bit());
    const QString home = folder.filePath(QStringLiteral("home"));
    QDir().mkpath(home);
    qputenv("HOME", home.toLocal8Bit());
    // Every temporary file, the program's own PDFs included, goes where a
    // killed run still cleans up.
    qputenv("TMPDIR", folder.path().toLocal8Bit());

    TestFolders folders;
    ScriptedPrompter prompter;
    SystemPrinters printers;
    PictureFile::setDecoderLimit();
    MapDocument document;
    // The dialog's owner, in the main window's stead.
    QWidget window;
    window.show();
    PrintFlow flow(printers, prompter, PrinterFile(PrinterFile::pathIn(folders.base(), "somora")),
                   QIcon(), &window);
    QCoreApplication::processEvents();
    if (!stampMap(document)) {
        std::fprintf(stderr, "the tile sheets beside the program are missing\n");
        return 1;
    }
    if (printers.current() != QLatin1String(Queue)) {
        std::fprintf(stderr, "%s is not the default printer\n", Queue);
        return 1;
    }
    const QImage &map = document.image();
    const QSize canvasOuter = SizeRule::outerSize(document.cells());
    const QPageLayout layout =
        jobLayout(PrintLayout::orientation(canvasOuter, printers.printableWidthMm()));
    const CupsQueue queue{QString::fromLatin1(Queue)};
    QList<QPair<QByteArray, QByteArray>> options{{"media", layout.pageSize().key().toUtf8()}};
    if (layout.orientation() == QPageLayout::Landscape)
        options.append({"landscape", QByteArray()});
    const QString floorPdf = folder.filePath(QStringLiteral("floor.pdf"));

    std::vector<double> clicks, closes, jobs, checks, renders, handOvers, floors, lps, backends;
    qint64 jobBytes = 0;
    bool failed = false;
    const auto fail = [&](const char *what) {
        std::fprintf(stderr, "%s\n", what);
        failed = true;
    };
    // The first round is a warm-up: fonts, the print plugin and the queue's
    // driver are read once per process.
    for (int run = -1; run < runs && !failed; ++run) {
        const bool counted = run >= 0;
        QElapsedTimer timer;

        // The user's path: the dialog is up, the start button is clicked,
        // and the job runs until CUPS has it.
        bool clicked = false;
        QTimer::singleShot(0, &window, [&] {
            PrintDialog *dialog = window.findChild<PrintDialog *>();
            if (!dialog || !dialog->isVisible())
                return;
            const PrintDialogControls controls(*dialog);
            if (controls.printerList->currentText() != QLatin1String(Queue))
                controls.printerList->setCurrentText(QLatin1String(Queue));
            clicked = true;
            timer.start();
            controls.startButton->click();
        });
        flow.print(map, canvasOuter, PrintSettings());
        const double click = msSince(timer);
        if (!clicked || !prompter.messages.isEmpty()) {
            fail("the print from the dialog did not go through");
            break;
        }
        timer.start();
        if (!waitForIdleQueue())
            fail("the queue did not finish the job");
        const double backend = msSince(timer);

        // The dialog on its own: cancelled, it closes as it does for a job.
        bool cancelled = false;
        QTimer::singleShot(0, &window, [&] {
            PrintDialog *dialog = window.findChild<PrintDialog *>();
            if (!dialog || !dialog->isVisible())
                return;
            cancelled = true;
            timer.start();
            PrintDialogControls(*dialog).cancelButton->click();
        });
        flow.print(map, canvasOuter, PrintSettings());
        const double close = msSince(timer);
        if (!cancelled)
            fail("the print dialog did not come up");

        // The job without the dialog.
        timer.start();
        const Status job = PrintJob::run(printers, {map, canvasOuter, QStringLiteral("1"),
                                                    QStringLiteral("0"), QStringLiteral("0")});
        const double jobTime = msSince(timer);
        if (!job || !waitForIdleQueue())
            fail("the print job did not go through");

        // Its parts: asking the queue, rendering the PDF, handing it over.
        timer.start();
        const Status ready = queue.ready();
        const double check = msSince(timer);
        QTemporaryFile pdf(QDir::tempPath() + QStringLiteral("/print_bench-XXXXXX.pdf"));
        timer.start();
        const bool rendered = renderAsTheProgramDoes(pdf, layout, map);
        const double render = msSince(timer);
        timer.start();
        const Status submitted =
            rendered ? queue.submit(pdf.fileName(), QStringLiteral("♪ソモラ"), options) : Status();
        const double handOver = msSince(timer);
        if (!ready || !rendered || !submitted || !waitForIdleQueue())
            fail("the job's parts did not go through");
        jobBytes = pdf.size();

        // The floor.
        timer.start();
        const bool written = writePlainPdf(floorPdf, layout, map);
        const double floor = msSince(timer);
        if (!written)
            fail("the plain PDF could not be written");
        timer.start();
        const bool submittedByLp = written && submitWithLp(floorPdf, options);
        const double byLp = floor + msSince(timer);
        if (!submittedByLp || !waitForIdleQueue())
            fail("lp could not hand the plain PDF to the queue");

        if (counted) {
            clicks.push_back(click);
            backends.push_back(backend);
            closes.push_back(close);
            jobs.push_back(jobTime);
            checks.push_back(check);
            renders.push_back(render);
            handOvers.push_back(handOver);
            floors.push_back(floor);
            lps.push_back(byLp);
        }
    }
    if (failed)
        return 1;

    const double a = median(clicks);
    const double b = median(floors);
    const double c = median(lps);
    std::printf("32 x 24 map (1024 x 768), A4 %s, %d dpi, median of %d runs\n",
                layout.orientation() == QPageLayout::Landscape ? "landscape" : "portrait",
                PdfResolution, runs);
    std::printf("start button to job handed to CUPS %8.1f ms\n", a);
    std::printf("  closing the dialog (as cancelled)%8.1f ms\n", median(closes));
    std::printf("  print job alone (no dialog)      %8.1f ms\n", median(jobs));
    std::printf("    queue check                    %8.1f ms\n", median(checks));
    std::printf("    PDF rendering                  %8.1f ms  (%lld bytes)\n", median(renders),
                jobBytes);
    std::printf("    hand-over to CUPS              %8.1f ms\n", median(handOvers));
    std::printf("plain PDF with the toolkit's writer %7.1f ms  (%lld bytes)\n", b,
                QFileInfo(floorPdf).size());
    std::printf("the same PDF handed over with lp %8.1f ms\n", c);
    std::printf("ratio print / plain PDF and lp: %.2f (goal <= 1.20)\n", a / c);
    std::printf("ratio print / plain PDF: %.2f (for reference)\n", a / b);
    BenchTable::row(QStringLiteral("print to CUPS"), a, QStringLiteral("plain PDF and lp"), c,
                    QStringLiteral("ms"), 1.2);
    BenchTable::reference(QStringLiteral("print to CUPS"), a, QStringLiteral("plain PDF"), b,
                          QStringLiteral("ms"));
    std::printf("(then the queue's backend to the finished PDF: %.1f ms, not counted)\n",
                median(backends));
    return 0;
}
