// Opening, saving and deleting maps in a maps folder against the map document.
#include "badpictures.h"
#include "expectedmessage.h"
#include "model/files/mapfiles.h"
#include "model/map/mapdocument.h"
#include "model/map/sizerule.h"
#include "scriptedprompter.h"
#include "testimages.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <memory>

namespace {

QImage stored(const QString &path)
{
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

bool greyNear(QRgb pixel, int grey)
{
    return qAbs(qRed(pixel) - grey) < 12 && qAbs(qGreen(pixel) - grey) < 12
           && qAbs(qBlue(pixel) - grey) < 12;
}

// A 12 x 10 map whose files live in a maps folder inside a throwaway tree.
struct Fixture
{
    QTemporaryDir base;
    ScriptedPrompter prompter;
    MapDocument document;
    std::unique_ptr<MapFiles> files;

    Fixture()
    {
        QDir().mkpath(maps());
        resize(QSize(12, 10));
        files = std::make_unique<MapFiles>(prompter, maps());
    }
    QString maps() const { return base.path() + QStringLiteral("/maps"); }
    // Something drawn, so an untouched map can be told from a fresh one.
    // Undo then goes back to the white map.
    void scribble()
    {
        document.moveCursorToPoint({64, 32});
        EditUnit unit = document.beginEdit(EditAction::StampTile);
        unit.stamp(TestImages::filled({32, 32}, 0x281EC8));
    }
    static QImage white() { return TestImages::filled(QSize(384, 320), Colour::White); }

    // Open and save as the editor runs them, each in the unit of its action.
    MapFiles::Report openMap(const QString &name)
    {
        EditUnit unit = document.beginEdit(EditAction::OpenMap);
        return files->openMap(name, unit);
    }
    MapFiles::Report saveMap(const QString &name)
    {
        EditUnit unit = document.beginEdit(EditAction::SaveMap);
        return files->saveMap(name, unit);
    }
    void resize(QSize cells)
    {
        EditUnit unit = document.beginEdit(EditAction::ResizeMap);
        unit.resize(cells);
    }
    // The map after Undo: what the last snapshot holds.
    QImage undone()
    {
        EditUnit unit = document.beginEdit(EditAction::Undo);
        unit.undo();
        return document.image();
    }
};

// Whether read-only permissions keep this user from writing into a file or
// a folder: the superuser writes regardless, and on Windows a folder's
// read-only attribute stops nobody.
bool readOnlyStopsWrites(bool folder)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("probe"));
    if (!folder)
        TestImages::writeFile(file, "probe");
    const QString locked = folder ? dir.path() : file;
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    QFile probe(file);
    const bool stopped = !probe.open(QIODevice::WriteOnly | QIODevice::Append);
    probe.close();
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return stopped;
}

} // namespace

class TestMapFiles : public QObject
{
    Q_OBJECT
private slots:
    void openGivesCellsFromThePictureSize_data()
    {
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<QSize>("cells");
        QTest::newRow("384 x 320") << QSize(384, 320) << QSize(12, 10);
        QTest::newRow("100 x 100") << QSize(100, 100) << QSize(3, 3);
        QTest::newRow("350 wide: the frame counts") << QSize(350, 200) << QSize(11, 6);
        QTest::newRow("largest") << QSize(1024, 768) << QSize(32, 24);
        QTest::newRow("just inside") << QSize(1053, 797) << QSize(32, 24);
        QTest::newRow("too wide and high, clipped") << QSize(1054, 798) << QSize(32, 24);
        QTest::newRow("huge, clipped") << QSize(3000, 2000) << QSize(32, 24);
        QTest::newRow("too small, clipped") << QSize(93, 40) << QSize(3, 3);
        QTest::newRow("one pixel") << QSize(1, 1) << QSize(3, 3);
        QTest::newRow("narrow and high") << QSize(60, 900) << QSize(3, 24);
    }
    void openGivesCellsFromThePictureSize()
    {
        QFETCH(QSize, pixels);
        QFETCH(QSize, cells);
        Fixture f;
        f.scribble();
        f.document.moveCursorToPoint({96, 96});
        QVERIFY(TestImages::pattern(pixels).save(f.maps() + "/picture", "BMP"));
        QSignalSpy resized(&f.document, &MapDocument::resized);

        const MapFiles::Report report = f.openMap("picture");

        QCOMPARE(report.outcome, MapFiles::Outcome::Done);
        QVERIFY(f.prompter.messages.isEmpty());
        QCOMPARE(f.document.cells(), cells);
        QCOMPARE(resized.size(), 1);
        QCOMPARE(resized.first().first().toSize(), cells);
        QCOMPARE(f.document.pixelSize(), cells * 32);
        QCOMPARE(f.document.cursorPosition(), QPoint(0, 0));
        // The picture's top-left, white where the picture ends; the drawing is gone.
        const QImage shown = f.document.image();
        const QImage pattern = TestImages::pattern(pixels);
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb expected = x < pixels.width() && y < pixels.height()
                                          ? pattern.pixel(x, y) : qRgb(255, 255, 255);
                if (shown.pixel(x, y) != expected)
                    QFAIL(qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
            }
        }
        // Opening takes no snapshot: undo still goes back to before the drawing.
        QCOMPARE(f.undone(), Fixture::white());
    }

    void openedMapSavesCroppedToItsCells()
    {
        Fixture f;
        QVERIFY(TestImages::pattern({100, 100}).save(f.maps() + "/small.bmp", "BMP"));
        QCOMPARE(f.openMap("small.bmp").outcome, MapFiles::Outcome::Done);
        QCOMPARE(f.saveMap("small copy").outcome, MapFiles::Outcome::Done);
        QCOMPARE(stored(f.maps() + "/small copy"), TestImages::pattern({100, 100}).copy(0, 0, 96, 96));
        QVERIFY(!QFile::exists(f.maps() + "/small copy.bmp"));
    }

    void saveThenOpenRestoresTheMap()
    {
        Fixture f;
        f.scribble();
        const QImage before = f.document.image();
        QCOMPARE(f.saveMap("route").outcome, MapFiles::Outcome::Done);
        QCOMPARE(stored(f.maps() + "/route"), before);
        QCOMPARE(f.document.image(), before);
        // Saving takes no snapshot: undo still goes back to before the drawing.
        QCOMPARE(f.undone(), Fixture::white());

        f.resize(QSize(5, 10));
        QSignalSpy resized(&f.document, &MapDocument::resized);
        QCOMPARE(f.openMap("route").outcome, MapFiles::Outcome::Done);
        QCOMPARE(f.document.image(), before);
        QCOMPARE(f.document.cells(), QSize(12, 10));
        QCOMPARE(resized.size(), 1);
        QCOMPARE(resized.first().first().toSize(), QSize(12, 10));
    }

    void missingFileLeavesTheMap()
    {
        Fixture f;
        f.scribble();
        const QImage before = f.document.image();
        QSignalSpy resized(&f.document, &MapDocument::resized);
        QCOMPARE(f.openMap("nothing here").outcome, MapFiles::Outcome::Missing);
        QCOMPARE(f.prompter.messages.size(), 1);
        QCOMPARE(f.prompter.messages.first(),
                 ExpectedMessage::told(QStringLiteral("ファイルがありません"), QStringLiteral("開く"),
                                       Prompter::Icon::Warning));
        QCOMPARE(f.document.image(), before);
        QCOMPARE(f.document.cells(), QSize(12, 10));
        QCOMPARE(resized.size(), 0);
    }

    // Something is there under the name, but no map: the message says what
    // the reader found, not that nothing is there.
    void notAFileNamedLikeAMap_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << "folder";
#ifdef Q_OS_UNIX
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("device") << "device";
#endif
    }
    void notAFileNamedLikeAMap()
    {
        QFETCH(QString, kind);
        Fixture f;
        const QString path = f.maps() + "/odd";
        if (kind == "folder") {
            QVERIFY(QDir().mkpath(path));
        } else if (kind == "fifo") {
            QCOMPARE(QProcess::execute("mkfifo", {path}), 0);
        } else {
            QVERIFY(QFile::link("/dev/null", path));
        }
        const MapFiles::Report report = f.openMap("odd");
        QCOMPARE(report.outcome, MapFiles::Outcome::Unreadable);
        QCOMPARE(f.prompter.messages.size(), 1);
        QCOMPARE(f.prompter.messages.first(),
                 ExpectedMessage::told(QStringLiteral("地図ファイルを読み込めませんでした。\n") + path
                                           + QStringLiteral("\n通常のファイルではありません"),
                                       QStringLiteral("開く"), Prompter::Icon::Warning));
        QCOMPARE(f.document.cells(), QSize(12, 10));
    }

    // A save leaves the map and nothing beside it; what a save cut short
    // left under its hidden name goes at the next start, and nothing else does.
    void saveLeavesOnlyTheMap()
    {
        Fixture f;
        f.scribble();
        QVERIFY(TestImages::writeFile(f.maps() + "/route", "old map"));
        f.prompter.answers = {Prompter::Yes};
        QCOMPARE(f.saveMap("route").outcome, MapFiles::Outcome::Done);
        QCOMPARE(QDir(f.maps()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"route"});

        const QStringList leftovers = {".somora-saving-0123456789abcdef",
                                       ".somora-saving-0123456789abcdef.Ab12Cd"};
        const QStringList kept = {"route", "route.backup", ".somora-saving-notours", "trip.bmp.Ab12Cd"};
        for (const QString &name : leftovers + kept.mid(1))
            QVERIFY(TestImages::writeFile(f.maps() + u'/' + name, "x"));
        MapFiles::removeUnfinished(f.maps());
        QStringList left = QDir(f.maps()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        left.sort();
        QStringList expected = kept;
        expected.sort();
        QCOMPARE(left, expected);
    }

    // A photo at a camera's size: grey, with a white square at (256, 256).
    void cameraPhotoOpensAsAMap()
    {
        Fixture f;
        QImage photo(6000, 4000, QImage::Format_Grayscale8);
        photo.fill(40);
        for (int y = 256; y < 512; ++y)
            std::memset(photo.scanLine(y) + 256, 255, 256);
        QVERIFY(TestImages::writeFile(f.maps() + "/camera", TestImages::encoded(photo, "jpg")));

        QCOMPARE(f.openMap("camera").outcome, MapFiles::Outcome::Done);
        QCOMPARE(f.document.cells(), QSize(32, 24));
        const QImage shown = f.document.image();
        QVERIFY(greyNear(shown.pixel(100, 100), 40));
        QVERIFY(greyNear(shown.pixel(300, 300), 255));
        QVERIFY(greyNear(shown.pixel(1023, 767), 40));
    }

    // A plain bitmap of 72 MB of pixels, more than may be decoded at once: the
    // map shows its top-left corner, top row first.
    void largePlainBitmapOpensAsAMap()
    {
        Fixture f;
        const QSize size(4500, 4000);
        const qint64 stride = size.width() * 3;
        QVERIFY(TestImages::writeSparseBmp(f.maps() + "/large", size));
        // The rest stays a hole of black pixels; the top row gets ten red ones.
        QFile file(f.maps() + "/large");
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(54 + stride * (size.height() - 1)));
        for (int x = 0; x < 10; ++x)
            QVERIFY(file.write("\0\0\xff", 3) == 3);
        file.close();

        QCOMPARE(f.openMap("large").outcome, MapFiles::Outcome::Done);
        QCOMPARE(f.document.cells(), QSize(32, 24));
        const QImage shown = f.document.image();
        QCOMPARE(shown.pixel(9, 0), qRgb(255, 0, 0));
        QCOMPARE(shown.pixel(10, 0), qRgb(0, 0, 0));
        QCOMPARE(shown.pixel(0, 1), qRgb(0, 0, 0));
    }

    void badFilesLeaveTheMap_data() { BadPictures::addRows(); }
    void badFilesLeaveTheMap()
    {
        QFETCH(QByteArray, content);
        Fixture f;
        f.scribble();
        const QImage before = f.document.image();
        QVERIFY(TestImages::writeFile(f.maps() + "/bad", content));
        QSignalSpy resized(&f.document, &MapDocument::resized);

        const MapFiles::Report report = f.openMap("bad");

        QCOMPARE(report.outcome, MapFiles::Outcome::Unreadable);
        QVERIFY(!report.reason.isEmpty());
        QCOMPARE(f.prompter.messages.size(), 1);
        const Prompter::Message m = f.prompter.messages.first();
        QVERIFY(m.text.startsWith(QStringLiteral("地図ファイルを読み込めませんでした")));
        // With what the reader found wrong.
        QVERIFY2(m.text.endsWith(u'\n' + report.reason), qPrintable(m.text));
        QCOMPARE(m.title, QStringLiteral("開く"));
        QCOMPARE(m.icon, Prompter::Icon::Warning);
        QCOMPARE(f.document.image(), before);
        QCOMPARE(f.document.cells(), QSize(12, 10));
        QCOMPARE(resized.size(), 0);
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
        QVERIFY(TestImages::writeFile(path, "old content"));
        f.scribble();
        f.prompter.answers = {Prompter::Answer(answer)};
        const MapFiles::Outcome outcome = f.saveMap("old map").outcome;
        QCOMPARE(f.prompter.messages.size(), 1);
        QCOMPARE(f.prompter.messages.first(),
                 ExpectedMessage::confirmed(QStringLiteral("old map は既に存在します。上書き保存しますか？"),
                                            QStringLiteral("保存")));
        if (answer == Prompter::No) {
            QCOMPARE(outcome, MapFiles::Outcome::Declined);
            QCOMPARE(TestImages::readFile(path), QByteArray("old content"));
        } else {
            QCOMPARE(outcome, MapFiles::Outcome::Done);
            QCOMPARE(stored(path), f.document.image());
        }
        QCOMPARE(QDir(f.maps()).entryList(QDir::Files), QStringList{"old map"});
    }

    // A box may hold a number the size rule refused; the size last applied is saved.
    void saveSize_data()
    {
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QSize>("savedSize");
        QTest::newRow("current") << "12" << QSize(384, 320);
        QTest::newRow("changed") << "5" << QSize(160, 320);
        QTest::newRow("refused, too many") << "40" << QSize(384, 320);
        QTest::newRow("refused, empty") << "" << QSize(384, 320);
        QTest::newRow("refused, no number") << "x" << QSize(384, 320);
    }
    void saveSize()
    {
        QFETCH(QString, columns);
        QFETCH(QSize, savedSize);
        Fixture f;
        if (const std::optional<QSize> cells = SizeRule::cells(columns, QStringLiteral("10")))
            f.resize(*cells);
        QCOMPARE(f.saveMap("sized").outcome, MapFiles::Outcome::Done);
        QCOMPARE(QImage(f.maps() + "/sized").size(), savedSize);
    }

    // Undo may bring back a picture of the size before; the map's size is still the one applied last.
    void saveSizeAfterUndoIsTheMapSize()
    {
        Fixture f;
        f.scribble();
        f.resize(QSize(5, 10));
        f.undone();
        QCOMPARE(f.document.pixelSize(), QSize(384, 320));
        QCOMPARE(f.document.cells(), QSize(5, 10));
        QCOMPARE(f.saveMap("after undo").outcome, MapFiles::Outcome::Done);
        QCOMPARE(QImage(f.maps() + "/after undo").size(), QSize(160, 320));
    }

    void failedSaveLosesNothing_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("staging");
        // Empty where the reason depends on who runs the test.
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder is a file") << "" << "map" << "folder-is-file"
                                          << "保存先がフォルダではありません";
        QTest::newRow("missing folder") << "" << "map" << "missing-folder"
                                        << "保存先のフォルダがありません";
        QTest::newRow("name is a folder") << "" << "sub" << "name-is-folder"
                                          << "同じ名前のフォルダがあります";
        QTest::newRow("the maps folder itself") << "" << "." << "dot" << "同じ名前のフォルダがあります";
        QTest::newRow("the folder above") << "" << ".." << "dot" << "同じ名前のフォルダがあります";
        QTest::newRow("read-only file") << "" << "map" << "read-only-file"
                                        << "書き込みが許可されていません";
        QTest::newRow("read-only folder") << "" << "map" << "read-only-folder"
                                          << "書き込みが許可されていません";
#ifdef Q_OS_LINUX
        QTest::newRow("system file") << "/proc" << "version" << "proc" << "";
#endif
    }
    void failedSaveLosesNothing()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, staging);
        QFETCH(QString, reason);
        Fixture f;
        if (staging.startsWith(QLatin1String("read-only"))
            && !readOnlyStopsWrites(staging == QLatin1String("read-only-folder")))
            QSKIP("read-only permissions do not stop this user writing");
        if (folder.isEmpty())
            folder = f.maps();
        QDir().mkpath(folder);
        const QString path = folder + u'/' + name;
        if (staging == "folder-is-file") {
            QDir(folder).removeRecursively();
            QVERIFY(TestImages::writeFile(folder, "a file, not a folder"));
        } else if (staging == "missing-folder") {
            QDir(folder).removeRecursively();
        } else if (staging == "name-is-folder") {
            QVERIFY(QDir().mkpath(path));
            QVERIFY(TestImages::writeFile(path + "/inside", "kept"));
        } else if (staging != "proc" && staging != "dot") {
            QVERIFY(TestImages::writeFile(path, "old map"));
            const QString locked = staging == "read-only-file" ? path : folder;
            QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
        }
        const QByteArray oldContent = TestImages::readFile(path);
        const QStringList oldListing = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden);

        MapFiles files(f.prompter, folder);
        f.prompter.answers = {Prompter::Yes};
        EditUnit unit = f.document.beginEdit(EditAction::SaveMap);
        const MapFiles::Report report = files.saveMap(name, unit);
        QCOMPARE(report.outcome, MapFiles::Outcome::Failed);
        QVERIFY(!report.reason.isEmpty());
        if (!reason.isEmpty())
            QCOMPARE(report.reason, reason);

        const Prompter::Message m = f.prompter.messages.last();
        QVERIFY2(m.text.startsWith(QStringLiteral("保存できませんでした。\n") + path + u'\n'),
                 qPrintable(m.text));
        QVERIFY(m.text.endsWith(report.reason));
        QCOMPARE(m.title, QStringLiteral("保存"));
        QCOMPARE(m.icon, Prompter::Icon::Warning);
        QCOMPARE(TestImages::readFile(path), oldContent);
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden), oldListing);
        if (staging == "name-is-folder" || staging == "dot") {
            // Told at once: the overwrite question is for files.
            QCOMPARE(f.prompter.messages.size(), 1);
        }
        if (staging == "name-is-folder")
            QCOMPARE(TestImages::readFile(path + "/inside"), QByteArray("kept"));
        if (staging == "folder-is-file")
            QCOMPARE(TestImages::readFile(folder), QByteArray("a file, not a folder"));
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void deleteEmptiesTheSideFolderAndKeepsIt()
    {
        Fixture f;
        const QString map = f.maps() + "/town";
        QVERIFY(TestImages::writeFile(map, "map"));
        QVERIFY(TestImages::writeFile(f.maps() + "/town2", "other map"));
        QVERIFY(QDir().mkpath(map + ".files/nested"));
        for (const char *file : {"/a.png", "/b", "/.hidden", "/nested/deep"})
            QVERIFY(TestImages::writeFile(map + ".files" + file, "x"));
        f.prompter.answers = {Prompter::Yes};

        QCOMPARE(f.files->deleteMap("town").outcome, MapFiles::Outcome::Done);

        QCOMPARE(f.prompter.messages.size(), 1);
        QCOMPARE(f.prompter.messages.first(),
                 ExpectedMessage::confirmed(QStringLiteral("town を削除しますか？"),
                                            QStringLiteral("削除")));
        QVERIFY(!QFile::exists(map));
        QVERIFY(QFile::exists(f.maps() + "/town2"));
        QVERIFY(QFileInfo(map + ".files").isDir());
        QCOMPARE(QDir(map + ".files").entryList(QDir::Files | QDir::Hidden), QStringList());
        // Only the files directly inside go.
        QVERIFY(QFile::exists(map + ".files/nested/deep"));
    }

    void deleteAnsweredNoKeepsAll()
    {
        Fixture f;
        QVERIFY(TestImages::writeFile(f.maps() + "/town", "map"));
        QVERIFY(QDir().mkpath(f.maps() + "/town.files"));
        QVERIFY(TestImages::writeFile(f.maps() + "/town.files/a", "x"));
        f.prompter.answers = {Prompter::No};
        QCOMPARE(f.files->deleteMap("town").outcome, MapFiles::Outcome::Declined);
        QVERIFY(QFile::exists(f.maps() + "/town"));
        QVERIFY(QFile::exists(f.maps() + "/town.files/a"));
    }

    void failedDeleteSaysWhy()
    {
        if (!readOnlyStopsWrites(true))
            QSKIP("read-only permissions do not stop this user writing");
        Fixture f;
        QVERIFY(TestImages::writeFile(f.maps() + "/town", "map"));
        QVERIFY(QFile::setPermissions(f.maps(), QFile::ReadOwner | QFile::ExeOwner));
        f.prompter.answers = {Prompter::Yes};
        const MapFiles::Report report = f.files->deleteMap("town");
        QFile::setPermissions(f.maps(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(report.outcome, MapFiles::Outcome::Failed);
        QVERIFY(!report.reason.isEmpty());
        QVERIFY(QFile::exists(f.maps() + "/town"));
    }

    // A file that even the superuser cannot remove: the map stays, the
    // panel must not look as if it had gone, and the user hears why.
    void undeletableMapIsToldToTheUser()
    {
        Fixture f;
        const QString path = f.maps() + "/town";
        QVERIFY(TestImages::writeFile(path, "map"));
        QProcess chattr;
        chattr.start(QStringLiteral("chattr"), {QStringLiteral("+i"), path});
        if (!chattr.waitForFinished() || chattr.exitStatus() != QProcess::NormalExit
            || chattr.exitCode() != 0)
            QSKIP("this file system or user cannot make a file immutable");
        f.prompter.answers = {Prompter::Yes};
        const MapFiles::Report report = f.files->deleteMap("town");
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
        QCOMPARE(report.outcome, MapFiles::Outcome::Failed);
        QVERIFY(QFile::exists(path));
        QCOMPARE(f.prompter.messages.size(), 2);
        const Prompter::Message told = f.prompter.messages.last();
        QCOMPARE(told.title, QStringLiteral("削除"));
        QCOMPARE(told.icon, Prompter::Icon::Warning);
        QVERIFY(told.text.startsWith(QStringLiteral("削除できませんでした。\n") + path));
        QVERIFY(told.text.contains(QStringLiteral("town を削除できませんでした")));
    }

    void deleteKeepsFilesBehindALinkedSideFolder()
    {
        Fixture f;
        const QString outside = f.base.path() + "/precious";
        QVERIFY(QDir().mkpath(outside));
        QVERIFY(TestImages::writeFile(outside + "/keep", "x"));
        QVERIFY(TestImages::writeFile(f.maps() + "/town", "map"));
        QVERIFY(QFile::link(outside, f.maps() + "/town.files"));
        f.prompter.answers = {Prompter::Yes};
        QCOMPARE(f.files->deleteMap("town").outcome, MapFiles::Outcome::Done);
        QVERIFY(!QFile::exists(f.maps() + "/town"));
        QVERIFY(QFile::exists(outside + "/keep"));
    }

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
        QTest::newRow("a folder") << "sub";
        QTest::newRow("missing") << "nothing";
    }
    void unsafeDeleteNamesDeleteNothing()
    {
        QFETCH(QString, name);
        Fixture f;
        const QString parent = QFileInfo(f.maps()).absolutePath();
        QStringList decoys = {parent + "/victim", f.maps() + "/victim", f.maps() + "/sub/inner"};
#ifndef Q_OS_WIN
        // Names Windows refuses outright; elsewhere a wildcard or a separator
        // taken at its word would reach them.
        decoys += {f.maps() + "/vict?m", f.maps() + "/*", f.maps() + "/sub\\inner"};
#endif
        QVERIFY(QDir().mkpath(f.maps() + "/sub"));
        for (const QString &file : decoys)
            QVERIFY2(TestImages::writeFile(file, "x"), qPrintable(file));
        f.prompter.answers = {Prompter::Yes, Prompter::Yes};

        QVERIFY(f.files->deleteMap(name).outcome != MapFiles::Outcome::Done);

        QVERIFY(f.prompter.messages.isEmpty());
        for (const QString &file : decoys)
            QVERIFY2(QFile::exists(file), qPrintable(file));
    }
};

QTEST_MAIN(TestMapFiles)
#include "tst_mapfiles.moc"
