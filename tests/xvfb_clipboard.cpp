// The copied map as another program sees it on a real X display.
#include "app/mainwindow.h"
#include "map/mapcanvas.h"
#include "scriptedprompter.h"
#include "testfolders.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

class TestClipboard : public QObject
{
    Q_OBJECT
private slots:
    void anotherProgramPastesTheMap()
    {
        if (QStandardPaths::findExecutable("xclip").isEmpty())
            QSKIP("xclip is not installed");
        TestFolders folders;
        ScriptedPrompter prompter;
        auto window = folders.makeWindow(prompter);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QImage tile(32, 32, QImage::Format_RGB32);
        tile.fill(qRgb(220, 20, 60));
        window->canvas()->moveCursorToPoint({100, 40});
        window->canvas()->paintAtCursor(tile);
        const QImage map = window->canvas()->mapImage();

        window->command(3);

        // The clipboard is served by this process's event loop, so the
        // reader must run while that loop keeps turning.
        QProcess xclip;
        xclip.start("xclip", {"-selection", "clipboard", "-t", "image/png", "-o"});
        QVERIFY(xclip.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(xclip.state() == QProcess::NotRunning, 15000);
        QCOMPARE(xclip.exitCode(), 0);
        const QImage pasted = QImage::fromData(xclip.readAllStandardOutput(), "PNG");
        QCOMPARE(pasted.size(), QSize(384, 320));
        // No grid, no cursor: exactly the map.
        QCOMPARE(pasted.convertToFormat(QImage::Format_RGB32), map);
        QCOMPARE(pasted.pixel(100, 40), qRgb(220, 20, 60));
    }
};

QTEST_MAIN(TestClipboard)
#include "xvfb_clipboard.moc"
