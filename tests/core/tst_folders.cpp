// Where the shared, desktop and maps folders are, and what the path file does.
#include "core/folders.h"
#include "testfolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

class TestFolderRules : public QObject
{
    Q_OBJECT

    static void write(const QString &path, const QByteArray &content)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

private slots:
    void sharedFolderIsTheProgramFoldersNameUnderAppData()
    {
        TestFolders system;
        Folders folders(system, QStringLiteral("/opt/apps/Editor"));
        QCOMPARE(folders.resolveSharedFolder(), system.appData + QStringLiteral("/Editor"));
        QVERIFY(QFileInfo(system.appData + QStringLiteral("/Editor")).isDir());
        // Found, not made again, on a later start.
        Folders again(system, QStringLiteral("/opt/apps/Editor"));
        QCOMPARE(again.resolveSharedFolder(), system.appData + QStringLiteral("/Editor"));
    }

    void sharedFolderWithAMissingDataHome()
    {
        TestFolders system;
        system.appData += QStringLiteral("/not/yet");
        Folders folders(system, QStringLiteral("/opt/Editor"));
        QVERIFY(QFileInfo(folders.resolveSharedFolder()).isDir());
    }

    void programInTheRoot()
    {
        TestFolders system;
        Folders folders(system, QStringLiteral("/"));
        QCOMPARE(folders.resolveSharedFolder(), system.appData + QStringLiteral("/"));
    }

    void desktopFolderIsTheSystems()
    {
        TestFolders system;
        Folders folders(system, QStringLiteral("/opt/Editor"));
        QCOMPARE(folders.readDesktopFolder(), system.desktop);
        QCOMPARE(folders.desktopFolder(), system.desktop);
    }

    void mapsFolder_data()
    {
        QTest::addColumn<QByteArray>("pathFile"); // "-" for none; %1 is the temporary tree
        QTest::addColumn<QString>("expected");    // %1 likewise; %2 the root
        QTest::newRow("no path file") << QByteArray("-") << "%2地図_Data";
        QTest::newRow("folder with separator") << QByteArray("%1/work/\r\n") << "%1/work/地図_Data";
        QTest::newRow("folder without separator") << QByteArray("%1/work") << "%1/work地図_Data";
        QTest::newRow("second field ignored") << QByteArray("%1/work/,old\nnext") << "%1/work/地図_Data";
        QTest::newRow("quoted with comma") << QByteArray("  \"%1/a,b/\",x") << "%1/a,b/地図_Data";
        QTest::newRow("missing folder") << QByteArray("%1/nowhere/") << "%2地図_Data";
        QTest::newRow("empty file") << QByteArray("") << "%2地図_Data";
        QTest::newRow("binary") << QByteArray("\x00\xff\x01,", 4) << "%2地図_Data";
        QTest::newRow("names a file") << QByteArray("%1/plain.txt") << "%1/plain.txt地図_Data";
    }
    void mapsFolder()
    {
        QFETCH(QByteArray, pathFile);
        QFETCH(QString, expected);
        TestFolders system;
        QDir().mkpath(system.base() + QStringLiteral("/work"));
        QDir().mkpath(system.base() + QStringLiteral("/a,b"));
        write(system.base() + QStringLiteral("/plain.txt"), "x");
        if (pathFile != "-")
            write(system.root + QStringLiteral("tkpath.txt"),
                  QString::fromUtf8(pathFile).replace(QStringLiteral("%1"), system.base()).toUtf8());
        expected.replace(QStringLiteral("%1"), system.base()).replace(QStringLiteral("%2"), system.root);

        Folders folders(system, QStringLiteral("/opt/Editor"));
        QCOMPARE(folders.resolveMapsFolder(), expected);
        QVERIFY(QFileInfo(expected).isDir());
    }

    void mapsFolderThatCannotBeCreated()
    {
        TestFolders system;
        system.root = system.base() + QStringLiteral("/missing/parent/");
        Folders folders(system, QStringLiteral("/opt/Editor"));
        const QString maps = folders.resolveMapsFolder();
        QCOMPARE(maps, system.root + QStringLiteral("地図_Data"));
        QVERIFY(!QFileInfo::exists(maps));
    }

    void firstField_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("field");
        QTest::newRow("plain") << QByteArray("/x/y") << "/x/y";
        QTest::newRow("comma") << QByteArray("/x/y,z") << "/x/y";
        QTest::newRow("blanks") << QByteArray("   /x ,z") << "/x";
        QTest::newRow("quotes") << QByteArray("\"/x, y\" ,z") << "/x, y";
        QTest::newRow("second line ignored") << QByteArray("\r\n/x") << "";
        // The system's own encoding: UTF-8 on Linux, code page 932 on a Japanese Windows.
        QTest::newRow("system encoding") << QStringLiteral("/地図/").toLocal8Bit() << "/地図/";
    }
    void firstField()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, field);
        QCOMPARE(Folders::firstField(content), field);
    }
};

QTEST_MAIN(TestFolderRules)
#include "tst_folders.moc"
