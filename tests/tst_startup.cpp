// The window as a new user first sees it, and what closing it leaves behind.
#include "app/mainwindow.h"
#include "app/settingspanel.h"
#include "files/filepanel.h"
#include "map/mapcanvas.h"
#include "scriptedprompter.h"
#include "testfolders.h"

#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void layoutAfterStartup()
    {
        TestFolders folders;
        ScriptedPrompter prompter;
        auto window = folders.makeWindow(prompter);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

        QCOMPARE(window->windowTitle(), QStringLiteral("♪ソモラ[Tovaki♪ラピコ]"));
        QCOMPARE(window->size(), QSize(730, 516));
        QCOMPARE(window->versionBarText(), QStringLiteral("Ver. 22.00     "));
        for (int index : {6, 13, 5, 12})
            QCOMPARE(window->toolbar().button(index)->rect.top(), 460);
        QCOMPARE(window->toolbar().button(11)->rect, QRect(0, 16, 48, 48));
        QCOMPARE(window->toolbar().button(0)->rect, QRect(680, 16, 48, 48));

        QCOMPARE(window->paletteViewport()->geometry(), QRect(8, 72, 216, 384));
        QCOMPARE(window->pageButton()->geometry(), QRect(200, 72, 24, 49));
        QCOMPARE(window->paletteBar()->geometry(), QRect(200, 121, 24, 335));
        QCOMPARE(window->paletteBar()->maximum(), 16);
        QCOMPARE(window->paletteStrip()->geometry(), QRect(0, 0, 192, 896));

        MapCanvas *canvas = window->canvas();
        QCOMPARE(canvas->size(), QSize(386, 322));
        QCOMPARE(canvas->pos(), QPoint((441 - 386) / 2, (369 - 322) / 2));
        QCOMPARE(window->shadow()->geometry(), QRect(canvas->pos() + QPoint(4, 4), QSize(386, 322)));
        QVERIFY(!window->verticalBar()->isVisible());
        QVERIFY(!window->horizontalBar()->isVisible());
        QCOMPARE(canvas->cursorPosition(), QPoint(0, 0));
        QCOMPARE(window->settingsPanel()->sizeLabel()->text(), QStringLiteral(" ( 386 x 322 )"));
        QCOMPARE(window->settingsPanel()->columnsBox()->text(), QStringLiteral("12"));
        QCOMPARE(window->settingsPanel()->rowsBox()->text(), QStringLiteral("10"));

        QVERIFY(!window->bannerShown());
        QVERIFY(!window->settingsPanel()->isVisible());
        QVERIFY(!window->filePanel()->isVisible());
        QCOMPARE(window->settingsPanel()->geometry(), QRect(416, 64, 281, 353));
        QCOMPARE(window->filePanel()->geometry(), QRect(0, 0, 305, 337));
        QCOMPARE(QApplication::focusWidget(), canvas);
        QVERIFY(prompter.messages.isEmpty());

        // The map itself is plain white: grid and cursor are overlays.
        const QImage image = canvas->mapImage();
        QCOMPARE(image.size(), QSize(384, 320));
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QCOMPARE(image.pixel(x, y), qRgb(255, 255, 255));
    }

    void bannerOnlyForTheImageCompanion_data()
    {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<bool>("banner");
        QTest::newRow("keru") << "keru" << true;
        QTest::newRow("other") << "pitra" << false;
        QTest::newRow("empty") << "" << false;
    }
    void bannerOnlyForTheImageCompanion()
    {
        QFETCH(QString, commandLine);
        QFETCH(bool, banner);
        TestFolders folders;
        ScriptedPrompter prompter;
        auto window = folders.makeWindow(prompter, commandLine);
        QCOMPARE(window->bannerShown(), banner);
    }

    void versionText()
    {
        QCOMPARE(MainWindow::versionText(22, 0), QStringLiteral("Ver. 22.00     "));
        QCOMPARE(MainWindow::versionText(22, 5), QStringLiteral("Ver. 22.05     "));
    }

    void closingWithEmptyCommandLineWritesNothing()
    {
        TestFolders folders;
        ScriptedPrompter prompter;
        auto window = folders.makeWindow(prompter);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto snapshot = [&] {
            QStringList files;
            QDirIterator it(folders.base(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                            QDirIterator::Subdirectories);
            while (it.hasNext())
                files << it.next();
            files.sort();
            return files;
        };
        const QStringList before = snapshot();
        QVERIFY(window->close());
        QCOMPARE(snapshot(), before);
        QVERIFY(prompter.messages.isEmpty());
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
