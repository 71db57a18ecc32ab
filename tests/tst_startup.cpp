// The window as a new user first sees it, the folders it settles on, and what closing it leaves behind.
#include "app/buttonstrip.h"
#include "app/settingspanel.h"
#include "app/sidepanel.h"
#include "map/mapcanvas.h"
#include "map/mapdocument.h"
#include "testimages.h"
#include "windowfixture.h"

#include <QApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void layoutAfterStartup()
    {
        // Shows the window and waits until it is exposed, so sizes and visibility are those of a
        // real showing.
        WindowFixture f;
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        // Sheet problems would be told from the event loop.
        QCoreApplication::processEvents();

        QCOMPARE(f->windowTitle(), QStringLiteral("♪ソモラ[Tovaki♪ラピコ]"));
        QCOMPARE(f->size(), QSize(730, 516));
        QCOMPARE(f->versionBarText(), QStringLiteral("Ver. 22.00     "));
        // These four buttons share one row at top 460, while New and Settings sit at top 16, at x
        // 0 and 680.
        for (Command c : {Command::DecoratedTextCompanion, Command::IconCompanion,
                          Command::CompanionPrint, Command::PaintExport})
            QCOMPARE(f->toolbar().button(c)->rect.top(), 460);
        QCOMPARE(f->toolbar().button(Command::New)->rect, QRect(0, 16, 48, 48));
        QCOMPARE(f->toolbar().button(Command::Settings)->rect, QRect(680, 16, 48, 48));

        MapCanvas *canvas = f->canvas();
        // The canvas is 2 pixels wider and taller than the 384 x 320 map image; the shadow has its
        // size, moved 4 pixels right and down.
        QCOMPARE(canvas->size(), QSize(386, 322));
        QCOMPARE(canvas->pos(), QPoint(27, 23));
        QCOMPARE(f->shadow()->geometry(), QRect(31, 27, 386, 322));
        // The 12 x 10 map fits, so neither scroll bar shows.
        QVERIFY(!f->verticalBar()->isVisible());
        QVERIFY(!f->horizontalBar()->isVisible());
        QCOMPARE(f->document().cells(), QSize(12, 10));
        QCOMPARE(f->document().cursorPosition(), QPoint(0, 0));
        QVERIFY(!f->document().undoSnapshot());
        // The size label gives the canvas size, 386 x 322, not the image size.
        QCOMPARE(f->settingsPanel()->sizeLabel()->text(), QStringLiteral(" ( 386 x 322 )"));
        QCOMPARE(f->settingsPanel()->columnsBox()->text(), QStringLiteral("12"));
        QCOMPARE(f->settingsPanel()->rowsBox()->text(), QStringLiteral("10"));

        // No banner with the fixture's default command line (see bannerOnlyForTheImageCompanion).
        QVERIFY(!f->bannerShown());
        QVERIFY(!f->settingsPanel()->isVisible());
        QVERIFY(!f->filePanelFrame()->isVisible());
        QCOMPARE(f->settingsPanel()->geometry(), QRect(416, 64, 281, 353));
        QCOMPARE(f->filePanelFrame()->geometry(), QRect(0, 0, 305, 337));
        QCOMPARE(QApplication::focusWidget(), canvas);
        QVERIFY(f.prompter.messages.isEmpty());

        // The map itself is plain white: grid and cursor are overlays.
        const QImage image = f->document().image();
        QCOMPARE(image.size(), QSize(384, 320));
        QVERIFY(TestImages::allPixels(image, image.rect(), qRgb(255, 255, 255)));
    }

    void startupResolvesAllFolders()
    {
        WindowFixture f;
        const Folders &folders = f->folders();
        // The maps folder is the fixture's root plus a fixed name, and the shared folder sits in
        // appData under the program folder's last path part; building the window makes both exist
        // as folders.
        QCOMPARE(folders.programFolder(), QStringLiteral(SOMORA_PROGRAM_FOLDER));
        QCOMPARE(folders.desktopFolder(), f.folders.desktop);
        QCOMPARE(folders.mapsFolder(), f.folders.root + QStringLiteral("地図_Data"));
        QVERIFY(QFileInfo(folders.mapsFolder()).isDir());
        QCOMPARE(folders.sharedFolder(), f.folders.appData + u'/'
                                             + QFileInfo(QStringLiteral(SOMORA_PROGRAM_FOLDER)).fileName());
        QVERIFY(QFileInfo(folders.sharedFolder()).isDir());
    }

    void bannerOnlyForTheImageCompanion_data()
    {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<bool>("banner");
        // Only "keru" as the command line shows the banner; other text and an empty line do not.
        QTest::newRow("keru") << "keru" << true;
        QTest::newRow("other") << "pitra" << false;
        QTest::newRow("empty") << "" << false;
    }
    void bannerOnlyForTheImageCompanion()
    {
        QFETCH(QString, commandLine);
        QFETCH(bool, banner);
        WindowFixture f(QStringLiteral(SOMORA_PROGRAM_FOLDER), commandLine);
        QCOMPARE(f->bannerShown(), banner);
    }

    void versionText()
    {
        QCOMPARE(MainWindow::versionText(22, 0), QStringLiteral("Ver. 22.00     "));
        // The minor number is written in two digits, so 5 gives "22.05", with five trailing
        // spaces.
        QCOMPARE(MainWindow::versionText(22, 5), QStringLiteral("Ver. 22.05     "));
    }

    void closingWithEmptyCommandLineWritesNothing()
    {
        WindowFixture f;
        QVERIFY(f.show());
        // Lists every entry under the fixture's base folder, hidden ones and subfolders included,
        // sorted so listing order doesn't matter; only names are compared, not contents.
        auto snapshot = [&] {
            QStringList files;
            QDirIterator it(f.folders.base(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                            QDirIterator::Subdirectories);
            while (it.hasNext())
                files << it.next();
            files.sort();
            return files;
        };
        const QStringList before = snapshot();
        // close() returning true means nothing kept the window open.
        QVERIFY(f->close());
        QCOMPARE(snapshot(), before);
        QVERIFY(f.prompter.messages.isEmpty());
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
