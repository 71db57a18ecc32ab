// The shell's folders under a real Windows user profile, and the program's folders made from them.
#include "core/folders.h"
#include "core/systemfolders.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <windows.h>

namespace {

QString environmentFolder(const char *name)
{
    return QDir::fromNativeSeparators(qEnvironmentVariable(name));
}

} // namespace

class TestWinFolders : public QObject
{
    Q_OBJECT

    std::unique_ptr<SystemFolders> system = SystemFolders::create();

private slots:
    void initTestCase()
    {
        // The profile's own variables are set by the system for every
        // process; they are what the shell folders must agree with.
        QVERIFY(!environmentFolder("USERPROFILE").isEmpty());
        QVERIFY(!environmentFolder("APPDATA").isEmpty());
    }

    void appDataIsTheRoamingFolderOfTheProfile()
    {
        const QString appData = system->appDataFolder();
        QCOMPARE(appData, environmentFolder("APPDATA"));
        QVERIFY(appData.startsWith(environmentFolder("USERPROFILE") + u'/'));
        QVERIFY(appData.endsWith(QStringLiteral("/Roaming"), Qt::CaseInsensitive));
        QVERIFY(QFileInfo(appData).isDir());
    }

    void desktopIsThePersonalDesktop()
    {
        const QString desktop = system->desktopFolder();
        QCOMPARE(desktop.toLower(), (environmentFolder("USERPROFILE") + "/Desktop").toLower());
        QVERIFY(QFileInfo(desktop).isDir());
    }

    void driveRootIsTheProgramsDrive_data()
    {
        QTest::addColumn<QString>("programFolder");
        QTest::addColumn<QString>("root");
        QTest::newRow("system drive") << "C:/Program Files/somora" << "C:/";
        QTest::newRow("another drive") << "D:/地図/somora" << "D:/";
        QTest::newRow("in the root") << "E:/" << "E:/";
    }
    void driveRootIsTheProgramsDrive()
    {
        QFETCH(QString, programFolder);
        QFETCH(QString, root);
        QCOMPARE(system->driveRoot(programFolder), root);
    }

    // The program folder comes with forward slashes, as the toolkit gives
    // it; the shared folder takes its last name.
    void foldersOfAProgramOnTheSystemDrive()
    {
        const QString programFolder = QStringLiteral("C:/ソモラ test/somora");
        QVERIFY(QDir().mkpath(programFolder));
        Folders folders(*system, programFolder);

        const QString shared = folders.resolveSharedFolder();
        QCOMPARE(shared, environmentFolder("APPDATA") + QStringLiteral("/somora"));
        QVERIFY(QFileInfo(shared).isDir());

        QCOMPARE(folders.readDesktopFolder(), system->desktopFolder());

        const QString maps = folders.resolveMapsFolder();
        QCOMPARE(maps, QStringLiteral("C:/地図_Data"));
        QVERIFY(QFileInfo(maps).isDir());
    }

    // The path file is written in the system's code page, 932 here, so a
    // Japanese folder name in it must come through whole.
    void pathFileOnTheDriveMovesTheMapsFolder()
    {
        QCOMPARE(GetACP(), 932u);
        QTemporaryDir elsewhere(QStringLiteral("C:/地図 置き場 XXXXXX"));
        QVERIFY(elsewhere.isValid());
        const QString place = QDir::toNativeSeparators(elsewhere.path()) + u'\\';
        QFile pathFile(QStringLiteral("C:/") + QLatin1String(Folders::PathFileName));
        QVERIFY(pathFile.open(QIODevice::WriteOnly));
        pathFile.write('"' + place.toLocal8Bit() + "\",1\r\n");
        pathFile.close();

        Folders folders(*system, QStringLiteral("C:/somora"));
        const QString maps = folders.resolveMapsFolder();
        pathFile.remove();
        QCOMPARE(maps, place + QStringLiteral("地図_Data"));
        QVERIFY(QFileInfo(elsewhere.path() + QStringLiteral("/地図_Data")).isDir());
    }
};

QTEST_GUILESS_MAIN(TestWinFolders)
#include "tst_winfolders.moc"
