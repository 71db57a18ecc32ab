// The files read by a fixed name: a FIFO or a folder in a file's place counts as no file, and nothing waits on it.
#include "core/folders.h"
#include "core/sheetfiles.h"
#include "core/regularfile.h"
#include "link/companionlink.h"
#include "model/map/mapdocument.h"
#include "model/map/tileselection.h"
#include "model/print/printerfile.h"
#include "recordinglauncher.h"
#include "scriptedprompter.h"
#include "standinsheets.h"
#include "testfolders.h"
#include "testimages.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#endif

namespace {

// Each value names one file the program reads by a fixed name; both switches in notAFile map it to
// that file's path and to the call that reads it.
enum class Reader { PrinterFile, PathFile, HandedBackPicture, CallerMark, FirstSheet, LaterSheet };
// What takes the file's place: a FIFO, which a plain open could block on, or a folder.
enum class InPlace { Fifo, Folder };

#ifdef Q_OS_UNIX
// Should the code under test still wait on the FIFO after a while, opens its
// far end and lets go, so a reader that blocks fails its row instead of
// hanging the suite.
class FifoWatch
{
public:
    // m_thread is declared last, so the thread starts only after the path, the mutex and both
    // flags have been built.
    explicit FifoWatch(const QString &path)
        : m_path(QFile::encodeName(path))
        , m_thread([this] { watch(); })
    {
    }
    // Joins the thread even when a failed check leaves the test early.
    ~FifoWatch() { finish(); }

    // True when the FIFO had to be opened for the code to go on.
    bool finish()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
        return m_rescued;
    }

private:
    // Waits up to five seconds for finish(); if that time runs out, the code under test is taken
    // to be stuck, and the far end of the FIFO is opened to release it.
    void watch()
    {
        std::unique_lock lock(m_mutex);
        if (m_wake.wait_for(lock, std::chrono::seconds(5), [this] { return m_done; }))
            return;
        m_rescued = true;
        // Read and write at once: never waits, and frees a waiting reader
        // as well as a waiting writer.
        const int fd = ::open(m_path.constData(), O_RDWR | O_NONBLOCK);
        // On a folder the open can fail; nothing more is needed then.
        if (fd >= 0)
            ::close(fd);
    }

    QByteArray m_path;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    // Written by the watcher thread and read only after join(), which orders the two.
    bool m_rescued = false;
    std::thread m_thread;
};
#endif

// What a companion leaves for the paste, the part under test put in place by the row.
struct Companion
{
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    RecordingLauncher launcher;
    MapDocument document;
    CompanionLink link{{prompter, launcher, document, dir.path(), dir.path(),
                        QStringLiteral("caption"), 22, [] {}}};

    Companion()
    {
        {
            EditUnit unit = document.beginEdit(EditAction::ResizeMap);
            unit.resize(QSize(12, 10));
        }
        TestImages::writeFile(dir.filePath(QStringLiteral("tapp5m.sys")), "mark");
        TestImages::writeFile(dir.filePath(QStringLiteral("mmap.sys")),
                              TestImages::encoded(TestImages::pattern(QSize(64, 64)), "BMP"));
    }
};

} // namespace

// Needed so that the two enums can serve as QTest data columns.
Q_DECLARE_METATYPE(Reader)
Q_DECLARE_METATYPE(InPlace)

class TestRegularFile : public QObject
{
    Q_OBJECT
private slots:
    // The limit cuts the read: "Alpha\r\n" with limit 3 gives "Alp", and the bytes come back as
    // they are, with no line endings converted.
    void read_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<QByteArray>("read");

        QTest::newRow("whole") << QByteArray("Alpha\r\n") << qint64(100) << QByteArray("Alpha\r\n");
        QTest::newRow("the start only") << QByteArray("Alpha\r\n") << qint64(3) << QByteArray("Alp");
        QTest::newRow("empty") << QByteArray("") << qint64(100) << QByteArray("");
    }
    void read()
    {
        QFETCH(QByteArray, content);
        QFETCH(qint64, limit);
        QFETCH(QByteArray, read);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("file"));
        QVERIFY(TestImages::writeFile(path, content));
        QVERIFY(RegularFile::exists(path));
        RegularFile file(path);
        QVERIFY(file.isOpen());
        QCOMPARE(file.size(), content.size());
        const Expected<QByteArray> got = file.read(limit);
        QVERIFY(got);
        QCOMPARE(*got, read);

        // A missing file does not open, gives a reason, and its read fails.
        RegularFile missing(dir.filePath(QStringLiteral("missing")));
        QVERIFY(!missing.isOpen());
        QVERIFY(!missing.reason().isEmpty());
        QVERIFY(!missing.read(limit));
    }

    void notAFile_data()
    {
        QTest::addColumn<Reader>("reader");
        QTest::addColumn<InPlace>("inPlace");

        // Six readers, each with a FIFO and a folder: twelve rows.
        const QList<QPair<const char *, Reader>> readers{
            {"printer file", Reader::PrinterFile},
            {"path file", Reader::PathFile},
            {"handed-back picture", Reader::HandedBackPicture},
            {"caller mark", Reader::CallerMark},
            {"first tile sheet", Reader::FirstSheet},
            {"later tile sheet", Reader::LaterSheet}};
        for (const auto &[name, reader] : readers) {
            QTest::addRow("%s, FIFO", name) << reader << InPlace::Fifo;
            QTest::addRow("%s, folder", name) << reader << InPlace::Folder;
        }
    }
    void notAFile()
    {
        QFETCH(Reader, reader);
        QFETCH(InPlace, inPlace);
#ifndef Q_OS_UNIX
        if (inPlace == InPlace::Fifo)
            QSKIP("No FIFO is made by a path here.");
#endif
        TestFolders system;
        Companion companion;
        StandInSheets sheets;
        QString path;
        switch (reader) {
        case Reader::PrinterFile: path = PrinterFile::pathIn(system.appData, "somora"); break;
        case Reader::PathFile: path = system.root + QLatin1String(Folders::PathFileName); break;
        case Reader::HandedBackPicture: path = companion.dir.filePath("mmap.sys"); break;
        case Reader::CallerMark: path = companion.dir.filePath("tapp5m.sys"); break;
        case Reader::FirstSheet: path = sheets.path(SheetFiles::tilePage(0)); break;
        case Reader::LaterSheet: path = sheets.path(SheetFiles::tilePage(1)); break;
        }
        // The fixture's real file is removed first, so that mkpath and mkfifo do not find a file
        // already there.
        QFile::remove(path);
        if (inPlace == InPlace::Folder) {
            QVERIFY(QDir().mkpath(path));
        } else {
#ifdef Q_OS_UNIX
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
#endif
        }
        // Neither a FIFO nor a folder counts as an existing regular file.
        QVERIFY(!RegularFile::exists(path));

#ifdef Q_OS_UNIX
        // Started before the reader runs, so that a read that blocks is released after five
        // seconds and reported instead of hanging the suite.
        FifoWatch watch(path);
#endif
        QElapsedTimer clock;
        clock.start();
        switch (reader) {
        case Reader::PrinterFile:
            // No name is read from a FIFO or a folder.
            QVERIFY(!PrinterFile(path).read());
            // Choosing a printer puts a file in a FIFO's place.
            if (inPlace == InPlace::Fifo) {
                QVERIFY(PrinterFile(path).write(QStringLiteral("Alpha")));
                QCOMPARE(PrinterFile(path).read(), std::optional<QString>(QStringLiteral("Alpha")));
            }
            break;
        case Reader::PathFile:
            // With the path file unreadable, the maps folder must resolve to 地図_Data under the
            // root.
            QCOMPARE(Folders(system, QStringLiteral("/opt/Editor")).resolveMapsFolder(),
                     system.root + QStringLiteral("地図_Data"));
            break;
        case Reader::HandedBackPicture:
        case Reader::CallerMark: {
            // The paste must leave the map as it was and ask nothing, whichever of the two files
            // is replaced.
            const QImage before = companion.document.image();
            EditUnit unit = companion.document.beginEdit(EditAction::PasteHandedBack);
            companion.link.pasteHandedBack(unit);
            QCOMPARE(companion.document.image(), before);
            QVERIFY(companion.prompter.messages.isEmpty());
            break;
        }
        case Reader::FirstSheet:
        case Reader::LaterSheet: {
            TileSelection selection;
            selection.loadSheets(sheets.folder());
            // The sheet in question is reported as a missing picture file, by its file name.
            QCOMPARE(selection.takeSheetProblems(),
                     QStringLiteral("画像ファイルが見つかりません: ") + QFileInfo(path).fileName());
            break;
        }
        }
#ifdef Q_OS_UNIX
        // A true result would mean the reader went on only after the watcher opened the FIFO.
        QVERIFY2(!watch.finish(), "waited on the FIFO until its other end was opened");
#endif
        // Two seconds, well under the watcher's five, so even a read the watcher had to release
        // would also fail here.
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    }
};

QTEST_MAIN(TestRegularFile)
#include "tst_regularfile.moc"
