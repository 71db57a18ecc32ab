// Opening, saving and deleting maps against the real canvas and size boxes.
#include "app/mainwindow.h"
#include "app/settingspanel.h"
#include "files/canvasdocument.h"
#include "files/mapfiles.h"
#include "map/mapcanvas.h"
#include "map/picturefile.h"
#include "scriptedprompter.h"
#include "testfolders.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QtEndian>
#include <unistd.h>

namespace {

// Tests that opening, saving and deleting maps go through the window's real canvas and its column
// and row boxes, with a scripted prompter recording every question and supplying every answer.
// Each test builds a Fixture whose CanvasDocument wraps the canvas and both size boxes and whose
// MapFiles works on the maps folder. Helpers draw a coordinate-dependent pattern and read and
// write raw bytes, so both the pixels and the file contents can be compared exactly. Open turns
// picture size into cells. Save asks before replacing a file and leaves old content intact on
// failure. Delete refuses unsafe names and empties only the side folder's direct files.
QRgb patternAt(int x, int y)
{
    return qRgb(x % 251, y % 241, (x * 7 + y * 3) % 256);
}

// Fills every pixel from patternAt, so a picture shifted or scaled by even one pixel no longer
// compares equal.
QImage pattern(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, patternAt(x, y));
    return image;
}

// Returns an empty array when the file cannot be opened, so a missing file and an empty file read
// the same.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only if the open succeeded and every byte was written.
bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Normalises to RGB32 so a saved picture can be compared with mapImage() or pattern() regardless
// of the format it was stored in.
QImage stored(const QString &path)
{
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

// A window with the file operations wired to its canvas and size boxes.
struct Fixture
{
    TestFolders folders;
    ScriptedPrompter prompter;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<CanvasDocument> document;
    std::unique_ptr<MapFiles> files;

    // The window is built first because the document takes references to its canvas and size
    // boxes, and MapFiles then takes the document and the maps folder.
    Fixture()
    {
        window = folders.makeWindow(prompter);
        document = std::make_unique<CanvasDocument>(*window->canvas(),
                                                    *window->settingsPanel()->columnsBox(),
                                                    *window->settingsPanel()->rowsBox());
        files = std::make_unique<MapFiles>(prompter, *document, maps());
    }
    QString maps() const { return window->folders().mapsFolder(); }
    MapCanvas *canvas() const { return window->canvas(); }
    QString columns() const { return window->settingsPanel()->columnsBox()->text(); }
    QString rows() const { return window->settingsPanel()->rowsBox()->text(); }
    // Something drawn, so an untouched map can be told from a fresh one.
    void scribble()
    {
        // A solid 32 by 32 tile in a colour patternAt cannot produce at most pixels, making the
        // drawing easy to detect after an open.
        QImage tile(32, 32, QImage::Format_RGB32);
        tile.fill(qRgb(200, 30, 40));
        canvas()->moveCursorToPoint({64, 32});
        canvas()->paintAtCursor(tile);
    }
};

} // namespace

class TestMapFiles : public QObject
{
    Q_OBJECT
private slots:
    // The expected cells fit (pixels + 2) / 32, clamped to 3..32 columns and 3..24 rows; for
    // example, 384 + 2 = 386 gives 12 and 320 + 2 = 322 gives 10.
    void openGivesCellsFromThePictureSize_data()
    {
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<QSize>("cells");
        QTest::newRow("384 x 320") << QSize(384, 320) << QSize(12, 10);
        QTest::newRow("100 x 100") << QSize(100, 100) << QSize(3, 3);
        // 350 + 2 = 352 gives exactly 11 columns, where 350 alone would give only 10.
        QTest::newRow("350 wide: the frame counts") << QSize(350, 200) << QSize(11, 6);
        QTest::newRow("largest") << QSize(1024, 768) << QSize(32, 24);
        // 1053 + 2 = 1055 gives 32.97, which truncates to 32; 797 + 2 = 799 gives 24.
        QTest::newRow("just inside") << QSize(1053, 797) << QSize(32, 24);
        // 1054 + 2 = 1056 gives 33 columns and 798 + 2 = 800 gives 25 rows, each one past the
        // limit and so clipped.
        QTest::newRow("too wide and high, clipped") << QSize(1054, 798) << QSize(32, 24);
        QTest::newRow("huge, clipped") << QSize(3000, 2000) << QSize(32, 24);
        // 93 + 2 = 95 gives 2 and 40 + 2 = 42 gives 1, both raised to the minimum of 3.
        QTest::newRow("too small, clipped") << QSize(93, 40) << QSize(3, 3);
        QTest::newRow("one pixel") << QSize(1, 1) << QSize(3, 3);
        // Each axis is clamped on its own: 62 / 32 gives 1, raised to 3, while 902 / 32 gives 28,
        // lowered to 24.
        QTest::newRow("narrow and high") << QSize(60, 900) << QSize(3, 24);
    }
    void openGivesCellsFromThePictureSize()
    {
        QFETCH(QSize, pixels);
        QFETCH(QSize, cells);
        Fixture f;
        // The drawing and the moved cursor make the open's effects visible: the drawing must
        // vanish and the cursor must return to the origin.
        f.scribble();
        f.canvas()->moveCursorToPoint({96, 96});
        // The name has no extension, so the open must recognise the format from the contents
        // rather than from the name.
        QVERIFY(pattern(pixels).save(f.maps() + "/picture", "BMP"));

        QCOMPARE(f.files->openMap("picture"), MapFiles::Outcome::Done);

        QVERIFY(f.prompter.messages.isEmpty());
        QCOMPARE(f.columns(), QString::number(cells.width()));
        QCOMPARE(f.rows(), QString::number(cells.height()));
        // The inner area is exactly the cells times 32; the widget adds 2 pixels in each
        // direction.
        QCOMPARE(f.canvas()->innerSize(), cells * 32);
        QCOMPARE(f.canvas()->size(), cells * 32 + QSize(2, 2));
        QCOMPARE(f.canvas()->cursorPosition(), QPoint(0, 0));
        // An open leaves nothing to undo.
        QVERIFY(!f.canvas()->hasUndoSnapshot());
        // The picture's top-left, white where the picture ends; the drawing is gone.
        const QImage shown = f.canvas()->mapImage();
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                // Pixels beyond a small picture show white; a picture larger than the cells shows
                // only its top-left part.
                const QRgb expected = x < pixels.width() && y < pixels.height()
                                          ? patternAt(x, y) : qRgb(255, 255, 255);
                if (shown.pixel(x, y) != expected)
                    QFAIL(qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
            }
        }
    }

    // A 100 by 100 picture opens as 3 by 3 cells, so the save writes only the 96 by 96 area the
    // cells cover.
    void openedMapSavesCroppedToItsCells()
    {
        Fixture f;
        QVERIFY(pattern({100, 100}).save(f.maps() + "/small.bmp", "BMP"));
        QCOMPARE(f.files->openMap("small.bmp"), MapFiles::Outcome::Done);
        QCOMPARE(f.files->saveMap("small copy"), MapFiles::Outcome::Done);
        const QImage saved = stored(f.maps() + "/small copy");
        QCOMPARE(saved, pattern({100, 100}).copy(0, 0, 96, 96));
        // The name is used exactly as given, with no extension added.
        QVERIFY(!QFile::exists(f.maps() + "/small copy.bmp"));
    }

    void saveThenOpenRestoresTheMap()
    {
        Fixture f;
        f.scribble();
        const QImage before = f.canvas()->mapImage();
        QCOMPARE(f.files->saveMap("route"), MapFiles::Outcome::Done);
        QCOMPARE(stored(f.maps() + "/route"), before);

        // newMap and a different column count establish that the open itself restores 12 by 10
        // from the 384 by 320 file.
        f.window->newMap();
        f.window->settingsPanel()->columnsBox()->setText("5");
        QCOMPARE(f.files->openMap("route"), MapFiles::Outcome::Done);
        QCOMPARE(f.canvas()->mapImage(), before);
        QCOMPARE(f.columns(), QStringLiteral("12"));
        QCOMPARE(f.rows(), QStringLiteral("10"));
        // The drawing is now part of the picture: clearing keeps it.
        f.canvas()->picture().clear();
        QCOMPARE(f.canvas()->mapImage(), before);
    }

    void missingFileLeavesTheMap()
    {
        Fixture f;
        f.scribble();
        const QImage before = f.canvas()->mapImage();
        // A missing file yields one warning with only an OK button and changes neither the map nor
        // the boxes.
        QCOMPARE(f.files->openMap("nothing here"), MapFiles::Outcome::Missing);
        QCOMPARE(f.prompter.messages.size(), 1);
        const Prompter::Message m = f.prompter.messages.first();
        QCOMPARE(m.text, QStringLiteral("ファイルがありません"));
        QCOMPARE(m.title, QStringLiteral("開く"));
        QCOMPARE(m.icon, Prompter::Icon::Warning);
        QCOMPARE(m.buttons, Prompter::Buttons::Ok);
        QCOMPARE(f.canvas()->mapImage(), before);
        QCOMPARE(f.columns(), QStringLiteral("12"));
    }

    // Each row is a file that must fail to open as a map; the BMP rows start from a valid 200 by
    // 200 24-bit BMP.
    void badFilesLeaveTheMap_data()
    {
        QTest::addColumn<QByteArray>("content");
        QByteArray bmp;
        {
            QImage image = pattern({200, 200});
            QBuffer buffer(&bmp);
            buffer.open(QIODevice::WriteOnly);
            image.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP");
        }
        // 54 bytes are the 14-byte file header plus the 40-byte info header, whose width and
        // height sit at offsets 18 and 22.
        QByteArray huge = bmp.left(54);
        // Width and height in the info header: 60000 x 60000.
        qToLittleEndian<qint32>(60000, huge.data() + 18);
        qToLittleEndian<qint32>(60000, huge.data() + 22);
        QByteArray png;
        {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            pattern({40, 40}).save(&buffer, "PNG");
        }
        QTest::newRow("text") << QByteArray("this is no picture\n");
        QTest::newRow("zero bytes") << QByteArray();
        // 30 bytes stop inside the info header, and a third of the file stops partway through the
        // pixel rows.
        QTest::newRow("truncated header") << bmp.left(30);
        QTest::newRow("truncated pixels") << bmp.left(bmp.size() / 3);
        QTest::newRow("huge header") << huge;
        // The same inflated header is followed by 4096 real pixel bytes, far too few for 60000 by
        // 60000 pixels.
        QTest::newRow("huge header with pixels") << huge + bmp.mid(54, 4096);
        // A valid PNG still counts as unreadable.
        QTest::newRow("other format") << png;
    }
    void badFilesLeaveTheMap()
    {
        QFETCH(QByteArray, content);
        Fixture f;
        f.scribble();
        const QImage before = f.canvas()->mapImage();
        QVERIFY(writeAll(f.maps() + "/bad", content));
        QCOMPARE(f.files->openMap("bad"), MapFiles::Outcome::Unreadable);
        QCOMPARE(f.prompter.messages.size(), 1);
        const Prompter::Message m = f.prompter.messages.first();
        QVERIFY(m.text.startsWith(QStringLiteral("地図ファイルを読み込めませんでした")));
        QCOMPARE(m.title, QStringLiteral("開く"));
        QCOMPARE(m.icon, Prompter::Icon::Warning);
        QCOMPARE(f.canvas()->mapImage(), before);
        // 12 by 10 are the sizes of the untouched map, so a rejected file must not resize
        // anything.
        QCOMPARE(f.columns(), QStringLiteral("12"));
        QCOMPARE(f.rows(), QStringLiteral("10"));
    }

    void overwriteAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("no") << int(Prompter::No);
        QTest::newRow("yes") << int(Prompter::Yes);
    }
    void overwriteAsksFirst()
    {
        QFETCH(int, answer);
        Fixture f;
        const QString path = f.maps() + "/old map";
        QVERIFY(writeAll(path, "old content"));
        f.scribble();
        // The single scripted answer is consumed by the overwrite question.
        f.prompter.answers = {Prompter::Answer(answer)};
        const MapFiles::Outcome outcome = f.files->saveMap("old map");
        QCOMPARE(f.prompter.messages.size(), 1);
        const Prompter::Message m = f.prompter.messages.first();
        QCOMPARE(m.text, QStringLiteral("old map は既に存在します。上書き保存しますか？"));
        QCOMPARE(m.title, QStringLiteral("保存"));
        QCOMPARE(m.buttons, Prompter::Buttons::YesNo);
        QCOMPARE(m.icon, Prompter::Icon::Warning);
        if (answer == Prompter::No) {
            QCOMPARE(outcome, MapFiles::Outcome::Declined);
            QCOMPARE(readAll(path), QByteArray("old content"));
        } else {
            QCOMPARE(outcome, MapFiles::Outcome::Done);
            QCOMPARE(stored(path), f.canvas()->mapImage());
        }
        // In both cases the folder afterwards holds only the map itself, so the save leaves no
        // other file beside it.
        QCOMPARE(QDir(f.maps()).entryList(QDir::Files), QStringList{"old map"});
    }

    // A box may hold a number the size rule refused; the map on screen is saved.
    void saveSize_data()
    {
        // savedSize follows the box only when it holds an accepted number; 5 columns give 5 * 32 =
        // 160 pixels wide.
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QSize>("savedSize");
        QTest::newRow("current") << "12" << QSize(384, 320);
        QTest::newRow("changed") << "5" << QSize(160, 320);
        // Any refused value leaves the map at 12 by 10 cells, so the save writes 384 by 320.
        QTest::newRow("refused, too many") << "40" << QSize(384, 320);
        QTest::newRow("refused, empty") << "" << QSize(384, 320);
        QTest::newRow("refused, no number") << "x" << QSize(384, 320);
    }
    void saveSize()
    {
        QFETCH(QString, columns);
        QFETCH(QSize, savedSize);
        Fixture f;
        f.window->settingsPanel()->columnsBox()->setText(columns);
        QCOMPARE(f.files->saveMap("sized"), MapFiles::Outcome::Done);
        QCOMPARE(QImage(f.maps() + "/sized").size(), savedSize);
    }

    // Each row stages a different obstacle so that saveMap must fail without changing what was
    // there before.
    void failedSaveLosesNothing_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("staging");
        QTest::newRow("folder is a file") << "" << "map" << "folder-is-file";
        QTest::newRow("missing folder") << "" << "map" << "missing-folder";
        QTest::newRow("name is a folder") << "" << "sub" << "name-is-folder";
        QTest::newRow("read-only file") << "" << "map" << "read-only-file";
        QTest::newRow("read-only folder") << "" << "map" << "read-only-folder";
        // A pseudo-file under /proc exists but cannot take a picture.
        QTest::newRow("system file") << "/proc" << "version" << "proc";
    }
    void failedSaveLosesNothing()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, staging);
        Fixture f;
        // Read-only rows are skipped when the effective user id is 0.
        const bool root = geteuid() == 0;
        if (root && staging.startsWith(QLatin1String("read-only")))
            QSKIP("permission bits do not stop the superuser");
        // An empty folder column means a maps folder below the test base, which the staging below
        // reshapes.
        if (folder.isEmpty())
            folder = f.folders.base() + "/maps";
        QDir().mkpath(folder);
        const QString path = folder + u'/' + name;
        if (staging == "folder-is-file") {
            // The folder is replaced by a plain file of the same name, so the map path cannot be
            // created under it.
            QDir(folder).removeRecursively();
            QVERIFY(writeAll(folder, "a file, not a folder"));
        } else if (staging == "missing-folder") {
            QDir(folder).removeRecursively();
        } else if (staging == "name-is-folder") {
            QVERIFY(QDir().mkpath(path));
            QVERIFY(writeAll(path + "/inside", "kept"));
        } else if (staging != "proc") {
            QVERIFY(writeAll(path, "old map"));
            const QString locked = staging == "read-only-file" ? path : folder;
            QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
        }
        // Content and listing are captured after staging, so the checks below prove the failed
        // save left both exactly as they were, hidden entries included.
        const QByteArray oldContent = readAll(path);
        const QStringList oldListing = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden);

        // A separate MapFiles is pointed at the staged folder, while the fixture's own MapFiles
        // keeps the normal maps folder.
        MapFiles files(f.prompter, *f.document, folder);
        // Yes answers any overwrite question, so the failure comes from the file system and not
        // from a refusal.
        f.prompter.answers = {Prompter::Yes};
        QCOMPARE(files.saveMap(name), MapFiles::Outcome::Failed);

        // The last message is used because an overwrite question may come before the error.
        const Prompter::Message m = f.prompter.messages.last();
        QVERIFY2(m.text.startsWith(QStringLiteral("保存できませんでした。\n") + path + u'\n'),
                 qPrintable(m.text));
        QCOMPARE(m.title, QStringLiteral("保存"));
        QCOMPARE(m.icon, Prompter::Icon::Warning);
        QCOMPARE(readAll(path), oldContent);
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden), oldListing);
        if (staging == "name-is-folder")
            QCOMPARE(readAll(path + "/inside"), QByteArray("kept"));
        if (staging == "folder-is-file")
            QCOMPARE(readAll(folder), QByteArray("a file, not a folder"));
        // Owner write permission is restored on the folder so its entries can be removed again.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The map's side folder is the map name plus .files.
    void deleteEmptiesTheSideFolderAndKeepsIt()
    {
        Fixture f;
        const QString map = f.maps() + "/town";
        QVERIFY(writeAll(map, "map"));
        // town2 shares the prefix town and must survive the deletion.
        QVERIFY(writeAll(f.maps() + "/town2", "other map"));
        // Direct files, a hidden one included, must go; the nested folder and its file must stay.
        QVERIFY(QDir().mkpath(map + ".files/nested"));
        for (const char *file : {"/a.png", "/b", "/.hidden", "/nested/deep"})
            QVERIFY(writeAll(map + ".files" + file, "x"));
        f.prompter.answers = {Prompter::Yes};

        QCOMPARE(f.files->deleteMap("town"), MapFiles::Outcome::Done);

        QCOMPARE(f.prompter.messages.size(), 1);
        const Prompter::Message m = f.prompter.messages.first();
        QCOMPARE(m.text, QStringLiteral("town を削除しますか？"));
        QCOMPARE(m.title, QStringLiteral("削除"));
        QCOMPARE(m.buttons, Prompter::Buttons::YesNo);
        QCOMPARE(m.icon, Prompter::Icon::Warning);
        QVERIFY(!QFile::exists(map));
        QVERIFY(QFile::exists(f.maps() + "/town2"));
        QVERIFY(QFileInfo(map + ".files").isDir());
        QCOMPARE(QDir(map + ".files").entryList(QDir::Files | QDir::Hidden), QStringList());
        // Only the files directly inside go.
        QVERIFY(QFile::exists(map + ".files/nested/deep"));
    }

    // Declining keeps both the map and its side folder's contents.
    void deleteAnsweredNoKeepsAll()
    {
        Fixture f;
        QVERIFY(writeAll(f.maps() + "/town", "map"));
        QVERIFY(QDir().mkpath(f.maps() + "/town.files"));
        QVERIFY(writeAll(f.maps() + "/town.files/a", "x"));
        f.prompter.answers = {Prompter::No};
        QCOMPARE(f.files->deleteMap("town"), MapFiles::Outcome::Declined);
        QVERIFY(QFile::exists(f.maps() + "/town"));
        QVERIFY(QFile::exists(f.maps() + "/town.files/a"));
    }

    // The side folder is a symbolic link; files in its target must survive while the map itself is
    // deleted.
    void deleteKeepsFilesBehindALinkedSideFolder()
    {
        Fixture f;
        const QString outside = f.folders.base() + "/precious";
        QVERIFY(QDir().mkpath(outside));
        QVERIFY(writeAll(outside + "/keep", "x"));
        QVERIFY(writeAll(f.maps() + "/town", "map"));
        QVERIFY(QFile::link(outside, f.maps() + "/town.files"));
        f.prompter.answers = {Prompter::Yes};
        QCOMPARE(f.files->deleteMap("town"), MapFiles::Outcome::Done);
        QVERIFY(!QFile::exists(f.maps() + "/town"));
        QVERIFY(QFile::exists(outside + "/keep"));
    }

    // Names that could reach outside the maps folder, match several files, or name a folder or
    // nothing must all end without a question.
    void unsafeDeleteNamesDeleteNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("dot") << ".";
        QTest::newRow("dot dot") << "..";
        QTest::newRow("up and out") << "../victim";
        QTest::newRow("absolute") << "/tmp";
        QTest::newRow("into a folder") << "sub/inner";
        QTest::newRow("reverse solidus") << "sub\\inner";
        QTest::newRow("star") << "*";
        QTest::newRow("question mark") << "vict?m";
        // sub exists, but as a folder and not as a map file.
        QTest::newRow("a folder") << "sub";
        QTest::newRow("missing") << "nothing";
    }
    void unsafeDeleteNamesDeleteNothing()
    {
        QFETCH(QString, name);
        Fixture f;
        // parent is the folder above maps, where a victim file tests escapes through ...
        const QString parent = QFileInfo(f.maps()).absolutePath();
        QVERIFY(writeAll(parent + "/victim", "x"));
        QVERIFY(writeAll(f.maps() + "/victim", "x"));
        QVERIFY(writeAll(f.maps() + "/vict?m", "x"));
        QVERIFY(writeAll(f.maps() + "/*", "x"));
        QVERIFY(QDir().mkpath(f.maps() + "/sub"));
        QVERIFY(writeAll(f.maps() + "/sub/inner", "x"));
        QVERIFY(writeAll(f.maps() + "/sub\\inner", "x"));
        // Two Yes answers would let a deletion proceed if any question were wrongly asked.
        f.prompter.answers = {Prompter::Yes, Prompter::Yes};

        // Any outcome other than Done is accepted; the checks below are what matter.
        QVERIFY(f.files->deleteMap(name) != MapFiles::Outcome::Done);

        // No message at all: unsafe names are refused before the delete question is asked.
        QVERIFY(f.prompter.messages.isEmpty());
        for (const QString &file : {parent + "/victim", f.maps() + "/victim", f.maps() + "/vict?m",
                                    f.maps() + "/*", f.maps() + "/sub/inner",
                                    f.maps() + "/sub\\inner"})
            QVERIFY2(QFile::exists(file), qPrintable(file));
    }
};

QTEST_MAIN(TestMapFiles)
#include "tst_mapfiles.moc"
